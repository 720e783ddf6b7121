#pragma once
// Where the data file lives, which old files may be brought over, and the
// text of the could-not-read message. Paths are UTF-16 as the system gives them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_system.h"

// The folder part of a path, without the separator ("C:\T\a.exe" -> "C:\T").
std::u16string folder_of(std::u16string_view path);
// folder + "\" + name, without doubling a separator the folder already ends with.
std::u16string join_path(std::u16string_view folder, std::u16string_view name);

struct DataLocation {
    std::u16string data_path;
    std::u16string folder_to_create;         // empty when the folder is the executable's
    std::vector<std::u16string> candidates;  // old data files, in their fixed order
};

// Portable: the data file beside the executable; one candidate there.
DataLocation portable_data_location(std::u16string_view exe_folder);
// Per user: "Tavolin" in the roaming application-data folder; candidates
// beside the executable and in the previous product's roaming folder.
DataLocation per_user_data_location(std::u16string_view exe_folder, std::u16string_view roaming_folder);

// What migration needs to know about one candidate.
struct CandidateFacts {
    std::u16string path;
    bool exists = false;
    std::uint64_t write_time = 0;  // any monotonic clock of the file system
    bool backup_exists = false;    // path + ".bak"
};

// Compares two paths component by component (separators "\" and "/"), each
// component by its UTF-16 units; a path that is a prefix of the other is less.
int compare_paths_by_component(std::u16string_view a, std::u16string_view b);

// The candidate to copy: the latest write time; on a tie the path that
// compares greater; on a complete tie the later one. Nothing when none exists.
std::optional<std::size_t> choose_migration_candidate(const std::vector<CandidateFacts>& candidates);

struct CopyStep {
    std::u16string from;
    std::u16string to;
    bool operator==(const CopyStep&) const = default;
};

// The copies that migration makes, in order: the chosen candidate's backup to
// the data file's backup, then the candidate to the data file. Nothing when
// the data file or its backup exists (or might: an unknown counts as present).
std::vector<CopyStep> plan_migration(std::u16string_view data_path, bool data_file_present, bool data_backup_present,
                                     const std::vector<CandidateFacts>& candidates);

// The one-line error text of the could-not-read message: the system's
// message (trailing line breaks and blanks trimmed) and " (os error N)".
std::string read_error_text(const IoError& error);
// The general category of a system error code, for the case without a data
// path ("entity not found", "permission denied", ...).
std::string error_category_text(std::uint32_t code);

// The could-not-read text, two line breaks, the path, one line break, the error text.
std::string could_not_read_message(std::string_view could_not_read, std::string_view path, std::string_view error_text);
