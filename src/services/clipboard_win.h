#pragma once
// The real clipboard: the text writer behind "Copy prompt", and the selection
// grab's snapshot and its take-and-restore.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/grab_clipboard.h"

// Puts the text on the clipboard as CF_UNICODETEXT, every line break made
// CR LF, as an ordinary entry (the clipboard history keeps it). The clipboard
// is tried up to ten times, 10 ms apart, since another program may hold it for
// a moment; false when it stayed busy or a step failed.
bool write_clipboard_text(HWND owner, std::string_view text) noexcept;

// The numbers this session gave the registered formats the grab looks for,
// registered on first use.
const GrabFormats& grab_formats() noexcept;

// Copies aside what is on the clipboard (one attempt to open it); nothing when
// another window has it open.
std::optional<Snapshot> snapshot_clipboard(HWND owner) noexcept;

// Reads the copied text and puts the saved entries back in place of the copy,
// marked for the clipboard history to leave out; nothing when another window
// has the clipboard open, in which case nothing was read or changed.
std::optional<std::string> take_copied_text(HWND owner, const std::vector<SavedClipboardEntry>& saved) noexcept;
