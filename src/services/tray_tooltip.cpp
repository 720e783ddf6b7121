#include "services/tray_tooltip.h"

#include "menu/menu_contents.h"
#include "services/hotkey_table.h"

std::string tray_tooltip_text(std::uint32_t hotkey_in_effect, const UiText& texts) {
    std::string tip(texts.text(TextId::PanelTitle));
    if (hotkey_in_effect == 0 || hotkey_in_effect >= hotkey_entry_count) return tip;
    tip += '\n';
    tip += texts.text(TextId::QuickAddMenu);
    tip += ": ";
    tip += hotkey_name(static_cast<Hotkey>(hotkey_in_effect), texts);
    return tip;
}

std::array<char16_t, tray_tip_capacity> tray_tip_field(std::u16string_view text) {
    std::array<char16_t, tray_tip_capacity> field{};
    std::size_t length = text.size() < tray_tip_capacity - 1 ? text.size() : tray_tip_capacity - 1;
    // A high surrogate whose partner was cut off would leave half a character.
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    for (std::size_t i = 0; i < length; ++i) field[i] = text[i];
    return field;
}
