#include "state/app_state.h"

UiSlot<AppState>& app_slot() {
    thread_local UiSlot<AppState> slot;
    return slot;
}
