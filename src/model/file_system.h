#pragma once
// The seam between saving/loading and the operating system's files. Paths are
// UTF-8 text; each backend converts them as its system needs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct IoError {
    bool missing = false;    // the system said the file does not exist
    std::uint32_t code = 0;  // the system's error code (errno or a Win32 code)
    std::string message;     // the system's text for that code
    // Another program holds the file open for the moment (a sync client, an
    // indexer or a virus scanner often does, just after it was written), so
    // the same call may succeed a little later.
    bool held = false;
    bool operator==(const IoError&) const = default;
};

// A file open for writing, made by FileSystem::create_file.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Writes a part of the bytes; returns how many were written (possibly fewer
    // than given), or the error.
    virtual std::variant<std::size_t, IoError> write_some(std::string_view bytes) = 0;
    virtual std::optional<IoError> flush() = 0;
    virtual std::optional<IoError> close() = 0;
};

enum class Existence { Exists, Absent, Unknown };

// What the system says of a file without reading it (its size, its
// last-write time, and which file of its volume it is), at no cost and
// without standing in a writer's way. known is false when even that could
// not be told; such facts never match any others.
struct FileFacts {
    bool known = false;
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t last_write = 0;  // in the system's own units
    // The file's number on its volume, 0 when not told. A file renamed into
    // place keeps its number, so another program's version put there has
    // another one even when its size and last-write time (which a volume
    // keeps only to its clock's tick) are the same as ours.
    std::uint64_t identity = 0;
    bool operator==(const FileFacts&) const = default;
};

// The same file as far as the facts tell: both known, and both missing or
// both present with the same size and last-write time, and the same number
// where both tell one.
inline bool same_file_facts(const FileFacts& a, const FileFacts& b) {
    if (!a.known || !b.known || a.present != b.present) return false;
    if (!a.present) return true;
    const bool same_number = a.identity == 0 || b.identity == 0 || a.identity == b.identity;
    return a.size == b.size && a.last_write == b.last_write && same_number;
}

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Creates the file for writing, replacing an earlier one.
    virtual std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) = 0;
    virtual std::variant<std::string, IoError> read_whole_file(const std::string& path) = 0;
    virtual Existence exists(const std::string& path) = 0;
    // The file's size and last-write time from the folder; unknown facts by
    // default, which make every caller read the file instead.
    virtual FileFacts file_facts(const std::string& path) {
        (void)path;
        return {};
    }
    // Copies over an existing target.
    virtual std::optional<IoError> copy_file(const std::string& from, const std::string& to) = 0;
    // Renames over an existing target.
    virtual std::optional<IoError> rename_file(const std::string& from, const std::string& to) = 0;
    // Renames to a name that must be free; fails rather than replace what is
    // there (setting a damaged file aside never destroys an earlier one). The
    // backends do this in one system call; this fallback only looks first.
    virtual std::optional<IoError> rename_to_new_name(const std::string& from, const std::string& to) {
        if (exists(to) == Existence::Exists) return IoError{false, 0, "the target already exists"};
        return rename_file(from, to);
    }
    // Copies to a name that must be free; fails rather than replace what is
    // there. This fallback only looks first.
    virtual std::optional<IoError> copy_to_new_name(const std::string& from, const std::string& to) {
        if (exists(to) == Existence::Exists) return IoError{false, 0, "the target already exists"};
        return copy_file(from, to);
    }
    // Removes the file. A back end that cannot says so: the file then stays.
    virtual std::optional<IoError> remove_file(const std::string& path) {
        (void)path;
        return IoError{false, 0, "removing files is not supported"};
    }
    // Puts the replacement in place of the replaced file, which becomes the
    // backup (over an earlier backup): what the backup then holds is exactly
    // the version this call replaced, even one another program put there a
    // moment before. On failure the replaced file is still in its place. This
    // fallback is two renames; the second refuses a data file put in place
    // between them, and the first is then undone when it can be.
    virtual std::optional<IoError> replace_file(const std::string& replacement, const std::string& replaced,
                                                const std::string& backup) {
        if (auto error = rename_file(replaced, backup)) return error;
        if (auto error = rename_to_new_name(replacement, replaced)) {
            (void)rename_to_new_name(backup, replaced);
            return error;
        }
        return std::nullopt;
    }
    // The process that writes through this file system: each writer's
    // temporary file carries it, so two programs never share one.
    virtual std::uint32_t process_id() { return 0; }
};
