/*
 * Translates menu ids into commands and does the parts of those commands that need no window.
 * Single ids are matched first, then the ranges for opacity, layout, theme, hotkey and language,
 * where an id becomes an offset from its range's base. An offset that is not on offer gives no
 * command, so callers can cast the value to its enum or use it as an index.
 */
#include "panel/settings_commands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "menu/menu_contents.h"
#include "render/layout_rules.h"

namespace {

constexpr std::array<std::uint32_t, 5> offered_opacities{40, 55, 70, 85, 100};

std::optional<SettingsCommand> in_range(SettingsCommandKind kind, std::uint64_t id, std::uint64_t base,
                                        std::uint32_t count) {
    const std::uint64_t value = id - base;
    // An id below its base wraps to a huge value and is refused here too. The test is made on 64
    // bits, before the value is narrowed.
    if (value >= count) return std::nullopt;
    return SettingsCommand{kind, static_cast<std::uint32_t>(value)};
}

void replace_first(std::string& text, std::string_view mark, std::string_view by) {
    // Replaces the first mark alone; a text without the mark stays as it is.
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), by);
}

}  // namespace

std::optional<SettingsCommand> settings_command_for(std::uint64_t id) {
    switch (id) {
        case menu_id::start_with_windows:
            return SettingsCommand{SettingsCommandKind::StartWithWindows, 0};
        case menu_id::pin:
            return SettingsCommand{SettingsCommandKind::Pin, 0};
        case menu_id::exit:
            return SettingsCommand{SettingsCommandKind::Exit, 0};
        case menu_id::lock:
            return SettingsCommand{SettingsCommandKind::Lock, 0};
        case menu_id::language_of_windows:
            return SettingsCommand{SettingsCommandKind::LanguageOfWindows, 0};
        default:
            break;
    }
    if (id >= 101 && id <= 209) {
        const auto percent = static_cast<std::uint32_t>(id - menu_id::opacity_base);
        // The id range is wider than the list: 55 passes, 56 gives no command.
        if (std::find(offered_opacities.begin(), offered_opacities.end(), percent) == offered_opacities.end()) {
            return std::nullopt;
        }
        return SettingsCommand{SettingsCommandKind::Opacity, percent};
    }
    if (id >= 210 && id <= 214) return in_range(SettingsCommandKind::Layout, id, menu_id::layout_base, 3);
    if (id >= 215 && id <= 219) return in_range(SettingsCommandKind::Theme, id, menu_id::theme_base, 3);
    if (id >= 220 && id <= 299) {
        return in_range(SettingsCommandKind::Hotkey, id, menu_id::hotkey_base,
                        static_cast<std::uint32_t>(hotkey_count));
    }
    // This range has no upper end of its own; language_count limits it inside in_range.
    if (id >= 300) {
        return in_range(SettingsCommandKind::Language, id, menu_id::language_base,
                        static_cast<std::uint32_t>(language_count));
    }
    return std::nullopt;
}

void apply_layout_choice(Settings& settings, ListLayout layout, PointI panel_top_left) {
    settings.layout = layout;
    // The new layout must be stored before this call, since the minimum is worked out from
    // settings.
    const SizeI minimum =
        minimum_size_dip(settings, static_cast<float>(settings.size.width), static_cast<float>(settings.size.height));
    // Each side only grows: with a minimum width of 340, a saved 300 becomes 340 and a saved 500
    // stays.
    settings.size.width = std::max(settings.size.width, minimum.width);
    settings.size.height = std::max(settings.size.height, minimum.height);
    settings.position = panel_top_left;
}

bool hotkey_taken(Hotkey chosen, Hotkey in_effect) { return chosen != Hotkey::Off && in_effect != chosen; }

std::string hotkey_taken_text(Hotkey chosen, Hotkey in_effect, const UiText& texts) {
    std::string text(texts.text(TextId::HotkeyTaken));
    // Each mark is looked for in the whole text, so a translation may place the two names in
    // either order.
    replace_first(text, "{a}", hotkey_name(chosen, texts));
    replace_first(text, "{b}", hotkey_name(in_effect, texts));
    return text;
}
