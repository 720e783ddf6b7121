#include "panel/panel_step_win.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "panel/panel_accessible_win.h"
#include "panel/panel_actions_win.h"
#include "panel/panel_editor_win.h"
#include "panel/panel_frame_win.h"
#include "panel/panel_keys.h"
#include "panel/panel_window_win.h"
#include "panel/placement_win.h"

namespace {

// How long the header's "Undo" chip stays after a delete or a drop.
constexpr UINT undo_chip_ms = 5000;

// A focused row that a paint left out of view: the area scrolls to it and
// is painted again. Rows differ in height, so a few rounds may be needed.
constexpr int scroll_rounds = 8;

void bring_focus_into_view(HWND panel) {
    for (int round = 0; round < scroll_rounds; ++round) {
        bool scrolled = false;
        run_panel_step(panel, [&](AppState& app) {
            scrolled = scroll_focus_into_view(app);
            return scrolled ? repaint_only() : PanelEffects{};
        });
        if (!scrolled) return;
    }
}

// The frame and the windows of one step, kept from its paint to its present.
class PanelStep final : public PaintedStep {
public:
    std::optional<PanelFrame> frame;
    HWND panel = nullptr;            // the current panel when the step ran
    HWND control = nullptr;          // the control window, whose timers the step starts
    PanelAnnouncement announcement;  // for assistive technology
};

class PanelWindowSide final : public StepWindowSide {
public:
    std::unique_ptr<PaintedStep> paint(AppState& app, const PanelEffects& effects) noexcept override {
        if (effects == PanelEffects{}) return nullptr;
        auto painted = std::unique_ptr<PanelStep>(new (std::nothrow) PanelStep);
        if (!painted) return nullptr;
        painted->panel = static_cast<HWND>(app.panel_window);
        painted->control = static_cast<HWND>(app.control_window);
        if (effects.repaint) {
            // A rectangle to take is a new place, perhaps a new size: painted whole.
            painted->frame =
                effects.paint_rect ? paint_panel_frame(app, *effects.paint_rect) : paint_changed_frame(app);
        }
        // From the map the paint just made.
        painted->announcement = take_panel_changes(app);
        return painted;
    }

    void present_and_act(std::unique_ptr<PaintedStep> painted, const PanelEffects& effects) noexcept override {
        auto* step = static_cast<PanelStep*>(painted.get());
        if (step == nullptr) return;
        present_panel_frame(std::move(step->frame));
        announce_panel_changes(step->panel, step->announcement);
        act(effects, step->panel, step->control);
    }

private:
    static void act(const PanelEffects& effects, HWND panel, HWND control) {
        if (effects.focus_into_view) bring_focus_into_view(panel);
        // A failed capture is ignored: the release still ends the gesture.
        if (effects.capture && panel != nullptr) SetCapture(panel);
        // The WM_CAPTURECHANGED this sends finds no gesture.
        if (effects.release_capture) ReleaseCapture();
        if (effects.track_pointer_leave && panel != nullptr) {
            // The hover after the system's hover time shows a cut text's tooltip.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, panel, HOVER_DEFAULT};
            TrackMouseEvent(&track);
        }
        if (effects.sync_placement) sync_placement(panel);
        if (control != nullptr) {
            // Started again by each delete or drop, so the chip stays its full time.
            if (effects.offer_undo) SetTimer(control, TIMER_UNDO_CHIP, undo_chip_ms, nullptr);
            for (const TimerStart& timer : effects.start_timers) SetTimer(control, timer.id, timer.ms, nullptr);
            for (const ControlTimer timer : effects.stop_timers) KillTimer(control, timer);
        }
        if (effects.command != WindowCommand::None) do_window_command(panel, effects.command, effects.command_at);
        if (effects.copy_prompt) copy_task_prompt(*effects.copy_prompt);
        if (effects.close_editor) close_editor_with_saving();
        if (effects.open_editor) open_editor_for(*effects.open_editor);
        if (effects.menu) open_menu(*effects.menu, panel);
    }
};

}  // namespace

StepWindowSide& panel_window_side() noexcept {
    static PanelWindowSide side;
    return side;
}
