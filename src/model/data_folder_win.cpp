#include "model/data_folder_win.h"

#include <shlobj.h>

#include "model/data_location.h"
#include "platform/known_folder_win.h"
#include "platform/utf_win.h"
#include "text/utf8_text.h"

namespace {

// Present unless the system says it is not there: a path that cannot be
// looked up must not be overwritten.
bool may_exist(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

CandidateFacts candidate_facts(const std::wstring& path) {
    CandidateFacts facts;
    facts.path = as_u16(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        facts.exists = true;
        facts.write_time =
            (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
        facts.backup_exists = exists(path + L".bak");
    }
    return facts;
}

std::optional<std::wstring> roaming_folder() { return known_folder_path(FOLDERID_RoamingAppData); }
}  // namespace

std::optional<DataPathError> create_folder_with_parents(const std::wstring& folder) {
    for (std::size_t i = 0; i <= folder.size(); ++i) {
        if (i != folder.size() && folder[i] != L'\\' && folder[i] != L'/') continue;
        const std::wstring prefix = folder.substr(0, i);
        // Skip the drive ("C:") and the empty pieces of "\\server\share".
        if (prefix.empty() || prefix.back() == L':' || prefix.back() == L'\\' || prefix.back() == L'/') continue;
        // An existing folder is fine; a parent that cannot be made shows in
        // the check below.
        CreateDirectoryW(prefix.c_str(), nullptr);
    }
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return DataPathError{GetLastError()};
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return DataPathError{ERROR_ALREADY_EXISTS};
    return std::nullopt;
}

std::optional<DataPathError> migrate_old_data(const std::wstring& data_path,
                                              const std::vector<std::wstring>& candidates) {
    const bool data_present = may_exist(data_path);
    const bool backup_present = !data_present && may_exist(data_path + L".bak");
    if (data_present || backup_present) return std::nullopt;
    std::vector<CandidateFacts> facts;
    for (const std::wstring& candidate : candidates) facts.push_back(candidate_facts(candidate));
    for (const CopyStep& step : plan_migration(as_u16(data_path), false, false, facts)) {
        if (!CopyFileW(as_wide(step.from).c_str(), as_wide(step.to).c_str(), FALSE)) {
            return DataPathError{GetLastError()};
        }
    }
    return std::nullopt;
}

namespace {
// The data path and its candidates, checked, with the old files brought over.
std::variant<std::wstring, DataPathError> settle_data_path(const DataLocation& location) {
    // The data path is kept as UTF-8; a path that is not valid UTF-16 would
    // come back as another file, so it is refused instead.
    if (!is_valid_utf16(location.data_path)) return DataPathError{ERROR_NO_UNICODE_TRANSLATION};
    std::vector<std::wstring> candidates;
    for (const std::u16string& candidate : location.candidates) candidates.push_back(as_wide(candidate));
    if (auto error = migrate_old_data(as_wide(location.data_path), candidates)) return *error;
    return as_wide(location.data_path);
}
}  // namespace

std::variant<std::wstring, DataPathError> choose_user_data_path(const std::wstring& exe_path) {
    const std::optional<std::wstring> roaming = roaming_folder();
    if (!roaming) return DataPathError{ERROR_PATH_NOT_FOUND};
    const DataLocation location = per_user_data_location(folder_of(as_u16(exe_path)), as_u16(*roaming));
    if (auto error = create_folder_with_parents(as_wide(location.folder_to_create))) return *error;
    return settle_data_path(location);
}

std::variant<std::wstring, DataPathError> choose_data_path(const std::wstring& exe_path) {
    const std::u16string exe_folder = folder_of(as_u16(exe_path));
    if (!exists(as_wide(join_path(exe_folder, u"portable.txt")))) return choose_user_data_path(exe_path);
    return settle_data_path(portable_data_location(exe_folder));
}
