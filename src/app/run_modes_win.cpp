/*
 * Runs the program's two short-lived modes, each returning the process exit code. Setup builds its
 * window first, then fills a state object and installs it where the window's code can reach it,
 * and only then paints, shows and pumps messages.
 */
#include "app/run_modes_win.h"

#include <windows.h>

#include <objbase.h>

#include <memory>

#include "render/drawing_resources_win.h"
#include "services/tray_icon_win.h"
#include "setup/install_win.h"
#include "setup/setup_window_win.h"
#include "text/ui_text.h"

namespace {
// COM for the shortcuts the installation makes, on this thread only.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        // S_FALSE, for a thread already initialised, counts as success and needs this call too; a
        // failed CoInitializeEx must not be balanced.
        if (initialised_) CoUninitialize();
    }
    // A copy would call CoUninitialize twice for one initialisation.
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};
}  // namespace

int run_uninstall_mode() { return uninstall(); }

int run_setup_mode() {
    // Declared first, so destroyed last, after the icons and the class.
    const ComApartment com;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The class and the icons outlive the window.
    const RegisteredClass setup_class = register_setup_class(instance);
    if (!setup_class) return 1;
    const OwnedOpaque<AppIcon> small_icon = load_app_icon(SM_CXSMICON);
    const OwnedOpaque<AppIcon> big_icon = load_app_icon(SM_CXICON);
    HWND window = create_setup_window(instance, reinterpret_cast<HICON>(small_icon.get()),
                                      reinterpret_cast<HICON>(big_icon.get()));
    if (!window) return 1;

    const FoundInstallation found = find_installation();
    DrawingResourcesResult drawing = create_drawing_resources(current_ui_text());
    if (!drawing.resources) {
        DestroyWindow(window);
        return 1;
    }
    auto state = std::make_unique<SetupState>();
    state->drawing = std::move(drawing.resources);
    state->installed = found.installed;
    state->choices = found.choices;
    // True means refusal; state is already moved from, so only the window is left to destroy.
    if (install_setup_state(std::move(state))) {  // the slot is full: cannot happen at start-up
        DestroyWindow(window);
        return 1;
    }

    paint_setup(window);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // No TranslateMessage: the window reads only WM_KEYDOWN.
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    // Ends the state before the locals it ran beside are destroyed.
    take_out_setup_state();
    return 0;
}
