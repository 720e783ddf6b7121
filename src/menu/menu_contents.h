#pragma once
// The program's three menus, built afresh from the current language and
// state each time one opens: the settings menu, the task menu and the day
// menu, with the ids their items return.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dates/civil_date.h"
#include "menu/menu_item.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "text/ui_text.h"

// The ids the menus return; ranges carry their value (id - base).
namespace menu_id {
inline constexpr std::uint64_t start_with_windows = 1;
inline constexpr std::uint64_t pin = 2;
inline constexpr std::uint64_t exit = 3;
inline constexpr std::uint64_t edit = 4;
inline constexpr std::uint64_t remove = 5;
inline constexpr std::uint64_t lock = 6;
inline constexpr std::uint64_t prompt = 7;
inline constexpr std::uint64_t copy_prompt = 8;
inline constexpr std::uint64_t language_of_windows = 9;  // no language stored: the display language's
inline constexpr std::uint64_t colour_base = 20;         // + colour 0-4
inline constexpr std::uint64_t opacity_base = 100;       // + percent
inline constexpr std::uint64_t layout_base = 210;        // + layout 0-2
inline constexpr std::uint64_t theme_base = 215;         // + theme 0-2
inline constexpr std::uint64_t hotkey_base = 220;        // + hotkey 0-3
inline constexpr std::uint64_t language_base = 300;      // + language index 0-6
}  // namespace menu_id

// The quick-add hotkeys' names; 0 (off) is a text of the language.
inline constexpr std::size_t hotkey_count = 4;
std::string_view hotkey_name(Hotkey hotkey, const UiText& texts);

// What the settings menu shows checked.
struct SettingsMenuState {
    bool starts_with_windows = false;
    std::int32_t opacity = 70;              // percent
    std::size_t language = 0;               // the current language's record
    bool language_chosen = false;           // one is stored; else the display language decides
    Hotkey hotkey_in_effect = Hotkey::Off;  // the one registered
    ListLayout layout = ListLayout::Auto;
    Theme theme = Theme::Dark;
    bool pinned = false;
    bool locked = false;
};

MenuItems build_settings_menu(const SettingsMenuState& state, const UiText& texts);
MenuItems build_task_menu(const Task& task, const UiText& texts);
MenuItems build_day_menu(const TaskStore& store, DayNumber day, const UiText& texts);
