#pragma once
// The setup window "TavolinSetup": a borderless layered card drawn like the
// panel, with drawing resources and a render target of its own, that offers
// the two choices and installs or updates.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/window_class_win.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "setup/install_win.h"

inline constexpr const wchar_t* setup_window_class = L"TavolinSetup";

// The record of the setup window, kept in the UI thread's setup slot while
// the window lives.
struct SetupState {
    std::optional<std::string> status;  // the last failed installation's text
    std::unique_ptr<DrawingResources> drawing;
    RenderTargetSlot render_target;
    bool installed = false;  // an installation was found: the button updates it
    SetupChoices choices;
    std::uint8_t hovered = 255;  // a SetupControl id, 255 for none
};

// The slot: installing fails (handing the record back) when it is full;
// taking out gives nothing while the record is lent out.
[[nodiscard]] std::unique_ptr<SetupState> install_setup_state(std::unique_ptr<SetupState> state);
std::unique_ptr<SetupState> take_out_setup_state();

// Registers the class (style 0, the arrow cursor); an empty owner when the
// cursor or the class cannot be had.
[[nodiscard]] RegisteredClass register_setup_class(HINSTANCE instance);

// The hidden window, 400 x 440 DIP centred in the primary monitor's work
// area, with the program's small and big icons; null on failure.
[[nodiscard]] HWND create_setup_window(HINSTANCE instance, HICON small_icon, HICON big_icon);

// The control under a screen point, or 255.
std::uint8_t setup_hit_test(HWND window, POINT screen_point);

// Draws and presents the whole window; silent when anything fails.
void paint_setup(HWND window);

// 1, 2: toggle that choice and repaint; 3: close; 0: install.
void run_setup_action(HWND window, std::uint8_t id);

LRESULT CALLBACK setup_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
