#pragma once
// Owners for the clipboard: the clipboard while this thread has it open, and
// an enhanced metafile (the one clipboard format that is not a memory block).
#include <windows.h>

#include "platform/unique_owner_win.h"

// The clipboard, opened for a window and closed at the end of the scope.
// Empty when another window has it open.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) noexcept : open_(OpenClipboard(owner) != FALSE) {}
    ~ClipboardSession() {
        if (open_) CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ClipboardSession(ClipboardSession&& other) noexcept : open_(other.open_) { other.open_ = false; }
    ClipboardSession& operator=(ClipboardSession&&) = delete;

    explicit operator bool() const noexcept { return open_; }

private:
    bool open_;
};

// Owns an enhanced metafile and deletes it, unless released to a new owner.
struct EnhMetafileTraits {
    using Value = HENHMETAFILE;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value metafile) noexcept { DeleteEnhMetaFile(metafile); }
};
using UniqueEnhMetafile = UniqueOwner<EnhMetafileTraits>;
