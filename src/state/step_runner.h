#pragma once
// The one way a change travels through the program. Every input (a press, a
// key, a menu's choice, the editor, a timer, the tray, the hotkey, a reload)
// is a step: a function that changes AppState and returns the PanelEffects it
// needs. run_step carries them out, always in this order:
//
//   take the state -> run the step -> save -> paint -> give the state back
//   -> present -> the window actions (capture, timers, the window command,
//      the clipboard, the editor, a menu)
//
// so that nothing modal and nothing that sends messages ever runs while the
// state is taken. A step that opens a menu, an editor or a gesture also
// closes the tooltip showing (tooltip_rules.h). The paint, the present and the window actions are the
// window side's, installed in the state at start-up. Call run_step with the
// state given back.
#include <memory>
#include <type_traits>
#include <utility>

#include "state/app_state.h"
#include "state/panel_effects.h"
#include "state/save_all.h"
#include "state/tooltip_rules.h"

// Whom a step is for: a window of the panel's (a message that arrives for a
// panel window that is no longer the current one does nothing), or the
// program as a whole.
struct StepScope {
    WindowHandle panel = nullptr;
    bool any_panel = true;

    static StepScope of_panel(WindowHandle window) { return {window, false}; }
    static StepScope of_program() { return {}; }

    bool holds_for(const AppState& app) const { return any_panel || (panel != nullptr && app.panel_window == panel); }
};

// What the window side painted for one step, kept until it is presented.
class PaintedStep {
public:
    virtual ~PaintedStep() = default;
};

// The window side of every step.
class StepWindowSide {
public:
    // With the state taken, after the save: paints what the effects ask for;
    // nothing when there is nothing to present.
    virtual std::unique_ptr<PaintedStep> paint(AppState& app, const PanelEffects& effects) noexcept = 0;
    // With the state given back: presents what was painted, then does the
    // window actions of the effects.
    virtual void present_and_act(std::unique_ptr<PaintedStep> painted, const PanelEffects& effects) noexcept = 0;

protected:
    ~StepWindowSide() = default;
};

// A step seen through a plain function: call(step, app) runs it.
struct StepCall {
    void* step = nullptr;
    PanelEffects (*call)(void* step, AppState& app) = nullptr;
};

// The body of run_step, whatever the step's type: built once in the program,
// not once for each step.
bool run_step_call(StepScope scope, StepCall step);

// Runs step(AppState&) -> PanelEffects and carries out what it returns;
// true when it ran (the state was free and the scope holds).
template <class Step>
bool run_step(StepScope scope, Step&& step) {
    using StepType = std::remove_reference_t<Step>;
    if constexpr (std::is_function_v<StepType>) {
        // A plain function: the call goes through a lambda, whose address can be held.
        return run_step(scope, [&step](AppState& app) { return step(app); });
    } else {
        StepCall call;
        call.step = const_cast<void*>(static_cast<const void*>(std::addressof(step)));
        call.call = [](void* held, AppState& app) -> PanelEffects {
            return std::forward<Step>(*static_cast<StepType*>(held))(app);
        };
        return run_step_call(scope, call);
    }
}
