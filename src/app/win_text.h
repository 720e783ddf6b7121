#pragma once
// Interface texts on the Windows side. UTF-8 to UTF-16 for system calls is
// to_wide in platform/utf_win.h.
#include <string>
#include <string_view>

// The warning box: no owner window, caption "Tavolin" (never translated),
// warning icon, brought to the foreground; returns when the user closes it.
void show_warning(std::string_view utf8);
