#pragma once
// The panel's keyboard on the system's side: the key messages of the panel
// window turned into the decisions of panel_keys.h, the panel painted again
// until the focused row is in view, and the editor or menu a key asks for.
//
// Every function takes AppState itself: call them with the state given back.
#include <windows.h>

#include <optional>

// WM_KEYDOWN and WM_SYSKEYDOWN: true when the key was the panel's.
bool on_panel_navigation_key(HWND window, UINT message, WPARAM key) noexcept;

// The pointer was used on the panel: the focus ring hides. at: the pointer's
// client position of a move (a move message that did not move it changes
// nothing); none for a press, a release or the wheel.
void on_panel_pointer_use(HWND window, std::optional<POINT> at) noexcept;

// A menu's loop leaves the focus with the control window: the keys belong to
// the panel again, unless the menu's choice opened an editor or the user went
// to another program meanwhile.
void take_keys_back_after_menu(HWND window) noexcept;
