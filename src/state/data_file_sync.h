#pragma once
// Following the data file when another program changes it: a look after a
// change notification, and the set-aside that keeps their version before our
// own save would replace it. Call both with AppState taken.
#include <cstdint>
#include <string>

#include "model/data_file.h"
#include "state/app_state.h"
#include "state/panel_effects.h"

struct DataFileLook {
    PanelEffects effects;        // our version saved again, the panel painted with what changed
    bool theme_changed = false;  // the reload brought another theme
    bool look_again = false;     // the file was held, or we were in the middle of something
    bool reloaded = false;       // their file replaced what we held (an undo history is void)
    bool merged = false;         // ours was merged into their file, as one step of the history
};

// menu_open: a popup menu is showing, and the code that opened it acts on a
// task id when it closes. wait_for_writer: a damaged file gets another look
// before it is set aside.
// Looks through the state's file system: a data file with the facts of the
// one we know is not read; one whose bytes are the ones we know is not
// parsed. While a save is on its way, the look waits for it (look_again).
// How long the header says that a merge took place, unless a change ends it sooner.
inline constexpr std::uint32_t merged_notice_ms = 5000;

DataFileLook look_at_data_file(AppState& app, bool menu_open, bool wait_for_writer = false);

// Merges ours into theirs (their_file: what is on disk) against the kept
// shared version, or against none when it is missing or damaged: the store
// becomes the merge as one step of the history, theirs becomes the version
// we know (the save that must follow replaces it) and the header says so.
void merge_their_version(AppState& app, const LoadedData& theirs, const KnownDataFile& their_file);

// Copies their version at path (the data file) to the first free ".conflict"
// name beside the data file and queues the message; theirs is then the
// version we know. False when the copy failed.
bool keep_their_file(AppState& app, FileSystem& files, const std::string& path, const KnownDataFile& theirs);
