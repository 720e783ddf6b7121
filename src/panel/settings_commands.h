#pragma once
// What the settings menu's ids mean, and the pure parts of their commands:
// the layout's size fit and the text shown when the chosen hotkey is taken.
#include <cstdint>
#include <optional>
#include <string>

#include "model/geometry.h"
#include "model/settings.h"
#include "text/ui_text.h"

enum class SettingsCommandKind : std::uint8_t {
    StartWithWindows,
    Pin,
    Lock,
    Exit,
    Opacity,            // value: percent
    Layout,             // value: a ListLayout
    Theme,              // value: a Theme
    Hotkey,             // value: a Hotkey
    Language,           // value: the index of the language's record
    LanguageOfWindows,  // no language stored: the display language decides
};

struct SettingsCommand {
    SettingsCommandKind kind = SettingsCommandKind::Exit;
    std::uint32_t value = 0;
    bool operator==(const SettingsCommand&) const = default;
};

// The command of a settings menu id; nothing for 0 (dismissed) and for any
// id the menu never offers, such as one inside a range but not on its list.
std::optional<SettingsCommand> settings_command_for(std::uint64_t id);

// A new layout, and the saved size grown to that layout's minimum (for the
// current view); the panel's present top-left corner becomes the saved
// position, so that the panel is fitted again from where it is.
void apply_layout_choice(Settings& settings, ListLayout layout, PointI panel_top_left);

// Whether choosing a hotkey that did not become the one in effect warns:
// never for Off.
bool hotkey_taken(Hotkey chosen, Hotkey in_effect);
// The warning: "{a}" becomes the chosen hotkey's name, then "{b}" the name of
// the one in effect ("Off" in the language when none is).
std::string hotkey_taken_text(Hotkey chosen, Hotkey in_effect, const UiText& texts);
