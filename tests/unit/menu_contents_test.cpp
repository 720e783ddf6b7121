/*
 * Builds the settings, task and day menus from small states and compares the result with literal
 * tables. rows() flattens one level of a menu into Row values, so a single comparison covers text,
 * id, check mark, colour, order and length of a whole list. A Row keeps only the size of a
 * submenu, so nested lists are picked out by position and flattened again on their own. Texts come
 * from the record of the language under test, mostly English or Japanese.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_contents.h"

namespace {

// An item as the tables write it.
struct Row {
    std::string text;
    std::uint64_t id;
    bool checked;
    std::uint32_t colour;
    // Only the number of nested items, so a wrong item inside a submenu shows up only where that
    // submenu is itself passed to rows().
    std::size_t submenu_size;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << '"' << row.text << "\" id " << row.id << (row.checked ? " checked" : "") << " colour " << row.colour
               << " submenu " << row.submenu_size;
}

std::vector<Row> rows(const MenuItems& items) {
    std::vector<Row> result;
    for (const MenuItem& item : items) {
        result.push_back(
            {item.text, item.id, item.checked, static_cast<std::uint32_t>(item.colour), item.submenu.size()});
    }
    return result;
}

const UiText& english = ui_text_record(0);
const UiText& japanese = ui_text_record(5);

// Which submenu of the settings menu holds what.
enum Submenu : std::size_t { OpacityList = 1, LanguageList = 2, HotkeyList = 3, LayoutList = 4, ThemeList = 5 };

// The two flags set here check rows 0 and 7, while pinned keeps its default and leaves "Pin to
// desktop" unchecked. Items that open a submenu and the separator carry id 0. The Submenu values
// rely on the positions in this table.
TEST(SettingsMenu, ItemsInOrderWithTheirIds) {
    SettingsMenuState state;
    state.starts_with_windows = true;
    state.locked = true;
    const std::vector<Row> expected = {
        {"Run at startup", 1, true, 0, 0},
        {"Background opacity", 0, false, 0, 5},
        {"Language", 0, false, 0, 9},
        {"Quick add", 0, false, 0, 4},
        {"Layout", 0, false, 0, 3},
        {"Theme", 0, false, 0, 3},
        {"Pin to desktop", 2, false, 0, 0},
        {"Lock", 6, true, 0, 0},
        {"", 0, false, 0, 0},
        {"Exit", 3, false, 0, 0},
    };
    EXPECT_EQ(rows(build_settings_menu(state, english)), expected);
}

// The mirror of the table above: pinned alone is set, so the check moves from items 0 and 7 to
// item 6.
TEST(SettingsMenu, PinnedAndUnlockedStartingWithoutWindows) {
    SettingsMenuState state;
    state.pinned = true;
    const MenuItems items = build_settings_menu(state, english);
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[6].checked);
    EXPECT_FALSE(items[7].checked);
    EXPECT_FALSE(items[9].checked);
}

// An id is 100 plus the percentage, so 40 % gives 140 and 100 % gives 200. A value between the
// steps, such as 60, checks nothing rather than the nearest step, and so does 20, which lies below
// them all.
TEST(SettingsMenu, OpacityListChecksOnlyTheCurrentValue) {
    struct Case {
        std::int32_t opacity;
        std::vector<bool> checks;
    };
    const Case cases[] = {
        {70, {false, false, true, false, false}},  {40, {true, false, false, false, false}},
        {100, {false, false, false, false, true}}, {60, {false, false, false, false, false}},
        {20, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        SettingsMenuState state;
        state.opacity = c.opacity;
        const MenuItems list = build_settings_menu(state, english)[OpacityList].submenu;
        ASSERT_EQ(list.size(), 5u);
        const char* labels[] = {"40 %", "55 %", "70 %", "85 %", "100 %"};
        const std::uint64_t ids[] = {140, 155, 170, 185, 200};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(list[i].text, labels[i]);
            EXPECT_EQ(list[i].id, ids[i]);
            EXPECT_EQ(list[i].checked, c.checks[i]) << labels[i];
        }
    }
}

// The list starts with the display language's item, in the current language,
// checked while no language is stored; then a separator and each language in
// its own name, whatever the current one is, checked when it is the one stored.
TEST(SettingsMenu, LanguagesInTheirOwnNamesAfterTheDisplayLanguagesItem) {
    struct Case {
        std::size_t current;
        bool chosen;
        const char* of_windows;
    };
    const Case cases[] = {
        {0, true, "Same as Windows"}, {5, true, "Windows と同じ"},   {0, false, "Same as Windows"},
        {3, false, "Wie Windows"},    {6, false, "与 Windows 相同"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << (c.chosen ? " chosen" : " of Windows"));
        SettingsMenuState state;
        state.language = c.current;
        state.language_chosen = c.chosen;
        // Both parts matter: with {0, false} the menu is in English, yet the "English" row stays
        // unchecked and the first row has the check instead.
        const auto stored = [&](std::size_t i) { return c.chosen && c.current == i; };
        const std::vector<Row> expected = {
            {c.of_windows, 9, !c.chosen, 0, 0},
            {"", 0, false, 0, 0},
            {"English", 300, stored(0), 0, 0},
            {"Español", 301, stored(1), 0, 0},
            {"Português (Brasil)", 302, stored(2), 0, 0},
            {"Deutsch", 303, stored(3), 0, 0},
            {"Français", 304, stored(4), 0, 0},
            {"日本語", 305, stored(5), 0, 0},
            {"简体中文", 306, stored(6), 0, 0},
        };
        EXPECT_EQ(rows(build_settings_menu(state, ui_text_record(c.current))[LanguageList].submenu), expected);
    }
}

// The value of the hotkey is also its row, and its id is 220 plus that value: 3 checks row 3, id
// 223, and 0 checks "Off", id 220.
TEST(SettingsMenu, HotkeyListChecksTheHotkeyInEffect) {
    struct Case {
        std::uint32_t in_effect;
        const UiText& texts;
        const char* off;
    };
    const Case cases[] = {{3, english, "Off"}, {0, english, "Off"}, {1, japanese, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_effect);
        SettingsMenuState state;
        state.hotkey_in_effect = static_cast<Hotkey>(c.in_effect);
        // A case without a label of its own takes the expected one from its text record.
        const std::string off = *c.off != 0 ? c.off : std::string(c.texts.text(TextId::Off));
        std::vector<Row> expected = {
            {off, 220, false, 0, 0},
            {"Win + Alt + N", 221, false, 0, 0},
            {"Ctrl + Shift + Space", 222, false, 0, 0},
            {"Ctrl + Alt + Enter", 223, false, 0, 0},
        };
        expected[c.in_effect].checked = true;
        EXPECT_EQ(rows(build_settings_menu(state, c.texts)[HotkeyList].submenu), expected);
    }
}

TEST(SettingsMenu, LayoutAndThemeListsCheckTheCurrentChoice) {
    SettingsMenuState state;
    state.layout = ListLayout::Top;
    state.theme = Theme::Blue;
    const MenuItems items = build_settings_menu(state, english);
    EXPECT_EQ(rows(items[LayoutList].submenu), (std::vector<Row>{{"Auto", 210, false, 0, 0},
                                                                 {"List on the left", 211, false, 0, 0},
                                                                 {"List on top", 212, true, 0, 0}}));
    EXPECT_EQ(rows(items[ThemeList].submenu),
              (std::vector<Row>{{"Dark", 215, false, 0, 0}, {"Blue", 216, true, 0, 0}, {"Light", 217, false, 0, 0}}));
}

TEST(SettingsMenu, InJapanese) {
    const MenuItems items = build_settings_menu(SettingsMenuState{}, japanese);
    EXPECT_EQ(items[0].text, "Windows と同時に起動");
    EXPECT_EQ(items[1].text, "背景の不透明度");
    EXPECT_EQ(items[2].text, "言語 (Language)");
    // Listed in item order, so index i fits both arrays; the loop ends at 8 because item 8 is the
    // separator.
    const TextId names[] = {TextId::RunAtStartup, TextId::BackgroundOpacity, TextId::LanguageMenu, TextId::QuickAddMenu,
                            TextId::LayoutMenu,   TextId::ThemeMenu,         TextId::PinToDesktop, TextId::Lock};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(items[i].text, japanese.text(names[i])) << i;
    EXPECT_EQ(items[9].text, japanese.text(TextId::Exit));
    // Comparing with the record alone would also pass if that record held the English word.
    EXPECT_NE(items[9].text, "Exit");
    EXPECT_EQ(items[ThemeList].submenu[0].text, japanese.text(TextId::ThemeDark));
    // The display language's item in the language of the menu, the languages in their own.
    EXPECT_EQ(items[LanguageList].submenu[0].text, "Windows と同じ");
    EXPECT_EQ(items[LanguageList].submenu[2].text, "English");
}

// Expects a colour value from 0 to 4. "No color" has value 0 but stands last, so 0 maps to row 4
// and another value n to row n - 1: 3 checks row 2, "Green", id 23. Ids are 20 plus the colour
// value.
std::vector<Row> colour_rows(std::uint32_t checked) {
    std::vector<Row> rows = {
        {"Red", 21, false, 1, 0},    {"Yellow", 22, false, 2, 0},   {"Green", 23, false, 3, 0},
        {"Purple", 24, false, 4, 0}, {"No color", 20, false, 0, 0},
    };
    rows[checked == 0 ? 4 : checked - 1].checked = true;
    return rows;
}

// The prompt only decides whether "Copy prompt" is there, which moves "Color" from position 2 to
// 3. The task is yellow, yet these rows must not show it: its colour belongs to the submenu.
TEST(TaskMenu, FourItemsWithoutAPromptAndFiveWithOne) {
    struct Case {
        const char* prompt;
        std::vector<Row> expected;
    };
    const Case cases[] = {
        {"",
         {{"Edit", 4, false, 0, 0}, {"Prompt", 7, false, 0, 0}, {"Color", 0, false, 0, 5}, {"Delete", 5, false, 0, 0}}},
        {"Summarise the quarter",
         {{"Edit", 4, false, 0, 0},
          {"Prompt", 7, false, 0, 0},
          {"Copy prompt", 8, false, 0, 0},
          {"Color", 0, false, 0, 5},
          {"Delete", 5, false, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Task task;
        task.text = "Write the report";
        task.prompt = c.prompt;
        task.colour = TaskColour::Yellow;
        EXPECT_EQ(rows(build_task_menu(task, english)), c.expected);
    }
}

TEST(TaskMenu, ColourSubmenuCheckedByTheTasksColour) {
    for (std::uint8_t colour = 0; colour <= 4; ++colour) {
        SCOPED_TRACE(static_cast<int>(colour));
        Task task;
        task.text = "Write the report";
        task.colour = static_cast<TaskColour>(colour);
        const MenuItems items = build_task_menu(task, english);
        // Position 2 holds "Color" only because this task has no prompt.
        EXPECT_EQ(rows(items[2].submenu), colour_rows(colour));
    }
}

// The list is the menu itself here, not a submenu. Only day + 1 gets a colour, so the first
// comparison also shows that a neighbouring day's colour does not leak and that a day without one
// checks "No color".
TEST(DayMenu, TheColourListCheckedByTheDaysColour) {
    TaskStore store;
    const DayNumber day = days_from_civil(2025, 3, 14);
    store.set_day_colour(day + 1, TaskColour::Green);
    EXPECT_EQ(rows(build_day_menu(store, day, english)), colour_rows(0));
    EXPECT_EQ(rows(build_day_menu(store, day + 1, english)), colour_rows(3));
    // Choosing "Green" returns 23.
    EXPECT_EQ(build_day_menu(store, day, english)[2].id, 23u);
}

TEST(DayMenu, InTheCurrentLanguage) {
    TaskStore store;
    const MenuItems items = build_day_menu(store, 0, japanese);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, japanese.text(TextId::ColourRed));
    EXPECT_EQ(items[4].text, japanese.text(TextId::ColourNone));
    EXPECT_NE(items[4].text, "No color");
}

}  // namespace
