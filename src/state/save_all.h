#pragma once
// The full save after every change: the program's settings and tasks composed
// into the data file's text here, with the state, and written through the
// file system the state holds, by the writer's thread when the state has a
// queue (save_queue.h) or at once when not. The outcome is kept as the
// save-failed flag (the panel shows "Could not save!" while it is set). Call
// both with AppState taken.
#include <string>

#include "model/data_file_save.h"
#include "state/app_state.h"

void save_all(AppState& app);

// Where no look will follow (a save without the writer, the end of the
// program): a merge that a save's outcome left is made now and saved, or,
// when it cannot be made now, the next save sets theirs aside. True when it
// asked for a save.
bool settle_merge_now(AppState& app);

// Keeps bytes, a version just read from the data file and taken, as the
// version both sides share (the base of a later merge), through the writer
// like a save.
void keep_shared_version(AppState& app, std::string bytes);

// Adopts what a save left: the save-failed flag, what is known of the data
// file, and their versions kept aside (each announced). True when the
// save-failed flag changed (the header must be painted again).
bool take_save_outcome(AppState& app, SaveOutcome outcome);
