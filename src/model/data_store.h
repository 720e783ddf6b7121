#pragma once
// Saving the whole data file through a temporary file and a backup, and loading
// it at start-up with recovery from the backup.
#include <optional>
#include <string>
#include <variant>

#include "model/data_file.h"
#include "model/file_system.h"

// The steps of a save, in order; the first that fails ends it.
enum class SaveStep { CreateTemporary, Write, Flush, Close, LookUpDataFile, CopyToBackup, Rename };

struct SaveFailure {
    SaveStep step;
    IoError error;
};

// Writes settings and store to data_path through data_path + ".tmp", after
// copying the data file (when there is one) over data_path + ".bak". At every
// moment the data file is the previous complete file or the new one.
std::optional<SaveFailure> save_data_file(FileSystem& files, const std::string& data_path, const Settings& settings,
                                          const TaskStore& store);

// As save_data_file; true when every step succeeded (the caller keeps the
// result as the save-failed flag).
bool save_data(FileSystem& files, const std::string& data_path, const Settings& settings, const TaskStore& store);

// What a failed step is called in messages ("creating the temporary file").
const char* save_step_name(SaveStep step);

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

// The name a damaged data file is set aside under: data_path + ".corrupt" + n
// for the first n from 1 where nothing exists (a failed lookup counts as free).
std::string set_aside_name(FileSystem& files, const std::string& data_path);

// The backend of this platform (POSIX natively, Win32 on Windows).
FileSystem& system_file_system();
