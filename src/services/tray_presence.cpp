#include "services/tray_presence.h"

TrayPlan plan_tray_call(TrayIconState state, TrayOccasion occasion) {
    switch (occasion) {
        case TrayOccasion::Start:
            state.wanted = true;
            state.refused_adds = 0;
            return {state, state.shown ? TrayCall::Modify : TrayCall::Add};
        case TrayOccasion::TooltipChanged:
            if (!state.wanted) return {state, TrayCall::None};
            state.refused_adds = 0;
            return {state, state.shown ? TrayCall::Modify : TrayCall::Add};
        case TrayOccasion::Retry:
            if (!state.wanted || state.shown) return {state, TrayCall::None};
            return {state, TrayCall::Add};
        case TrayOccasion::TaskbarCreated:
            state.shown = false;
            if (!state.wanted) return {state, TrayCall::None};
            state.refused_adds = 0;
            return {state, TrayCall::Add};
        case TrayOccasion::Exit: {
            // An add that seemed refused may still have reached the shell:
            // whatever was ever wanted is asked to go.
            const bool ask = state.wanted || state.shown;
            state.wanted = false;
            return {state, ask ? TrayCall::Delete : TrayCall::None};
        }
    }
    return {state, TrayCall::None};
}

TrayCall tray_second_call(TrayCall refused) {
    switch (refused) {
        case TrayCall::Add:
            return TrayCall::Modify;
        case TrayCall::Modify:
            return TrayCall::Add;
        case TrayCall::None:
        case TrayCall::Delete:
            break;
    }
    return TrayCall::None;
}

TrayIconState after_tray_call(TrayIconState state, TrayCall call, bool succeeded) {
    switch (call) {
        case TrayCall::Add:
        case TrayCall::Modify:
            state.shown = succeeded;
            if (succeeded) {
                state.refused_adds = 0;
            } else if (call == TrayCall::Add) {
                ++state.refused_adds;
            }
            break;
        case TrayCall::Delete:
            // Refused or not, the shell has no icon of ours afterwards.
            state.shown = false;
            state.refused_adds = 0;
            break;
        case TrayCall::None:
            break;
    }
    return state;
}

std::optional<std::uint32_t> tray_retry_delay_ms(const TrayIconState& state) {
    if (!state.wanted || state.shown || state.refused_adds == 0 || state.refused_adds > most_tray_retries) {
        return std::nullopt;
    }
    return tray_retry_ms;
}
