#include "services/quick_add_win.h"

#include <optional>
#include <string>
#include <utility>

#include "services/control_rules.h"
#include "services/editor_windows_win.h"
#include "services/grab_win.h"
#include "state/app_state.h"
#include "state/step_runner.h"

QuickAddEditor quick_add_editor() {
    QuickAddEditor editor;
    editor.open = [](std::string text) {
        run_step(StepScope::of_program(), [&](AppState& app) {
            app.quick_add_text = std::move(text);
            PanelEffects effects;
            effects.open_editor = QuickAddRequest{};
            return effects;
        });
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
    // Unless the step runs, the state is lent out: nothing to close, the grab goes on.
    HotkeyAction action = hotkey_action(std::nullopt);
    run_step(StepScope::of_program(), [&](AppState& app) {
        action = hotkey_action(HotkeySituation{app.grab && !app.grab->editor_opened, app.editor.mode()});
        PanelEffects effects;
        effects.close_editor = action == HotkeyAction::CloseOnly || action == HotkeyAction::CloseAndGrab;
        return effects;
    });
    if (action == HotkeyAction::CloseAndGrab || action == HotkeyAction::GrabOnly) {
        start_grab(control_window, quick_add_editor());
    }
}
