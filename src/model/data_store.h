#pragma once
// Saving the whole data file through a temporary file and a backup, and loading
// it at start-up with recovery from the backup.
#include <optional>
#include <string>
#include <variant>

#include "model/data_file.h"
#include "model/file_system.h"

// Writes settings and store to data_path; true when every step succeeded
// (the caller keeps the result as the save-failed flag).
bool save_data(FileSystem& files, const std::string& data_path, const Settings& settings, const TaskStore& store);

enum class LoadMessage { None, BackupLoaded /* entry 58 */, NewListStarted /* entry 59 */ };

struct LoadedWithRecovery {
    Settings settings;
    TaskStore store;
    LoadMessage message = LoadMessage::None;
    bool first_start = false;  // no data file and no backup
};
struct CouldNotRead {
    IoError error;  // the data file's, the backup's or the rename's error
};
using RecoveryOutcome = std::variant<LoadedWithRecovery, CouldNotRead>;

RecoveryOutcome load_with_recovery(FileSystem& files, const std::string& data_path);

// The backend of this platform (POSIX natively, Win32 on Windows).
FileSystem& system_file_system();
