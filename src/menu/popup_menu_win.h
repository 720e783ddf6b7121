#pragma once
// The popup menu on Windows: show_popup_menu opens a layered, non-activating,
// topmost "TavolinMenu" window per open level and runs its own modal loop
// until an item is chosen or the menu is dismissed. The control window holds
// the focus meanwhile, so the keys reach the menu through it.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "menu/menu_item.h"
#include "model/geometry.h"

inline constexpr wchar_t menu_window_class[] = L"TavolinMenu";

LRESULT CALLBACK menu_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// Shows the items at the position (screen pixels; none: the pointer) and
// returns the chosen item's id, or 0 when the menu was dismissed or could not
// open. While a menu is open, another call only asks it to close and returns
// 0. Call it without holding the program's state; the items must live until
// it returns.
std::uint64_t show_popup_menu(const MenuItems& items, std::optional<PointI> position = std::nullopt) noexcept;

// For the control window, when a key press, the menu's timer or a cancel
// reaches its procedure rather than the menu's loop (a loop nested inside
// the menu's dispatches them there). True when an open menu took it.
bool popup_menu_key(WPARAM key) noexcept;
bool popup_menu_timer() noexcept;
void popup_menu_cancel() noexcept;
// True while a menu is showing: the code that opened it may act on what it
// was opened for (a task's id) once it closes.
bool popup_menu_showing() noexcept;
