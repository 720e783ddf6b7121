#pragma once
// The three-way merge of two versions of the data file that went apart from a
// version both once shared (the base), as two computers sharing one data
// file make them. Pure: it takes what the reader gives and builds a new store.
#include <cstddef>

#include "model/data_file.h"

struct MergedData {
    LoadedData data;
    // Tasks that both sides changed differently and that are now kept in
    // both forms.
    std::size_t kept_both = 0;
    // Tasks, day colours and settings taken from theirs.
    std::size_t taken_from_theirs = 0;
};

// Tasks are matched by their identity; a side that shares no identity with
// the base (a file written without identities) has its tasks matched by
// their area and contents instead, and so do both sides without a base. Then:
// - a task added on either side is kept;
// - a task deleted on one side and unchanged on the other is deleted; one
//   changed on the other side is kept as changed;
// - each of a task's text, prompt, tick, colour, day and link that one side
//   changed is taken from it, and a move within its list on theirs alone too;
// - a task whose same part both sides changed differently is kept in both
//   forms, theirs beside ours under an identity derived from the task's, and
//   linked with theirs' other such copies apart from ours;
// - day colours merge in the same way, ours winning when both changed a day;
// - linked copies stay linked: a group number that each side gave to copies
//   of its own since the base is renumbered on theirs;
// - the settings of this computer's screen (place, size, list width and
//   height, columns, layout, pin, lock, hotkey, language) stay ours; the
//   others are taken from theirs when only theirs changed them.
// Without a base (the shared version is missing) nothing is deleted: the
// union is kept, equal tasks once, and every setting stays ours.
MergedData merge_data(const LoadedData* base, const LoadedData& ours, const LoadedData& theirs);
