#include "services/hotkey_table.h"

namespace {
// Virtual keys of the three combinations.
constexpr std::uint32_t key_n = 0x4E;
constexpr std::uint32_t key_space = 0x20;
constexpr std::uint32_t key_return = 0x0D;
}  // namespace

HotkeyKeys hotkey_registration(std::uint32_t index) {
    switch (index) {
        case 1:
            return {hotkey_mod_win | hotkey_mod_alt | hotkey_mod_norepeat, key_n};
        case 2:
            return {hotkey_mod_control | hotkey_mod_shift | hotkey_mod_norepeat, key_space};
        case 3:
            return {hotkey_mod_control | hotkey_mod_alt | hotkey_mod_norepeat, key_return};
        default:
            return {};
    }
}

std::vector<std::uint32_t> hotkey_trial_order(std::uint32_t chosen) {
    if (chosen == 0 || chosen >= hotkey_entry_count) return {};
    std::vector<std::uint32_t> order{chosen};
    for (std::uint32_t index = 1; index < hotkey_entry_count; ++index) {
        if (index != chosen) order.push_back(index);
    }
    return order;
}

std::uint32_t first_registered_hotkey(std::uint32_t chosen,
                                      const std::function<bool(const HotkeyKeys&)>& try_register) {
    for (const std::uint32_t index : hotkey_trial_order(chosen)) {
        if (try_register(hotkey_registration(index))) return index;
    }
    return 0;
}

bool is_quick_add_press(std::uint32_t in_effect, std::uint64_t id, std::uint32_t modifiers, std::uint32_t key) {
    if (id != quick_add_hotkey_id || in_effect == 0 || in_effect >= hotkey_entry_count) return false;
    const HotkeyKeys registered = hotkey_registration(in_effect);
    return (registered.modifiers & ~hotkey_mod_norepeat) == modifiers && registered.key == key;
}
