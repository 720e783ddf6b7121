#pragma once
// The program icon and its notification-area icon, which belongs to the
// control window: its mouse messages arrive there as WM_TRAY_CALLBACK.
#include <windows.h>

#include <cstddef>

#include "services/tray_presence.h"
#include "state/app_state.h"

// The program icon (group 1) at the size of a system metric (SM_CXSMICON or
// SM_CXICON), for both width and height; the system's application icon when
// the resource cannot be loaded; none when that fails too. The owner releases
// a loaded icon; the system's shared one is never destroyed.
OwnedOpaque<AppIcon> load_app_icon(int metric) noexcept;

// Hands the icon, with the tooltip naming the hotkey in effect, to the shell
// as the occasion asks (tray_presence.h): adds, changes or removes it, and
// keeps what the shell answered. A refused add arms TIMER_TRAY_RETRY, which
// calls this with TrayOccasion::Retry. Does nothing while AppState is
// unavailable.
void update_tray_icon(TrayOccasion occasion) noexcept;

#ifdef TAVOLIN_TEST_HOOKS
// The tip field of the last record handed to the shell for adding or
// changing the icon, one UTF-16 unit at a time (0 past its end): the
// notification area of a test desktop may show no tooltip to read back.
wchar_t last_tray_tip_unit(std::size_t index) noexcept;
// The next count adds are answered as a shell refuses them, without asking
// the shell; refused_tray_adds() counts those answered so.
void refuse_tray_adds(std::size_t count) noexcept;
std::size_t refused_tray_adds() noexcept;
#endif
