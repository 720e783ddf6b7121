#pragma once
// When to look at the data file after changes in its folder. A burst of
// changes (our own save, a sync client's several writes) is waited out, but
// never for longer than a second after the data file's first change, so a
// folder that never stops changing cannot hide a new version. A change that
// leaves the data file's size and last-write time as they were is another
// file's and costs no look at all. The times are passed in, in milliseconds.
#include <cstdint>
#include <optional>

#include "model/file_system.h"

// A burst is taken as settled once the folder has been quiet this long.
inline constexpr std::uint64_t data_file_settle_ms = 250;
// The data file is looked at no later than this after its first change.
inline constexpr std::uint64_t data_file_look_cap_ms = 1000;

// What the directory listing says of the data file.
using DataFileFacts = FileFacts;

// The same file as far as size and last-write time tell: both known, and
// both missing or both present with the same size and last-write time.
bool same_data_file_facts(const DataFileFacts& a, const DataFileFacts& b);

struct DataFileLookTiming {
    // The data file as last seen, at a change or at a look.
    DataFileFacts seen;
    // When the data file's first change since the last look came.
    std::optional<std::uint64_t> first_change;
};

// A change in the folder at now, with the data file as facts: the wait until
// the look, or nothing when the data file is as it was last seen (a look
// already due stays due).
std::optional<std::uint64_t> look_delay_after_change(DataFileLookTiming& timing, std::uint64_t now,
                                                     const DataFileFacts& facts);

// A look is made, with the data file as facts: the next change starts a
// burst of its own.
void data_file_looked_at(DataFileLookTiming& timing, const DataFileFacts& facts);
