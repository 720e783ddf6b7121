/*
 * Builds the menus as plain item values, each with its text, the id it returns and a check mark
 * worked out from the state passed in. Small helpers make single items and lists of choices; the
 * build functions put these in display order and nest lists as submenus. A choice's id is a base
 * plus its value, so what was chosen can be recovered by subtracting the base.
 */
#include "menu/menu_contents.h"

#include <array>
#include <string>

namespace {

// The text is copied because the view may point to a temporary that ends with the caller's
// statement, as in opacity_list.
MenuItem text_item(std::string_view text, std::uint64_t id, bool checked = false) {
    MenuItem item;
    item.text = std::string(text);
    item.id = id;
    item.checked = checked;
    return item;
}

MenuItem submenu_item(std::string_view text, MenuItems submenu) {
    MenuItem item;
    item.text = std::string(text);
    item.submenu = std::move(submenu);
    return item;
}

// The colours in menu order, "No color" last, checked by the current colour.
MenuItems colour_list(TaskColour current, const UiText& texts) {
    struct Entry {
        TextId text;
        TaskColour colour;
    };
    const Entry entries[] = {
        {TextId::ColourRed, TaskColour::Red},     {TextId::ColourYellow, TaskColour::Yellow},
        {TextId::ColourGreen, TaskColour::Green}, {TextId::ColourPurple, TaskColour::Purple},
        {TextId::ColourNone, TaskColour::None},
    };
    MenuItems items;
    for (const Entry& entry : entries) {
        // The id carries the colour's own value, not its place in the table, so rows can be
        // reordered without changing what an id means.
        MenuItem item =
            text_item(texts.text(entry.text), menu_id::colour_base + static_cast<std::uint64_t>(entry.colour),
                      entry.colour == current);
        item.colour = entry.colour;
        items.push_back(std::move(item));
    }
    return items;
}

MenuItems opacity_list(std::int32_t opacity) {
    MenuItems items;
    // The mark needs an exact match: an opacity of 60 leaves every entry unchecked. The id carries
    // the percentage, so 85 % returns 185.
    for (std::int32_t percent : {40, 55, 70, 85, 100}) {
        items.push_back(text_item(std::to_string(percent) + " %",
                                  menu_id::opacity_base + static_cast<std::uint64_t>(percent), percent == opacity));
    }
    return items;
}

// First the display language's, checked while no language is stored; then
// each language in its own name, whatever the current one is, checked when
// it is the one stored.
MenuItems language_list(std::size_t current, bool chosen, const UiText& texts) {
    MenuItems items;
    items.push_back(text_item(texts.text(TextId::LanguageOfWindows), menu_id::language_of_windows, !chosen));
    items.push_back(MenuItem{});
    for (std::size_t i = 0; i < language_count; ++i) {
        // The index is the record's place in the catalogue, so French, at index 4, returns 304.
        // Testing chosen as well keeps a language that came from the display setting from being
        // checked beside the first entry.
        items.push_back(text_item(ui_text_record(i).text(TextId::LanguageName), menu_id::language_base + i,
                                  chosen && i == current));
    }
    return items;
}

MenuItems hotkey_list(Hotkey in_effect, const UiText& texts) {
    MenuItems items;
    // Walks the enum by number, so its values must run from 0 to hotkey_count - 1 without gaps.
    for (std::uint32_t i = 0; i < hotkey_count; ++i) {
        const auto hotkey = static_cast<Hotkey>(i);
        items.push_back(text_item(hotkey_name(hotkey, texts), menu_id::hotkey_base + i, hotkey == in_effect));
    }
    return items;
}

// Three choices of a setting in the order of its values, ids from a base.
template <typename Choice>
MenuItems choice_list(const std::array<TextId, 3>& names, std::uint64_t base, Choice current, const UiText& texts) {
    // The position in names is both cast to Choice and added to the base, so the names must stand
    // in the order of the enum's values. The compiler cannot notice a swap: the text would then
    // select another setting.
    MenuItems items;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        items.push_back(text_item(texts.text(names[i]), base + i, static_cast<Choice>(i) == current));
    }
    return items;
}

}  // namespace

// Key combinations read the same in every language; only the off state takes its text from the
// catalogue. The result is a view, so nothing is allocated here.
std::string_view hotkey_name(Hotkey hotkey, const UiText& texts) {
    switch (hotkey) {
        case Hotkey::WinAltN:
            return "Win + Alt + N";
        case Hotkey::CtrlShiftSpace:
            return "Ctrl + Shift + Space";
        case Hotkey::CtrlAltEnter:
            return "Ctrl + Alt + Enter";
        case Hotkey::Off:
            break;
    }
    return texts.text(TextId::Off);
}

MenuItems build_settings_menu(const SettingsMenuState& state, const UiText& texts) {
    MenuItems items;
    items.push_back(
        text_item(texts.text(TextId::RunAtStartup), menu_id::start_with_windows, state.starts_with_windows));
    items.push_back(submenu_item(texts.text(TextId::BackgroundOpacity), opacity_list(state.opacity)));
    // The current language and whether it was chosen are passed separately, because a current
    // language exists even when none is stored.
    items.push_back(
        submenu_item(texts.text(TextId::LanguageMenu), language_list(state.language, state.language_chosen, texts)));
    // Marks the hotkey in effect, which the state keeps as the one registered.
    items.push_back(submenu_item(texts.text(TextId::QuickAddMenu), hotkey_list(state.hotkey_in_effect, texts)));
    items.push_back(submenu_item(texts.text(TextId::LayoutMenu),
                                 choice_list({TextId::LayoutAuto, TextId::LayoutListLeft, TextId::LayoutListTop},
                                             menu_id::layout_base, state.layout, texts)));
    items.push_back(submenu_item(texts.text(TextId::ThemeMenu),
                                 choice_list({TextId::ThemeDark, TextId::ThemeBlue, TextId::ThemeLight},
                                             menu_id::theme_base, state.theme, texts)));
    items.push_back(text_item(texts.text(TextId::PinToDesktop), menu_id::pin, state.pinned));
    items.push_back(text_item(texts.text(TextId::Lock), menu_id::lock, state.locked));
    items.push_back(MenuItem{});
    items.push_back(text_item(texts.text(TextId::Exit), menu_id::exit));
    return items;
}

MenuItems build_task_menu(const Task& task, const UiText& texts) {
    MenuItems items;
    items.push_back(text_item(texts.text(TextId::Edit), menu_id::edit));
    items.push_back(text_item(texts.text(TextId::Prompt), menu_id::prompt));
    // Without a prompt there is nothing to copy, so the entry is left out and later ones move up.
    // Their ids stay the same, so a choice must be handled by id and not by position.
    if (!task.prompt.empty()) items.push_back(text_item(texts.text(TextId::CopyPrompt), menu_id::copy_prompt));
    items.push_back(submenu_item(texts.text(TextId::ColourMenu), colour_list(task.colour, texts)));
    items.push_back(text_item(texts.text(TextId::Delete), menu_id::remove));
    return items;
}

// The colour list is the whole menu here, not a submenu. Its ids equal those of the task menu's
// colours, so the caller must know which menu it opened to tell a day's colour from a task's.
MenuItems build_day_menu(const TaskStore& store, DayNumber day, const UiText& texts) {
    return colour_list(store.day_colour(day), texts);
}
