#pragma once
// An in-memory FileSystem for tests: files are a map from path to bytes, every
// call is logged, and any call can be made to fail.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/file_system.h"

class MemoryFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;

    // Every call in order, as "create PATH", "write PATH", "flush PATH",
    // "close PATH", "read PATH", "exists PATH", "facts PATH", "copy FROM TO",
    // "rename FROM TO", "rename-new FROM TO", "copy-new FROM TO", "remove PATH" and
    // "replace REPLACEMENT REPLACED BACKUP".
    std::vector<std::string> calls;
    // The call with this 1-based number in `calls` fails.
    std::optional<std::size_t> fail_call;
    // Calls spelt as in `calls` that fail every time.
    std::set<std::string> failing;
    // The most a single write takes; smaller values force partial writes.
    std::size_t write_limit = std::numeric_limits<std::size_t>::max();
    // What a failing call reports (a failed lookup reports Unknown instead).
    IoError injected{false, 5, "Injected failure."};
    // Runs before each call is carried out, with the call as logged: another
    // program's change of the files at that moment.
    std::function<void(const std::string& call)> before_call;
    // What process_id answers: the temporary file's name carries it.
    std::uint32_t pid = 0;
    // Each touch of a file moves its last-write time on without a change of
    // its bytes (as copying it back, or a program that only touches it, does).
    std::map<std::string, std::uint64_t> touches;

    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) override {
        if (fails("create " + path)) return injected;
        files[path].clear();
        touches.erase(path);
        return std::make_unique<File>(*this, path);
    }

    std::variant<std::string, IoError> read_whole_file(const std::string& path) override {
        if (fails("read " + path)) return injected;
        auto found = files.find(path);
        if (found == files.end()) return missing_error();
        return found->second;
    }

    // The last-write time is a hash of the bytes, so that any change of a
    // file, also one a test makes in `files` directly, moves it on.
    FileFacts file_facts(const std::string& path) override {
        if (fails("facts " + path)) return {};
        auto found = files.find(path);
        if (found == files.end()) return {true, false, 0, 0};
        const auto touched = touches.find(path);
        const std::uint64_t moved_on = touched == touches.end() ? 0 : touched->second;
        return {true, true, found->second.size(), std::hash<std::string>{}(found->second) + moved_on};
    }

    Existence exists(const std::string& path) override {
        if (fails("exists " + path)) return Existence::Unknown;
        return files.count(path) ? Existence::Exists : Existence::Absent;
    }

    std::optional<IoError> copy_file(const std::string& from, const std::string& to) override {
        if (fails("copy " + from + " " + to)) return injected;
        auto found = files.find(from);
        if (found == files.end()) return missing_error();
        files[to] = found->second;
        touches.erase(to);
        return std::nullopt;
    }

    std::optional<IoError> remove_file(const std::string& path) override {
        if (fails("remove " + path)) return injected;
        if (files.erase(path) == 0) return missing_error();
        touches.erase(path);
        return std::nullopt;
    }

    std::optional<IoError> rename_file(const std::string& from, const std::string& to) override {
        if (fails("rename " + from + " " + to)) return injected;
        return move(from, to);
    }

    std::optional<IoError> rename_to_new_name(const std::string& from, const std::string& to) override {
        if (fails("rename-new " + from + " " + to)) return injected;
        if (files.count(to)) return IoError{false, 17, "File exists."};
        return move(from, to);
    }

    std::optional<IoError> copy_to_new_name(const std::string& from, const std::string& to) override {
        if (fails("copy-new " + from + " " + to)) return injected;
        if (files.count(to)) return IoError{false, 17, "File exists."};
        auto found = files.find(from);
        if (found == files.end()) return missing_error();
        files[to] = found->second;
        return std::nullopt;
    }

    // In one step, as the Win32 backend's: the replaced file becomes the backup.
    std::optional<IoError> replace_file(const std::string& replacement, const std::string& replaced,
                                        const std::string& backup) override {
        if (fails("replace " + replacement + " " + replaced + " " + backup)) return injected;
        if (!files.count(replacement) || !files.count(replaced)) return missing_error();
        files[backup] = std::move(files[replaced]);
        files[replaced] = std::move(files[replacement]);
        files.erase(replacement);
        move_touch(replaced, backup);
        move_touch(replacement, replaced);
        return std::nullopt;
    }

    std::uint32_t process_id() override { return pid; }

    static IoError missing_error() { return IoError{true, 2, "No such file."}; }

private:
    class File : public OutputFile {
    public:
        File(MemoryFileSystem& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
        std::variant<std::size_t, IoError> write_some(std::string_view bytes) override {
            if (owner_.fails("write " + path_)) return owner_.injected;
            if (closed_) return IoError{false, 9, "Bad file descriptor."};
            const std::size_t count = std::min(bytes.size(), owner_.write_limit);
            owner_.files[path_].append(bytes.substr(0, count));
            return count;
        }
        std::optional<IoError> flush() override {
            if (owner_.fails("flush " + path_)) return owner_.injected;
            return std::nullopt;
        }
        std::optional<IoError> close() override {
            if (owner_.fails("close " + path_)) return owner_.injected;
            closed_ = true;
            return std::nullopt;
        }

    private:
        MemoryFileSystem& owner_;
        std::string path_;
        bool closed_ = false;
    };

    bool fails(const std::string& call) {
        calls.push_back(call);
        if (before_call) before_call(call);
        return (fail_call && calls.size() == *fail_call) || failing.count(call) > 0;
    }

    std::optional<IoError> move(const std::string& from, const std::string& to) {
        auto found = files.find(from);
        if (found == files.end()) return missing_error();
        std::string bytes = std::move(found->second);
        files.erase(found);
        files[to] = std::move(bytes);
        move_touch(from, to);
        return std::nullopt;
    }

    // A touch belongs to the file, and goes with it to its new name.
    void move_touch(const std::string& from, const std::string& to) {
        const auto touched = touches.find(from);
        if (touched == touches.end()) {
            touches.erase(to);
            return;
        }
        const std::uint64_t moved_on = touched->second;
        touches.erase(touched);
        touches[to] = moved_on;
    }
};
