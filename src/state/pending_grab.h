#pragma once
// The selection grab's share of AppState: what was on the clipboard before the
// copy keystroke, how long the wait for the copied text has gone on, and the
// quick-add editor that receives the text.
//
// No Windows header here: the saved metafile is held opaque, with the function
// that deletes it supplied by the code that made it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct EnhancedMetafile;  // an HENHMETAFILE
using OwnedMetafile = std::unique_ptr<EnhancedMetafile, void (*)(EnhancedMetafile*)>;

// One saved clipboard format: the bytes of its global block, or (for the
// enhanced metafile only) a copy of the metafile.
struct SavedClipboardEntry {
    std::uint32_t format = 0;
    std::vector<unsigned char> bytes;
    OwnedMetafile metafile{nullptr, nullptr};
};

// The quick-add editor as the grab sees it; whoever starts a grab supplies it.
struct QuickAddEditor {
    // Keeps the text as the quick-add text and opens the quick-add editor with
    // it (the caret after its end). The text is empty when nothing was taken.
    std::function<void(std::string text)> open;
    // The EDIT child (an HWND) of the quick-add editor while one is open, else
    // null. A text that arrives after the editor opened goes in there, but only
    // while it is still empty.
    std::function<void*()> open_edit;
};

// A grab that waits for the copied text; at most one.
struct PendingGrab {
    std::vector<SavedClipboardEntry> entries;  // in the order the clipboard listed them
    std::uint32_t start_number = 0;            // the clipboard's sequence number after the snapshot
    std::uint32_t polls = 0;                   // timer ticks handled so far
    bool editor_opened = false;                // the editor opened empty while the wait went on
    QuickAddEditor editor;
};
