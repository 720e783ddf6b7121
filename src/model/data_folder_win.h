#pragma once
// The data folder (portable or per user) and the one-time copy of files of
// the previous product name.
#include <windows.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct DataPathError {
    DWORD code = 0;  // the system's error code
};

// The data file's path; the per-user folder is created with its parents and
// old files are brought over.
[[nodiscard]] std::variant<std::wstring, DataPathError> choose_data_path(const std::wstring& exe_path);

// The per-user data file's path, as for a start that is not portable: the
// roaming "Tavolin" folder is created and old files (beside the executable or
// under the previous name) are brought over. Setup prepares the folder so.
[[nodiscard]] std::variant<std::wstring, DataPathError> choose_user_data_path(const std::wstring& exe_path);

// Creates the folder and every missing parent; an existing folder is no error,
// a file of that name is.
[[nodiscard]] std::optional<DataPathError> create_folder_with_parents(const std::wstring& folder);

// Copies the newest old file (and its backup) to the data path unless the
// data file or its backup is already there. Never moves or overwrites the
// data file.
[[nodiscard]] std::optional<DataPathError> migrate_old_data(const std::wstring& data_path,
                                                            const std::vector<std::wstring>& candidates);
