#include "state/app_state.h"

#include <utility>

namespace {
struct Slot {
    std::unique_ptr<AppState> state;
    bool lent = false;
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    std::uint64_t refused = 0;
#endif
};
thread_local Slot slot;
}  // namespace

std::unique_ptr<AppState> install_app(std::unique_ptr<AppState> state) {
    if (slot.state) return state;
    slot.state = std::move(state);
    slot.lent = false;
    return nullptr;
}

std::unique_ptr<AppState> take_out_app() {
    if (slot.lent) return nullptr;
    return std::move(slot.state);
}

bool app_present() { return slot.state != nullptr; }
bool app_in_use() { return slot.lent; }

#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
std::uint64_t refused_loans() { return slot.refused; }
#endif

namespace app_slot_detail {
AppState* borrow() {
    if (!slot.state) return nullptr;
    if (slot.lent) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
        ++slot.refused;
#endif
        return nullptr;
    }
    slot.lent = true;
    return slot.state.get();
}
void give_back() { slot.lent = false; }
}  // namespace app_slot_detail

void repaint_panel_if_due() {
    void (*repaint)() = nullptr;
    with_app([&](AppState& app) {
        if (std::exchange(app.panel_repaint_due, false)) repaint = app.panel_repaint;
    });
    if (repaint != nullptr) repaint();
}
