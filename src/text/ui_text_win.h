#pragma once
// Interface texts on the Windows side: to_wide for every text passed to the
// system (platform/utf_win.h) and the warning box.
#include <string>
#include <string_view>

#include "platform/utf_win.h"

// The warning box: no owner window, caption "Tavolin" (never translated),
// warning icon, brought to the foreground; returns when the user closes it.
void show_warning(std::string_view utf8);
