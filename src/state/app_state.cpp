#include "state/app_state.h"

#include <utility>

UiSlot<AppState>& app_slot() {
    thread_local UiSlot<AppState> slot;
    return slot;
}

void repaint_panel_if_due() {
    void (*repaint)() = nullptr;
    with_app([&](AppState& app) {
        if (std::exchange(app.panel_repaint_due, false)) repaint = app.panel_repaint;
    });
    if (repaint != nullptr) repaint();
}
