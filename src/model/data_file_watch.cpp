/*
 * Reduces file contents to a stamp of size and hash, and decides by comparing stamps whether the
 * disk holds a version other than the known one. A look at the file supplies the stamp; the
 * decision functions only choose, and leave the reloading, copying and saving to their caller.
 */
#include "model/data_file_watch.h"

DataFileStamp stamp_of_bytes(std::string_view bytes) { return {true, bytes.size(), fnv1a_64(bytes)}; }

DataFileStamp stamp_of_text(const DataText& text) { return {true, text.text.size(), text.hash}; }

FileOnDisk look_at_file(FileSystem& files, const std::string& path) {
    const FileFacts before = files.file_facts(path);
    auto read = files.read_whole_file(path);
    const FileFacts after = files.file_facts(path);
    // Facts that changed during the read may belong to other bytes than those read, so they are
    // not passed on.
    const FileFacts facts = before == after ? after : FileFacts{};
    if (auto* bytes = std::get_if<std::string>(&read)) {
        FileOnDisk disk{FileOnDisk::Kind::Read, std::move(*bytes), facts};
        // Hashes disk.bytes because *bytes has already been moved from.
        disk.read_stamp = stamp_of_bytes(disk.bytes);
        return disk;
    }
    if (std::get<IoError>(read).missing) return {FileOnDisk::Kind::Missing, {}, facts};
    return {FileOnDisk::Kind::Unreadable, {}};
}

ChangeAction decide_on_change(const DataFileStamp& known, const FileOnDisk& disk, bool loads, const OursUnsaved& ours,
                              bool wait_for_writer) {
    switch (disk.kind) {
        case FileOnDisk::Kind::Unreadable:
            // Just written and still held, most likely; the next look will tell.
            return ChangeAction::LookAgainLater;
        case FileOnDisk::Kind::Missing:
            // Ours is then the only copy left beside the backup.
            return known.present ? ChangeAction::SaveOurs : ChangeAction::Nothing;
        case FileOnDisk::Kind::Read:
            break;
    }
    // Tested before the editing state, so a file with the known contents never causes another
    // look.
    if (disk.stamp() == known) return ChangeAction::Nothing;
    if (ours.editing_a_task || ours.holding_task_ids) return ChangeAction::LookAgainLater;
    // A file that does not load may be half written; once the caller stops waiting, it is set
    // aside below.
    if (!loads && wait_for_writer) return ChangeAction::LookAgainLater;
    // A damaged file cannot be taken, and ours is not to be dropped for theirs
    // while the disk lacks what we hold: theirs is kept beside, ours saved.
    if (!loads || ours.save_failed) return ChangeAction::KeepTheirsAside;
    return ChangeAction::Reload;
}

bool must_keep_theirs_before_save(const DataFileStamp& known, const FileOnDisk& disk) {
    return disk.kind == FileOnDisk::Kind::Read && disk.stamp() != known;
}

std::string conflict_name(FileSystem& files, const std::string& data_path) {
    for (unsigned long long n = 1;; ++n) {
        std::string name = data_path + ".conflict" + std::to_string(n);
        // Any answer but Exists ends the search, so a failing check cannot loop forever; the copy
        // in carry_out_save still refuses a taken name.
        if (files.exists(name) != Existence::Exists) return name;
    }
}

Settings settings_after_reload(const Settings& ours, const Settings& theirs) {
    // Starting from ours means a setting not listed below keeps our value, including one added to
    // Settings later.
    Settings merged = ours;
    merged.opacity = theirs.opacity;
    merged.period_days = theirs.period_days;
    merged.view = theirs.view;
    merged.list_width = theirs.list_width;
    merged.list_height = theirs.list_height;
    merged.column_weights = theirs.column_weights;
    merged.theme = theirs.theme;
    return merged;
}

std::string kept_copy_text(std::string_view template_text, std::string_view kept_path) {
    std::string text(template_text);
    const std::size_t at = text.find("{file}");
    // Only the first placeholder is replaced, 6 being its length; a template without one is
    // returned unchanged.
    if (at != std::string::npos) text.replace(at, 6, kept_path);
    return text;
}
