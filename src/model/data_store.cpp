#include "model/data_store.h"

#include <thread>
#include <utility>

namespace {

SaveFailure failed(SaveStep step, IoError error) { return SaveFailure{step, std::move(error)}; }

// Runs a step, and again after each of the waits while the file is held by
// another program; the last error when it never let go.
template <class Step>
std::optional<IoError> while_held(const SavePause& pause, Step step) {
    std::optional<IoError> error = step();
    for (const std::chrono::milliseconds wait : held_file_waits) {
        if (!error || !error->held) break;
        pause(wait);
        error = step();
    }
    return error;
}

}  // namespace

// A write that reports success but takes nothing would loop for ever, so it
// counts as a failure.
std::optional<IoError> write_all(OutputFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        auto result = file.write_some(bytes);
        if (auto* error = std::get_if<IoError>(&result)) return *error;
        const std::size_t written = std::get<std::size_t>(result);
        if (written == 0 || written > bytes.size()) return IoError{false, 0, "The system wrote no data."};
        bytes.remove_prefix(written);
    }
    return std::nullopt;
}

std::optional<IoError> write_whole_file(FileSystem& files, const std::string& path, std::string_view bytes) {
    auto created = files.create_file(path);
    if (auto* error = std::get_if<IoError>(&created)) return *error;
    OutputFile& file = *std::get<std::unique_ptr<OutputFile>>(created);
    if (auto error = write_all(file, bytes)) return error;
    if (auto error = file.flush()) return error;
    return file.close();
}

void sleep_for_a_while(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

std::optional<SaveFailure> save_data_file(FileSystem& files, const std::string& data_path, const Settings& settings,
                                          const TaskStore& store, const SavePause& pause) {
    return save_data_text(files, data_path, write_data_text(settings, store), pause);
}

std::string temporary_path(FileSystem& files, const std::string& data_path) {
    return data_path + "." + std::to_string(files.process_id()) + ".tmp";
}

std::optional<SaveFailure> save_data_text(FileSystem& files, const std::string& data_path, std::string_view text,
                                          const SavePause& pause) {
    return save_text_replacing(files, data_path, text, pause).failure;
}

SavedText save_text_replacing(FileSystem& files, const std::string& data_path, std::string_view text,
                              const SavePause& pause) {
    const std::string temporary = temporary_path(files, data_path);
    const std::string backup = data_path + ".bak";

    // A temporary file left by an earlier failed save of this process is
    // simply replaced.
    auto created = files.create_file(temporary);
    if (auto* error = std::get_if<IoError>(&created)) return {failed(SaveStep::CreateTemporary, *error)};
    std::unique_ptr<OutputFile> file = std::move(std::get<std::unique_ptr<OutputFile>>(created));

    // A full disk fails here, before the data file or the backup is touched.
    if (auto error = write_all(*file, text)) return {failed(SaveStep::Write, *error)};
    // Flushed before the rename, so the data file is only ever replaced by a
    // file that is complete on the disk.
    if (auto error = file->flush()) return {failed(SaveStep::Flush, *error)};
    if (auto error = file->close()) return {failed(SaveStep::Close, *error)};
    const FileFacts written = files.file_facts(temporary);

    // The backup keeps the version this save replaces. Not knowing whether the
    // data file exists ends the save: a plain rename could replace a data file
    // without keeping it.
    switch (files.exists(data_path)) {
        case Existence::Exists:
            // The data file cannot be replaced while another program has it open.
            if (auto error = while_held(pause, [&] { return files.replace_file(temporary, data_path, backup); })) {
                return {failed(SaveStep::Replace, *error)};
            }
            return {std::nullopt, true, written};
        case Existence::Absent:
            // A data file put in place meanwhile is never replaced unseen.
            if (auto error = while_held(pause, [&] { return files.rename_to_new_name(temporary, data_path); })) {
                return {failed(SaveStep::Rename, *error)};
            }
            return {std::nullopt, false, written};
        case Existence::Unknown:
            break;
    }
    return {failed(SaveStep::LookUpDataFile, IoError{false, 0, "Could not tell whether the data file exists."})};
}

bool save_data(FileSystem& files, const std::string& data_path, const Settings& settings, const TaskStore& store,
               const SavePause& pause) {
    return !save_data_file(files, data_path, settings, store, pause).has_value();
}

const char* save_step_name(SaveStep step) {
    switch (step) {
        case SaveStep::CreateTemporary:
            return "creating the temporary file";
        case SaveStep::Write:
            return "writing the temporary file";
        case SaveStep::Flush:
            return "flushing the temporary file";
        case SaveStep::Close:
            return "closing the temporary file";
        case SaveStep::LookUpDataFile:
            return "looking up the data file";
        case SaveStep::Replace:
            return "replacing the data file";
        case SaveStep::Rename:
            return "renaming the temporary file to the data file";
    }
    return "saving";
}

std::string set_aside_name(FileSystem& files, const std::string& data_path) {
    for (unsigned long long n = 1;; ++n) {
        std::string name = data_path + ".corrupt" + std::to_string(n);
        if (files.exists(name) != Existence::Exists) return name;
    }
}

RecoveryOutcome load_with_recovery(FileSystem& files, const std::string& data_path) {
    DataFileOutcome data = read_data_file(files, data_path);
    if (auto* loaded = std::get_if<LoadedData>(&data)) {
        return LoadedWithRecovery{std::move(loaded->settings), std::move(loaded->store), LoadMessage::None, false};
    }
    // A file that exists but cannot be read now (locked, no permission) is
    // never replaced by an empty list: start-up stops, nothing is touched.
    if (auto* unreadable = std::get_if<DataUnreadable>(&data)) return CouldNotRead{unreadable->error};
    const bool data_damaged = std::holds_alternative<DataDamage>(data);

    DataFileOutcome backup = read_data_file(files, data_path + ".bak");
    if (auto* unreadable = std::get_if<DataUnreadable>(&backup)) return CouldNotRead{unreadable->error};

    if (!data_damaged && std::holds_alternative<DataMissing>(backup)) {
        return LoadedWithRecovery{Settings{}, TaskStore{}, LoadMessage::None, true};
    }

    // A damaged data file is kept beside the data file, never overwritten:
    // the rename refuses a name that turns out to be taken after all.
    if (data_damaged) {
        if (auto error = files.rename_to_new_name(data_path, set_aside_name(files, data_path))) {
            return CouldNotRead{*error};
        }
    }

    if (auto* loaded = std::get_if<LoadedData>(&backup)) {
        return LoadedWithRecovery{std::move(loaded->settings), std::move(loaded->store), LoadMessage::BackupLoaded,
                                  false};
    }
    return LoadedWithRecovery{Settings{}, TaskStore{}, LoadMessage::NewListStarted, false};
}
