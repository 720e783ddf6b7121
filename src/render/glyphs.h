#pragma once
// Code points of the icon font, as UTF-8.
namespace glyph {
inline constexpr const char* minimize = "\uE921";
inline constexpr const char* maximize = "\uE922";
inline constexpr const char* restore = "\uE923";
inline constexpr const char* locked = "\uE72E";
inline constexpr const char* unlocked = "\uE785";
inline constexpr const char* pin = "\uE718";
inline constexpr const char* pinned = "\uE840";
inline constexpr const char* settings = "\uE713";
inline constexpr const char* remove = "\uE711";
inline constexpr const char* prompt = "\uE70B";
inline constexpr const char* copy_prompt = "\uE8C8";
inline constexpr const char* check_mark = "\uE73E";
inline constexpr const char* close = "\uE8BB";
// A menu item's submenu, which opens to the right or to the left.
inline constexpr const char* submenu_right = "\uE76C";
inline constexpr const char* submenu_left = "\uE76B";
// The mark of a task with linked copies.
inline constexpr const char* link = "\uE71B";
}  // namespace glyph
