/*
 * Works out where the data file belongs and which old file should be copied there, using only
 * strings and values: nothing here touches the disk or keeps state between calls. A location
 * function names the data path and the candidates; the caller looks those up on disk and passes
 * the facts to plan_migration, which returns copy steps for the caller to carry out in order. The
 * remaining functions turn system errors into text for messages.
 */
#include "model/data_location.h"

namespace {
bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

// The views point into path, so its characters must outlive the result. "\\server\share" gives "",
// "server", "share": the first separator yields the empty root mark, the second nothing.
std::vector<std::u16string_view> components(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // The end counts as a separator so that the last component is stored too; testing it first
        // keeps path[i] within the view.
        if (i == path.size() || is_separator(path[i])) {
            // Empty pieces (doubled or trailing separators) are no components,
            // except a leading one, which marks a rooted path.
            if (i > start || (i == 0 && i < path.size())) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}
}  // namespace

// A bare file name gives an empty folder. "C:\a.exe" gives "C:" without its root separator, which
// join_path puts back.
std::u16string folder_of(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    if (slash == std::u16string_view::npos) return std::u16string();
    return std::u16string(path.substr(0, slash));
}

std::u16string join_path(std::u16string_view folder, std::u16string_view name) {
    std::u16string joined(folder);
    // An empty folder gets no separator, since that would turn a relative name into a rooted one.
    if (!joined.empty() && !is_separator(joined.back())) joined.push_back(u'\\');
    joined.append(name);
    return joined;
}

DataLocation portable_data_location(std::u16string_view exe_folder) {
    return DataLocation{
        join_path(exe_folder, u"Tavolin-data.txt"), std::u16string(), {join_path(exe_folder, u"Vellumstack-data.txt")}};
}

DataLocation per_user_data_location(std::u16string_view exe_folder, std::u16string_view roaming_folder) {
    const std::u16string folder = join_path(roaming_folder, u"Tavolin");
    return DataLocation{join_path(folder, u"Tavolin-data.txt"),
                        folder,
                        {join_path(exe_folder, u"Tavolin-data.txt"), join_path(exe_folder, u"Vellumstack-data.txt"),
                         join_path(join_path(roaming_folder, u"Vellumstack"), u"Vellumstack-data.txt")}};
}

// Comparing whole strings would let the separator's own value decide: "C:\a b" would sort before
// "C:\a\z", because a space is less than a backslash. By component "a" is a prefix of "a b", so
// "C:\a\z" is less. Paths that differ only in the kind or doubling of inner separators compare
// equal; case counts.
int compare_paths_by_component(std::u16string_view a, std::u16string_view b) {
    const auto left = components(a);
    const auto right = components(b);
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const int order = left[i].compare(right[i]);
        if (order != 0) return order < 0 ? -1 : 1;
    }
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

// With write times 5, 9 and 9, the second replaces the first, and the third replaces the second
// only if its path does not compare less.
std::optional<std::size_t> choose_migration_candidate(const std::vector<CandidateFacts>& candidates) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const CandidateFacts& candidate = candidates[i];
        if (!candidate.exists) continue;
        if (!best) {
            best = i;
            continue;
        }
        const CandidateFacts& chosen = candidates[*best];
        // ">=" on a complete tie: the later candidate wins.
        if (candidate.write_time > chosen.write_time ||
            (candidate.write_time == chosen.write_time &&
             compare_paths_by_component(candidate.path, chosen.path) >= 0)) {
            best = i;
        }
    }
    return best;
}

std::vector<CopyStep> plan_migration(std::u16string_view data_path, bool data_file_present, bool data_backup_present,
                                     const std::vector<CandidateFacts>& candidates) {
    if (data_file_present || data_backup_present) return {};
    const std::optional<std::size_t> chosen = choose_migration_candidate(candidates);
    if (!chosen) return {};
    const CandidateFacts& candidate = candidates[*chosen];
    std::vector<CopyStep> steps;
    // The backup goes first: if the data file were copied and the backup then failed, the next
    // plan would be empty and the old backup would stay behind.
    if (candidate.backup_exists) {
        steps.push_back({candidate.path + u".bak", std::u16string(data_path) + u".bak"});
    }
    steps.push_back({candidate.path, std::u16string(data_path)});
    return steps;
}

// "Access is denied.\r\n" with code 5 becomes "Access is denied. (os error 5)".
std::string read_error_text(const IoError& error) {
    std::string message = error.message;
    while (!message.empty() &&
           (message.back() == '\r' || message.back() == '\n' || message.back() == ' ' || message.back() == '\t')) {
        message.pop_back();
    }
    // Line breaks inside the system's text would break the one-line rule.
    for (char& c : message) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return message + " (os error " + std::to_string(error.code) + ")";
}

std::string error_category_text(std::uint32_t code) {
    switch (code) {
        case 2:    // ERROR_FILE_NOT_FOUND
        case 3:    // ERROR_PATH_NOT_FOUND
        case 15:   // ERROR_INVALID_DRIVE
        case 161:  // ERROR_BAD_PATHNAME
            return "entity not found";
        case 5:   // ERROR_ACCESS_DENIED
        case 19:  // ERROR_WRITE_PROTECT
            return "permission denied";
        case 80:   // ERROR_FILE_EXISTS
        case 183:  // ERROR_ALREADY_EXISTS
            return "entity already exists";
        case 32:  // ERROR_SHARING_VIOLATION
        case 33:  // ERROR_LOCK_VIOLATION
            return "resource busy";
        case 39:   // ERROR_HANDLE_DISK_FULL
        case 112:  // ERROR_DISK_FULL
            return "no storage space";
        case 206:  // ERROR_FILENAME_EXCED_RANGE
            return "invalid filename";
        case 13:    // ERROR_INVALID_DATA
        case 1113:  // ERROR_NO_UNICODE_TRANSLATION
            return "invalid data";
        case 8:   // ERROR_NOT_ENOUGH_MEMORY
        case 14:  // ERROR_OUTOFMEMORY
            return "out of memory";
        default:
            return "other error";
    }
}

std::string could_not_read_message(std::string_view could_not_read, std::string_view path,
                                   std::string_view error_text) {
    std::string text(could_not_read);
    text += "\n\n";
    text += path;
    text += "\n";
    text += error_text;
    return text;
}
