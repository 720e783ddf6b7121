#pragma once
// The program icon and its notification-area icon, which belongs to the
// control window: its mouse messages arrive there as WM_TRAY_CALLBACK.
#include <windows.h>

#include <cstddef>

#include "state/app_state.h"

// The program icon (group 1) at the size of a system metric (SM_CXSMICON or
// SM_CXICON), for both width and height; the system's application icon when
// the resource cannot be loaded; none when that fails too. The owner releases
// a loaded icon; the system's shared one is never destroyed.
OwnedOpaque<AppIcon> load_app_icon(int metric) noexcept;

// Adds (NIM_ADD), changes (NIM_MODIFY) or removes (NIM_DELETE) the icon, with
// the tooltip naming the hotkey in effect. The shell's answer is not examined:
// an icon the shell could not take comes back with "TaskbarCreated". Does
// nothing while AppState is unavailable.
void update_tray_icon(DWORD operation) noexcept;

#ifdef TAVOLIN_TEST_HOOKS
// The tip field of the last record handed to the shell for adding or
// changing the icon, one UTF-16 unit at a time (0 past its end): the
// notification area of a test desktop may show no tooltip to read back.
wchar_t last_tray_tip_unit(std::size_t index) noexcept;
#endif
