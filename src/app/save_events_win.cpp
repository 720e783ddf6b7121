#include "app/save_events_win.h"

#include <cstdint>
#include <utility>

#include "state/app_state.h"
#include "state/control_messages.h"
#include "state/control_timers.h"
#include "state/save_all.h"
#include "state/save_queue.h"
#include "state/step_runner.h"

namespace {
// A state lent out up the stack takes the outcomes a moment later.
constexpr UINT take_again_ms = 100;
// At once, after the messages already waiting.
constexpr std::uint32_t merge_look_ms = 1;
}  // namespace

std::function<void()> post_save_written_to(HWND control) {
    return [control] { PostMessageW(control, WM_SAVE_WRITTEN, 0, 0); };
}

void on_save_written(HWND control) noexcept {
    KillTimer(control, TIMER_SAVE_WRITTEN);
    const bool ran = run_step(StepScope::of_program(), [](AppState& app) {
        if (app.save_queue == nullptr) return PanelEffects{};
        bool flag_changed = false;
        for (SaveOutcome& outcome : app.save_queue->take_outcomes()) {
            flag_changed = take_save_outcome(app, std::move(outcome)) || flag_changed;
        }
        PanelEffects effects = flag_changed ? repaint_only() : PanelEffects{};
        // The save left another program's version to merge (in the data
        // file or a copy beside it): the look does
        // it as soon as nothing holds task ids.
        if (app.theirs_to_merge || !app.copies_to_merge.empty())
            effects.start_timers.push_back({TIMER_DATA_FILE_LOOK, merge_look_ms});
        return effects;
    });
    if (!ran) SetTimer(control, TIMER_SAVE_WRITTEN, take_again_ms, nullptr);
}

void wait_for_last_save() noexcept {
    SaveQueue* queue = nullptr;
    with_app([&](AppState& app) { queue = app.save_queue; });
    if (queue == nullptr) return;
    // A last save that found another program's version to merge is merged
    // and saved here, since no look comes any more.
    for (int round = 0; round < 3; ++round) {
        if (!queue->wait_until_written(SaveWriter::last_save_wait)) return;
        bool saved_again = false;
        with_app([&](AppState& app) {
            for (SaveOutcome& outcome : queue->take_outcomes()) (void)take_save_outcome(app, std::move(outcome));
            saved_again = settle_merge_now(app);
        });
        if (!saved_again) return;
    }
}
