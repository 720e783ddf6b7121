#include "panel/settings_links_win.h"

#include <windows.h>

#include <shellapi.h>

#include "panel/placement_win.h"
#include "services/hotkey_win.h"
#include "services/tray_icon_win.h"
#include "startup/start_with_windows_win.h"

bool read_start_with_windows() noexcept { return query_startup(); }

// A write of the Run value that fails warns the user inside toggle_startup;
// a start-up task that does not confirm opens the system's page there too.
void change_start_with_windows(bool was_on) noexcept { toggle_startup(was_on); }

void register_chosen_hotkey() noexcept { register_hotkey(); }

void refresh_tray_icon() noexcept { update_tray_icon(TrayOccasion::TooltipChanged); }

void change_pin_or_lock(bool lock) noexcept { toggle_pin_or_lock(lock); }

void follow_with_lock_badge() noexcept { update_lock_badge(); }
