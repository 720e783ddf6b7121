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

// The settings as the file can hold them, which is what reading the written
// file gives back: values the reader clamps are clamped, values it would refuse
// (a period, hotkey, layout or theme out of range) become the defaults, and a
// language code or restore rectangle the reader would drop is dropped.
Settings sanitise_settings(const Settings& settings);

// The complete file text, check line included. The settings are written as
// sanitise_settings gives them, so the text always reads back.
std::string write_data_text(const Settings& settings, const TaskStore& store);

// The text with the FNV-1a hash of all its bytes, check line included, which
// the writer works out as it composes the text.
struct DataText {
    std::string text;
    std::uint64_t hash = 0;
};
DataText write_hashed_data_text(const Settings& settings, const TaskStore& store);

// True for the first line of a data file: this program's header or that of
// its earlier name, which reads the same way.
bool is_data_file_header(std::string_view line);

// The 64-bit FNV-1a hash used by the check line.
std::uint64_t fnv1a_64(std::string_view bytes);
// The same hash going on from the hash of the bytes before these.
std::uint64_t fnv1a_64(std::string_view bytes, std::uint64_t hash_before);

// Reads a file's bytes: loaded data, or why it is damaged.
std::variant<LoadedData, DataDamage> read_data_text(std::string_view bytes);

// As above; without verify_check_line (for resealing a file edited by hand)
// the check line is not checked. The check line is then the last line when it
// is "end" or starts with "end" and a TAB, whatever follows; a file whose last
// line is anything else has no check line and all of its lines are read (the
// last one also without a final LF). Every other rule still applies.
std::variant<LoadedData, DataDamage> read_data_text(std::string_view bytes, bool verify_check_line);

// read_data_file's four outcomes.
struct DataMissing {
    IoError error;
};
struct DataUnreadable {
    IoError error;
};
using DataFileOutcome = std::variant<LoadedData, DataMissing, DataUnreadable, DataDamage>;

DataFileOutcome read_data_file(FileSystem& files, const std::string& path);
