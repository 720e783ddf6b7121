#include "app/app_state.h"

namespace {
struct Slot {
    std::unique_ptr<AppState> state;
    bool lent = false;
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

namespace app_slot_detail {
AppState* borrow() {
    if (!slot.state || slot.lent) return nullptr;
    slot.lent = true;
    return slot.state.get();
}
void give_back() { slot.lent = false; }
}  // namespace app_slot_detail
