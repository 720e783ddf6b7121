#pragma once
// The control window's share of following the data file when another
// program changes it: the folder's watcher, the settling of a burst of
// changes, the look at the file, and the one message after their version was
// kept beside ours.
#include <windows.h>

#include <string>

#include "model/data_file_look_timing.h"
#include "services/folder_watch_win.h"

// The following of the data file for one control window, which owns it (see
// control_objects_win.h): the folder's watcher and what the looks count.
struct DataFileEvents {
    FolderWatch watch;
    // The data file, and when to look at it after changes in its folder.
    std::wstring data_path;
    DataFileLookTiming timing;
    // The looks again since the last change in the folder.
    int looks_again = 0;
    // The message about a kept copy is showing.
    bool showing_kept_copy = false;
};

// Lets saves announce kept copies and starts watching the data file's
// folder. Call with the state installed (its data file stamp set) and given back.
void start_watching_data_file(HWND control) noexcept;
// Ends the watcher's thread and waits for it; the control window's
// WM_DESTROY calls it, before the window goes.
void stop_watching_data_file(HWND control) noexcept;

// WM_DATA_FILE_CHANGED: when the data file changed, the look waits until the
// burst settles, at most a second after its first change; other files'
// changes are passed over.
void on_data_folder_changed(HWND control) noexcept;
// TIMER_DATA_FILE_LOOK: looks at the data file and acts on what it finds.
void on_data_file_look_timer(HWND control) noexcept;
// TIMER_MERGED_NOTICE: the header's line about a merge ends.
void on_merged_notice_timer() noexcept;
// WM_DATA_FILE_KEPT: the message about each version kept beside ours.
void show_kept_copies(HWND control) noexcept;
