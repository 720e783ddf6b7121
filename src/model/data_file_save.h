#pragma once
// One save of a composed text as the writer carries it out, away from the
// program's state: what it is given (the text, its stamp and what was known
// of the data file) and what it gives back for the state to adopt. Another
// program's version found on disk before ours replaces it, or in the backup
// just after, is kept under a ".conflict" name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/data_file_watch.h"
#include "model/data_store.h"
#include "model/file_system.h"

struct SaveRequest {
    std::string data_path;
    std::string text;     // the whole file, check line included
    DataFileStamp stamp;  // of text
    // The data file is followed: what is on disk is looked at before it is
    // replaced. Not followed, the text is simply saved.
    bool followed = false;
    // What was known of the data file when the text was composed; nothing
    // while an earlier save was still on its way, whose outcome is then what
    // is known (the queue fills it in).
    std::optional<KnownDataFile> known;
    // Where the version both sides last shared is kept (the base of a
    // merge): written with text after a save that wrote the data file.
    // Empty: not kept.
    std::string base_path;
    // text is a version read from the data file and taken: it is only kept
    // as the shared version, the data file is left as it is.
    bool base_only = false;
    // Another program's version on disk that is a data file the reader takes
    // is left in place for the state to merge with ours (theirs_to_merge),
    // not set aside; ours is then not written.
    bool merge_theirs = false;
};

struct SaveOutcome {
    std::uint64_t number = 0;  // the request's number in the queue; 0 when saved at once
    bool failed = false;
    // What is known of the data file after the save: ours when it was
    // written, theirs when it was kept aside and ours then failed. Nothing
    // when the file is not followed.
    std::optional<KnownDataFile> known;
    // Their versions kept beside the data file, in the order they were kept.
    std::vector<std::string> kept_copies;
    // Ours was not written: the data file holds another program's version,
    // to be merged with ours (merge_theirs).
    bool theirs_to_merge = false;
    // Another program's versions that ours replaced a moment after the look
    // (found in the backup), kept beside the data file like the others, for
    // the state to merge into ours and then remove (merge_theirs). The kept
    // shared version is then left as it was: it is still the merge's base.
    std::vector<std::string> copies_to_merge;
};

// Saves the request's text, writing nothing when the data file already holds
// it. The data file is read only when its size or last-write time are not the
// known ones; the backup after the replacing, likewise.
[[nodiscard]] SaveOutcome carry_out_save(FileSystem& files, const SaveRequest& request,
                                         const SavePause& pause = sleep_for_a_while);
