#pragma once
// The task editor "TavolinEdit": a popup that hosts a standard multi-line
// EDIT control (so every input method, IME composition included, works as
// anywhere in Windows), painted with GDI in the theme's colours. At most one
// editor is open; its text is committed to the tasks when it closes.
//
// Every function here takes AppState itself: call them with the state given back.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "state/app_state.h"
#include "state/editor_request.h"

inline constexpr wchar_t editor_window_class[] = L"TavolinEdit";
// The prompt editor's save 1.5 s after the last change, a timer of the popup.
inline constexpr UINT_PTR editor_autosave_timer = 4;
inline constexpr UINT editor_autosave_ms = 1500;

// What close_editor closed: the request it was opened for, none when no
// editor was open.
struct ClosedEditor {
    std::optional<EditorRequest> request;
    bool had_text = false;  // more than white space
    EditorMode mode() const { return editor_mode(request); }
};

// Opens an editor for the request: over the task's text or the area's "+ add"
// row in place, centred on the panel for a prompt, or as the stand-alone quick
// add with the text waiting in AppState. An editor that is still open is
// closed with saving first. Nothing opens when the target is not shown.
void open_editor(const EditorRequest& request) noexcept;

// Closes the open editor; with commit, its text goes into the tasks, saved
// and repainted when something changed.
ClosedEditor close_editor(bool commit) noexcept;

// Fits the popup and the EDIT to the text (they grow with its lines).
void fit_editor() noexcept;

// The prompt editor saves its prompt; false (and nothing done) in the other modes.
bool save_prompt_now() noexcept;

LRESULT CALLBACK editor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// The editor's key rules for a message to its EDIT, before it is translated
// and dispatched; true when a rule consumed it.
bool apply_editor_key_rules(const MSG& message) noexcept;

// The editor's background brush for the current theme, and the light or dark
// look of the menus and controls the system draws.
void apply_system_theme() noexcept;
