#pragma once
// The ids of the control window's timers. The control window dispatches
// them; the windows that start them name them from here.
#include <cstdint>

enum ControlTimer : std::uintptr_t {
    TIMER_DAY = 1,          // until just after the next local midnight: checks today's date
    TIMER_PANEL_RETRY = 2,  // 1000 ms, repeating: creates the panel again, or under the desktop window once one exists
    TIMER_COPIED = 3,       // 1300 ms, once: ends the "Copied" feedback of a task's prompt
    TIMER_GRAB_POLL = 5,    // 10 ms, repeating: one poll of the selection grab
    TIMER_SAVE_DELAY = 6,   // 400 ms, once: saves after the panel's size changed
    TIMER_UNDO_CHIP = 7,    // 5000 ms, once: ends the header's "Undo" chip after a delete or a drop
    // 250 ms after the data file's last change, at most 1000 ms after its
    // first (once; see data_file_look_timing.h), and 500 ms while
    // the data file is held or the program is in the middle of something:
    // looks whether another program changed the data file
    TIMER_DATA_FILE_LOOK = 8,
    // 2000 ms while the shell refuses the notification icon: adds it again
    TIMER_TRAY_RETRY = 9,
    // 100 ms, once, when a save's outcome found the state lent out: takes
    // the outcomes waiting in the save queue
    TIMER_SAVE_WRITTEN = 10,
    // 5000 ms, once, after another computer's changes were merged in: ends
    // the header's line that says so
    TIMER_MERGED_NOTICE = 11,
    // 40 ms, repeating while a popup menu is open: closes it when the program
    // loses the foreground or the user clicks elsewhere, and times submenu switches
    TIMER_MENU = 40,
};
