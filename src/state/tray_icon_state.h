#pragma once
// The notification icon's share of AppState: whether the program wants the
// icon in the notification area (from start-up until exit), whether the shell
// has it as far as its last answer says, and how many adds in a row it refused.
#include <cstdint>

struct TrayIconState {
    bool wanted = false;
    bool shown = false;
    std::uint32_t refused_adds = 0;
    bool operator==(const TrayIconState&) const = default;
};
