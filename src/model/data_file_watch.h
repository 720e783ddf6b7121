#pragma once
// Noticing that another program changed the data file (a sync client, an
// editor followed by a reseal, another machine's copy arriving) and deciding
// what to do about it. The program remembers the bytes it last wrote or read
// as a stamp; a file on disk with another stamp was changed elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/data_file.h"
#include "model/file_system.h"
#include "model/settings.h"

// What identifies the data file's bytes: their count and their hash.
struct DataFileStamp {
    bool present = false;  // false: there was no data file
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const DataFileStamp&) const = default;
};

DataFileStamp stamp_of_bytes(std::string_view bytes);
// The stamp of a text the writer made, from the hash it worked out.
DataFileStamp stamp_of_text(const DataText& text);
inline constexpr DataFileStamp no_data_file{};

// What the program knows of the data file: the stamp of what it last wrote
// or read, and the folder's facts of that file (unknown when they could not
// be taken for sure). A file whose facts are these is that file: it need not
// be read to be recognised.
struct KnownDataFile {
    DataFileStamp stamp;
    FileFacts facts;
    bool operator==(const KnownDataFile&) const = default;
};

// The data file as it is on disk now.
struct FileOnDisk {
    enum class Kind { Missing, Unreadable, Read } kind = Kind::Missing;
    std::string bytes;  // when read
    // The folder's facts of the file read: taken before and after the read,
    // and unknown when the two differ (it changed meanwhile).
    FileFacts facts{};
    // The stamp of the bytes, worked out once by look_at_file; made from the
    // bytes when not.
    std::optional<DataFileStamp> read_stamp{};
    DataFileStamp stamp() const {
        if (kind != Kind::Read) return no_data_file;
        return read_stamp ? *read_stamp : stamp_of_bytes(bytes);
    }
};
FileOnDisk look_at_file(FileSystem& files, const std::string& path);

// What the program holds that the data file does not: the last save failed,
// or an editor is open with text not yet committed.
struct OursUnsaved {
    bool save_failed = false;
    // An editor for an existing task is open: its text belongs to a task that
    // a reload would number anew, so the reload waits until it closes.
    bool editing_a_task = false;
    // Something else holds task ids across a modal loop (a gesture, a menu).
    bool holding_task_ids = false;
};

enum class ChangeAction {
    Nothing,          // the file is the one we know (our own save), or still absent
    Reload,           // another program's valid file: take it and repaint
    KeepTheirsAside,  // set their file aside under a ".conflict" name, then save ours
    SaveOurs,         // the file vanished: write ours again so nothing is lost
    LookAgainLater,   // held by another program, or we are in the middle of something
};

// After a change notification (debounced): known is the stamp of what we
// last wrote or read; loads says whether the file's bytes pass the reader.
// wait_for_writer: a damaged file is looked at again a few times before it is
// set aside, since a writer that writes in place may not have finished.
ChangeAction decide_on_change(const DataFileStamp& known, const FileOnDisk& disk, bool loads, const OursUnsaved& ours,
                              bool wait_for_writer = false);

// Before our own save replaces the data file: true when the file on disk is
// not the one we know, so that saving would overwrite a change made elsewhere
// (it must be set aside first). A missing or unreadable file overwrites
// nothing we could keep: the save goes ahead as always.
bool must_keep_theirs_before_save(const DataFileStamp& known, const FileOnDisk& disk);

// The name another program's file is kept under: data_path + ".conflict" + n
// for the first n from 1 where nothing exists (a failed lookup counts as free).
std::string conflict_name(FileSystem& files, const std::string& data_path);

// The settings after a reload: what only changes the panel's picture (the
// opacity, the period, the view, the list's and the columns' sizes, the theme)
// comes from their file; what belongs to this machine's screens, windows and
// registrations (place, size, restore rectangle, layout, pin, lock, hotkey,
// language) stays ours.
Settings settings_after_reload(const Settings& ours, const Settings& theirs);

// The message's text with the kept file's name in place of {file}.
std::string kept_copy_text(std::string_view template_text, std::string_view kept_path);
