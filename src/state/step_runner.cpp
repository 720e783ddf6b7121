#include "state/step_runner.h"

bool run_step_call(StepScope scope, StepCall step) {
    PanelEffects effects;
    std::unique_ptr<PaintedStep> painted;
    StepWindowSide* side = nullptr;
    bool ran = false;
    with_app([&](AppState& app) {
        if (!scope.holds_for(app)) return;
        ran = true;
        effects = step.call(step.step, app);
        tooltips_after_step(app.panel, effects);
        if (effects.save) save_all(app);
        side = app.window_side;
        if (side != nullptr) painted = side->paint(app, effects);
    });
    if (side != nullptr) side->present_and_act(std::move(painted), effects);
    return ran;
}
