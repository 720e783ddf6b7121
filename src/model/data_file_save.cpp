#include "model/data_file_save.h"

#include <utility>
#include <variant>

#include "model/data_file.h"

namespace {

// Copies their version at path to the first free ".conflict" name beside the
// data file: a copy, so the data file never goes missing (a sync client
// would pass that on as a delete), and never over an existing file (the copy
// refuses a name taken meanwhile). The name, or nothing when the copy failed.
std::optional<std::string> keep_copy(FileSystem& files, const std::string& path, const std::string& data_path) {
    std::string name = conflict_name(files, data_path);
    if (files.copy_to_new_name(path, name)) return std::nullopt;
    return name;
}

// The file at path as far as we know it: when its facts are the known ones,
// it is the known file and is not read.
bool is_known_file(FileSystem& files, const std::string& path, const KnownDataFile& known) {
    return known.facts.known && same_file_facts(files.file_facts(path), known.facts);
}

// Keeps text as the shared version. A failure only costs a later merge its
// base (it then keeps both sides whole), so it does not fail the save.
void keep_base(FileSystem& files, const SaveRequest& request) {
    if (!request.base_path.empty()) (void)write_whole_file(files, request.base_path, request.text);
}

}  // namespace

SaveOutcome carry_out_save(FileSystem& files, const SaveRequest& request, const SavePause& pause) {
    SaveOutcome outcome;
    if (!request.followed) {
        outcome.failed = save_text_replacing(files, request.data_path, request.text, pause).failure.has_value();
        return outcome;
    }
    // A followed file always has something known; a request without it is
    // taken as knowing nothing, which makes every file on disk be read.
    KnownDataFile known = request.known.value_or(KnownDataFile{});
    outcome.known = known;
    if (request.base_only) {
        // Written only when the kept version is another one.
        auto kept = files.read_whole_file(request.base_path);
        const auto* bytes = std::get_if<std::string>(&kept);
        if (bytes == nullptr || *bytes != request.text) keep_base(files, request);
        return outcome;
    }

    if (is_known_file(files, request.data_path, known)) {
        // What is on disk already says what we would write: writing it
        // again would only make the backup lose the previous version.
        if (known.stamp == request.stamp) return outcome;
    } else {
        const FileOnDisk disk = look_at_file(files, request.data_path);
        const DataFileStamp on_disk = disk.stamp();
        if (disk.kind == FileOnDisk::Kind::Read && on_disk == request.stamp) {
            outcome.known = KnownDataFile{on_disk, disk.facts};
            return outcome;
        }
        if (request.merge_theirs && must_keep_theirs_before_save(known.stamp, disk) &&
            std::holds_alternative<LoadedData>(read_data_text(disk.bytes))) {
            // Theirs stays where it is until the state has merged ours into it.
            outcome.theirs_to_merge = true;
            return outcome;
        }
        if (must_keep_theirs_before_save(known.stamp, disk)) {
            // Another program changed the file since we last wrote or read
            // it: theirs is copied aside before ours replaces it. When it
            // cannot be copied, ours is not written over it.
            std::optional<std::string> kept = keep_copy(files, request.data_path, request.data_path);
            if (!kept) {
                outcome.failed = true;
                return outcome;
            }
            outcome.kept_copies.push_back(std::move(*kept));
            known = KnownDataFile{on_disk, disk.facts};
            outcome.known = known;
        } else if (disk.kind == FileOnDisk::Kind::Read) {
            // The file we knew, under facts of its own now.
            known.facts = disk.facts;
        }
    }

    const SavedText saved = save_text_replacing(files, request.data_path, request.text, pause);
    if (saved.failure) {
        outcome.failed = true;
        return outcome;
    }
    // The version we replaced is in the backup. One another program put in
    // place after the look above is not the one we know: it is kept.
    if (saved.replaced) {
        const std::string backup = request.data_path + ".bak";
        if (!is_known_file(files, backup, known)) {
            const FileOnDisk replaced = look_at_file(files, backup);
            if (must_keep_theirs_before_save(known.stamp, replaced)) {
                if (std::optional<std::string> kept = keep_copy(files, backup, request.data_path)) {
                    const bool mergeable =
                        request.merge_theirs && std::holds_alternative<LoadedData>(read_data_text(replaced.bytes));
                    (mergeable ? outcome.copies_to_merge : outcome.kept_copies).push_back(std::move(*kept));
                }
            }
        }
    }
    outcome.known = KnownDataFile{request.stamp, saved.written};
    if (outcome.copies_to_merge.empty()) keep_base(files, request);
    return outcome;
}
