#include "services/quick_add_win.h"

#include <optional>
#include <string>
#include <utility>

#include "services/control_rules.h"
#include "services/editor_window_win.h"
#include "services/editor_windows_win.h"
#include "services/grab_win.h"
#include "state/app_state.h"

QuickAddEditor quick_add_editor() {
    QuickAddEditor editor;
    editor.open = [](std::string text) {
        with_app([&](AppState& app) { app.quick_add_text = std::move(text); });
        open_editor(QuickAddRequest{});
    };
    editor.open_edit = []() -> void* {
        return read_app([](AppState& app) -> void* {
                   return app.editor.mode() == EditorMode::QuickAdd ? editor_edit(app.editor) : nullptr;
               })
            .value_or(nullptr);
    };
    return editor;
}

void on_quick_add_hotkey(HWND control_window) noexcept {
    const std::optional<HotkeySituation> situation = read_app([](AppState& app) {
        return HotkeySituation{app.grab && !app.grab->editor_opened, app.editor.mode()};
    });
    switch (hotkey_action(situation)) {
        case HotkeyAction::Ignore:
            return;
        case HotkeyAction::CloseOnly:
            close_editor(true);
            return;
        case HotkeyAction::CloseAndGrab:
            close_editor(true);
            break;
        case HotkeyAction::GrabOnly:
            break;
    }
    start_grab(control_window, quick_add_editor());
}
