#pragma once
// Which call the shell gets for the notification icon on each occasion,
// decided from whether the icon is wanted and whether the shell has it. The
// shell can refuse an add (it is still starting, or too busy to answer in
// time) and can lose the icon (it restarted): a refused add is tried again,
// a change of an icon the shell does not have becomes an add, and a new
// taskbar gets the icon only while it is wanted.
#include <cstdint>
#include <optional>

#include "state/tray_icon_state.h"

enum class TrayOccasion : std::uint8_t {
    Start,           // start-up: the icon is wanted from now on
    TooltipChanged,  // the tooltip's text changed (the hotkey in effect, the language)
    Retry,           // the retry timer after a refused add
    TaskbarCreated,  // the shell restarted: it knows no icon of ours
    Exit,            // the program ends: the icon is no longer wanted
};

enum class TrayCall : std::uint8_t { None, Add, Modify, Delete };

struct TrayPlan {
    TrayIconState state;  // the state with the occasion's wish taken in
    TrayCall call = TrayCall::None;
    bool operator==(const TrayPlan&) const = default;
};

TrayPlan plan_tray_call(TrayIconState state, TrayOccasion occasion);

// The one call worth making after the shell refused the first: an add of an
// icon it already has fails (a "TaskbarCreated" that no restart sent, or an
// add it took but answered too late), and a change of an icon it lost fails.
TrayCall tray_second_call(TrayCall refused);

// The state after the shell's answer to one call.
TrayIconState after_tray_call(TrayIconState state, TrayCall call, bool succeeded);

// Refused adds are tried again this often, for about a minute; after that
// only the next occasion tries again.
inline constexpr std::uint32_t tray_retry_ms = 2000;
inline constexpr std::uint32_t most_tray_retries = 30;

// When the next try comes: nothing while the icon is shown, not wanted, or
// the tries are spent.
std::optional<std::uint32_t> tray_retry_delay_ms(const TrayIconState& state);
