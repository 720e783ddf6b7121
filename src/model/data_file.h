#pragma once
// The data file's text: the writer and the reader with its check line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "model/file_system.h"
#include "model/settings.h"
#include "model/task_store.h"

struct LoadedData {
    Settings settings;
    TaskStore store;
};

// Why a file is damaged: the first rule it breaks and the line it is on
// (1-based; 0 when the rule concerns the whole file, such as the check line).
struct DataDamage {
    std::string reason;
    std::size_t line = 0;
};

// The complete file text, check line included.
std::string write_data_text(const Settings& settings, const TaskStore& store);

// The 64-bit FNV-1a hash used by the check line.
std::uint64_t fnv1a_64(std::string_view bytes);

// Reads a file's bytes: loaded data, or why it is damaged.
std::variant<LoadedData, DataDamage> read_data_text(std::string_view bytes);

// read_data_file's four outcomes.
struct DataMissing {
    IoError error;
};
struct DataUnreadable {
    IoError error;
};
using DataFileOutcome = std::variant<LoadedData, DataMissing, DataUnreadable, DataDamage>;

DataFileOutcome read_data_file(FileSystem& files, const std::string& path);
