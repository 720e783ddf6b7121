#pragma once
// The quick-add hotkeys as the system registers them, and the order in which
// registration tries them when the chosen one is held by another program.
// Indices are those of the hotkey setting: 0 off, 1 Win + Alt + N,
// 2 Ctrl + Shift + Space, 3 Ctrl + Alt + Enter.
#include <cstdint>
#include <functional>
#include <vector>

// The modifier flags of the registration call, and the flag that makes a
// held combination give one press, not a stream of them.
inline constexpr std::uint32_t hotkey_mod_alt = 0x0001;
inline constexpr std::uint32_t hotkey_mod_control = 0x0002;
inline constexpr std::uint32_t hotkey_mod_shift = 0x0004;
inline constexpr std::uint32_t hotkey_mod_win = 0x0008;
inline constexpr std::uint32_t hotkey_mod_norepeat = 0x4000;

inline constexpr std::uint32_t hotkey_entry_count = 4;

// The id the quick-add hotkey is registered with on the control window.
inline constexpr std::uint32_t quick_add_hotkey_id = 1;

// A combination to register: modifiers (with the no-repeat flag) and the
// virtual key.
struct HotkeyKeys {
    std::uint32_t modifiers = 0;
    std::uint32_t key = 0;
    bool operator==(const HotkeyKeys&) const = default;
};

// What registering entry 1-3 asks for; entry 0 and indices out of range ask
// for nothing (no modifiers, key 0).
HotkeyKeys hotkey_registration(std::uint32_t index);

// The entries to try, in order: the chosen one first, then the others of
// 1, 2, 3 in that order. Nothing for 0 (off) or an index out of range.
std::vector<std::uint32_t> hotkey_trial_order(std::uint32_t chosen);

// Tries the entries in trial order until try_register accepts one; that
// index is the hotkey in effect, 0 when none registers.
std::uint32_t first_registered_hotkey(std::uint32_t chosen, const std::function<bool(const HotkeyKeys&)>& try_register);

// A hotkey message (its id, and the modifiers and virtual key of its second
// parameter) is a press of the hotkey in effect: the registered id, with the
// registered entry's modifiers and key. Any program can post the message, so
// one with another id or other keys, or one while nothing is registered,
// is no press.
bool is_quick_add_press(std::uint32_t in_effect, std::uint64_t id, std::uint32_t modifiers, std::uint32_t key);
