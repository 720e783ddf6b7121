/*
 * Checks what follows a pick in the settings menu: the menu id is turned into a command with a
 * value, a layout choice is written into the settings, and a hotkey that could not be had is
 * reported in the user's language. The functions work on plain values and on a Settings object
 * passed in, so the tests need no menu or window. An id that stands for no command gives an empty
 * optional, not an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "panel/settings_commands.h"

namespace {

using Kind = SettingsCommandKind;

TEST(SettingsCommands, EveryOfferedIdMapsToItsCommandAndValue) {
    struct Case {
        std::uint64_t id;
        Kind kind;
        std::uint32_t value;
    };
    // The value is the id less the start of its range: 155 - 100 is 55 percent, 212 - 210 is
    // layout 2, 306 - 300 is language 6. Single commands carry 0, so a change to a range's start
    // must be made here too.
    const Case cases[] = {
        {1, Kind::StartWithWindows, 0},
        {2, Kind::Pin, 0},
        {3, Kind::Exit, 0},
        {6, Kind::Lock, 0},
        {140, Kind::Opacity, 40},
        {155, Kind::Opacity, 55},
        {170, Kind::Opacity, 70},
        {185, Kind::Opacity, 85},
        {200, Kind::Opacity, 100},
        {210, Kind::Layout, 0},
        {211, Kind::Layout, 1},
        {212, Kind::Layout, 2},
        {215, Kind::Theme, 0},
        {216, Kind::Theme, 1},
        {217, Kind::Theme, 2},
        {220, Kind::Hotkey, 0},
        {221, Kind::Hotkey, 1},
        {222, Kind::Hotkey, 2},
        {223, Kind::Hotkey, 3},
        {300, Kind::Language, 0},
        {303, Kind::Language, 3},
        {305, Kind::Language, 5},
        {306, Kind::Language, 6},
        {9, Kind::LanguageOfWindows, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<SettingsCommand> command = settings_command_for(c.id);
        // Stops this test before an empty optional is dereferenced below.
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(*command, (SettingsCommand{c.kind, c.value}));
    }
}

TEST(SettingsCommands, IdsTheMenuNeverOffersDoNothing) {
    // Dismissed, the task and day menus' own ids, and ids inside a range but
    // off its list (the range's edges included).
    const std::uint64_t ids[] = {0,   4,   5,   7,   8,   10,  20,  24,  100, 101,  139,       150,
                                 209, 213, 214, 218, 219, 224, 299, 307, 399, 1000, UINT64_MAX};
    for (const std::uint64_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(settings_command_for(id), std::nullopt);
    }
}

TEST(SettingsCommands, LayoutGrowsTheSavedSizeToItsMinimumAndKeepsThePanelsCorner) {
    struct Case {
        const char* what;
        ViewMode view;
        SizeI size;
        ListLayout layout;
        SizeI fitted;
    };
    // Width and height grow separately, and a side already large enough stays: 900 x 300 stacked
    // becomes 900 x 440, while 400 x 300 grows on both sides. Auto takes its minimum from the
    // arrangement that the saved width leads to, so 1040 needs 280 in height and 600 needs 440.
    const Case cases[] = {
        {"300 DIP tall, stacked: grows to 440", ViewMode::Both, {900, 300}, ListLayout::Top, {900, 440}},
        {"600 DIP tall, stacked: keeps its height", ViewMode::Both, {900, 600}, ListLayout::Top, {900, 600}},
        {"narrow and short, stacked: 620 x 440", ViewMode::Both, {400, 300}, ListLayout::Top, {620, 440}},
        {"list on the left: the list's least width + 616", ViewMode::Both, {600, 250}, ListLayout::Left, {804, 280}},
        {"automatic and wide: side by side, 280 tall", ViewMode::Both, {1040, 250}, ListLayout::Auto, {1040, 280}},
        {"automatic and narrow: stacked, 440 tall", ViewMode::Both, {600, 300}, ListLayout::Auto, {620, 440}},
        {"list only: 200 wide, never stacked", ViewMode::ListOnly, {150, 300}, ListLayout::Top, {200, 300}},
        {"calendar only: never stacked", ViewMode::CalendarOnly, {700, 300}, ListLayout::Top, {804, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        settings.view = c.view;
        settings.size = c.size;
        // A position unlike the corner passed below, so the last check fails if the saved one is
        // left in place.
        settings.position = PointI{5, 6};
        apply_layout_choice(settings, c.layout, PointI{-1200, 340});
        EXPECT_EQ(settings.layout, c.layout);
        EXPECT_EQ(settings.size, c.fitted);
        EXPECT_EQ(settings.position, (PointI{-1200, 340}));
    }
}

TEST(SettingsCommands, OnlyATakenChoiceOtherThanOffWarns) {
    struct Case {
        Hotkey chosen;
        Hotkey in_effect;
        bool warns;
    };
    const Case cases[] = {
        {Hotkey::Off, Hotkey::Off, false},
        {Hotkey::WinAltN, Hotkey::WinAltN, false},
        {Hotkey::CtrlShiftSpace, Hotkey::CtrlAltEnter, true},
        {Hotkey::CtrlShiftSpace, Hotkey::Off, true},
        {Hotkey::CtrlAltEnter, Hotkey::WinAltN, true},
    };
    for (const Case& c : cases) {
        // Packs both hotkeys into one number for the failure message: the choice in the tens, the
        // one in effect in the units.
        SCOPED_TRACE(static_cast<int>(c.chosen) * 10 + static_cast<int>(c.in_effect));
        EXPECT_EQ(hotkey_taken(c.chosen, c.in_effect), c.warns);
    }
}

// English is compared whole, line break included. For German only the inserted parts are checked,
// so its sentence can be reworded without touching this test.
TEST(SettingsCommands, TheTakenHotkeyTextNamesTheChosenAndTheOneInEffect) {
    const UiText& english = ui_text_record(0);
    EXPECT_EQ(hotkey_taken_text(Hotkey::CtrlShiftSpace, Hotkey::CtrlAltEnter, english),
              "Ctrl + Shift + Space is already used by another program.\nQuick add now: Ctrl + Alt + Enter.");
    EXPECT_EQ(hotkey_taken_text(Hotkey::WinAltN, Hotkey::Off, english),
              "Win + Alt + N is already used by another program.\nQuick add now: Off.");
    // Another language says "Off" in its own words; the hotkeys' names stay.
    const UiText& german = ui_text_record(3);
    const std::string text = hotkey_taken_text(Hotkey::CtrlAltEnter, Hotkey::Off, german);
    EXPECT_NE(text.find("Ctrl + Alt + Enter"), std::string::npos);
    EXPECT_NE(text.find(german.text(TextId::Off)), std::string::npos);
    // Neither inserted name has a brace, so one found here would be a placeholder left unfilled.
    EXPECT_EQ(text.find('{'), std::string::npos);
}

}  // namespace
