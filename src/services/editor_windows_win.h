#pragma once
// The open editor's system objects, owned in one place: the popup, the EDIT
// inside it, the two fonts they draw with, and the editor's background brush.
//
// AppState holds them opaque (EditorState::windows, AppState::editor_brush).
// Destroying the popup sends messages, so the editor's record is never reset
// with the state taken: take_editor moves it out under the loan, and the
// moved-out record (with its windows) goes after the state is given back.
#include <windows.h>

#include <memory>
#include <new>
#include <utility>

#include "platform/gdi_objects_win.h"
#include "platform/window_owner_win.h"
#include "state/app_state.h"

struct EditorWindows {
    // Declared before the popup, so that they outlive it: the popup goes
    // first and takes its EDIT along while the EDIT still has its font.
    UniqueGdiObject<HFONT> text_font;     // the EDIT's
    UniqueGdiObject<HFONT> caption_font;  // the popup modes' caption, hint and button
    UniqueWindow popup;
    HWND edit = nullptr;  // the popup's child
};

struct EditorBrush {
    UniqueGdiObject<HBRUSH> brush;
};

// The opaque owners AppState keeps.
inline OwnedOpaque<EditorWindows> own_editor_windows(std::unique_ptr<EditorWindows> windows) noexcept {
    return OwnedOpaque<EditorWindows>(windows.release(), [](EditorWindows* owned) { delete owned; });
}
// Null when the brush could not be made.
inline OwnedOpaque<EditorBrush> own_editor_brush(HBRUSH brush) noexcept {
    UniqueGdiObject<HBRUSH> owned(brush);
    EditorBrush* made = owned ? new (std::nothrow) EditorBrush{std::move(owned)} : nullptr;
    return OwnedOpaque<EditorBrush>(made, [](EditorBrush* kept) { delete kept; });
}

// The open editor's popup and EDIT; null while none is open.
inline HWND editor_popup(const EditorState& editor) noexcept {
    return editor.windows ? editor.windows->popup.get() : nullptr;
}
inline HWND editor_edit(const EditorState& editor) noexcept { return editor.windows ? editor.windows->edit : nullptr; }
