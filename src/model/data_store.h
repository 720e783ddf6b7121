#pragma once
// Saving the whole data file through a temporary file and a backup, and loading
// it at start-up with recovery from the backup.
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/data_file.h"
#include "model/file_system.h"

// The steps of a save, in order; the first that fails ends it.
enum class SaveStep { CreateTemporary, Write, Flush, Close, LookUpDataFile, Replace, Rename };

struct SaveFailure {
    SaveStep step;
    IoError error;
};

// Writes all the bytes to the file, repeating partial writes.
[[nodiscard]] std::optional<IoError> write_all(OutputFile& file, std::string_view bytes);

// Creates the file (or empties the one there), writes all the bytes, flushes
// and closes it: a rename after it never puts a partly written file in place.
[[nodiscard]] std::optional<IoError> write_whole_file(FileSystem& files, const std::string& path,
                                                      std::string_view bytes);

// Waits for a while; the save waits with it before it tries a held file again.
using SavePause = std::function<void(std::chrono::milliseconds)>;
// The thread sleeps.
void sleep_for_a_while(std::chrono::milliseconds period);

// The waits before each new try of the replacing or the rename when the
// file was held by another program (IoError::held): half a second in all,
// after which the save counts as failed.
inline constexpr std::array<std::chrono::milliseconds, 5> held_file_waits{
    std::chrono::milliseconds{20}, std::chrono::milliseconds{40}, std::chrono::milliseconds{80},
    std::chrono::milliseconds{160}, std::chrono::milliseconds{200}};

// The temporary file this process writes a save of data_path to first:
// data_path + "." + the process id + ".tmp", so that two writers (the program
// and tavolin-file) never write or rename each other's.
std::string temporary_path(FileSystem& files, const std::string& data_path);

// Writes settings and store to data_path through temporary_path, which then
// replaces the data file (when there is one) in one step that makes the
// replaced file data_path + ".bak". At every moment the data file is the
// previous complete file or the new one, and a failed save leaves the data
// file and the backup as they were. The replacing and the rename are tried
// again after each of held_file_waits while the file is held.
[[nodiscard]] std::optional<SaveFailure> save_data_file(FileSystem& files, const std::string& data_path,
                                                        const Settings& settings, const TaskStore& store,
                                                        const SavePause& pause = sleep_for_a_while);

// As save_data_file, for a text already made by write_data_text (the caller
// keeps it to recognise its own save on disk later).
[[nodiscard]] std::optional<SaveFailure> save_data_text(FileSystem& files, const std::string& data_path,
                                                        std::string_view text,
                                                        const SavePause& pause = sleep_for_a_while);

struct SavedText {
    std::optional<SaveFailure> failure;
    // The save replaced a data file, which the backup now holds: the caller
    // can tell whether it was the version it knew.
    bool replaced = false;
    // The folder's facts of the file written, taken from the temporary file
    // once closed, before anyone else could change it: a rename keeps them,
    // so they are the data file's own until another program changes it.
    FileFacts written{};
};
// As save_data_text, saying also whether a data file was replaced.
[[nodiscard]] SavedText save_text_replacing(FileSystem& files, const std::string& data_path, std::string_view text,
                                            const SavePause& pause = sleep_for_a_while);

// As save_data_file; true when every step succeeded (the caller keeps the
// result as the save-failed flag).
[[nodiscard]] bool save_data(FileSystem& files, const std::string& data_path, const Settings& settings,
                             const TaskStore& store, const SavePause& pause = sleep_for_a_while);

// What a failed step is called in messages ("creating the temporary file").
const char* save_step_name(SaveStep step);

// The warning start-up shows after loading, if any.
enum class LoadMessage { None, BackupLoaded, NewListStarted };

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

[[nodiscard]] RecoveryOutcome load_with_recovery(FileSystem& files, const std::string& data_path);

// The name a damaged data file is set aside under: data_path + ".corrupt" + n
// for the first n from 1 where nothing exists (a failed lookup counts as free).
std::string set_aside_name(FileSystem& files, const std::string& data_path);

// The backend of this platform (POSIX natively, Win32 on Windows).
FileSystem& system_file_system();
