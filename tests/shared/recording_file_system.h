/*
 * Wraps another file system and writes down each operation before forwarding it, so an attempt
 * that fails is in the log as well. Results come back from the inner object unchanged, except that
 * a created file is wrapped in a File. That wrapper reports to the same list, which therefore
 * shows writes, flushes and closes in order among the other calls.
 */
#pragma once
// A FileSystem that passes every call on to another one and logs it, spelt as
// "create PATH", "write PATH", "flush PATH", "close PATH", "read PATH",
// "exists PATH", "copy FROM TO", "rename FROM TO", "rename-new FROM TO", "copy-new FROM TO", "remove PATH" and
// "replace REPLACEMENT REPLACED BACKUP".
// It lets a test see which files a real back-end was asked about.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/file_system.h"

class RecordingFileSystem : public FileSystem {
public:
    // The inner file system is borrowed, not owned, and must outlive this object.
    explicit RecordingFileSystem(FileSystem& inner) : inner_(inner) {}

    // Grows in call order and is never emptied here. No lock guards it, so calls must not come
    // from several threads at once.
    std::vector<std::string> calls;

    // Matches a whole entry, not a part: "read a.txt" is not found in "read a.txt.bak".
    bool called(const std::string& call) const {
        for (const std::string& logged : calls)
            if (logged == call) return true;
        return false;
    }

    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) override {
        calls.push_back("create " + path);
        auto created = inner_.create_file(path);
        // A refused creation leaves just its "create" entry, as there is no file to wrap.
        if (auto* error = std::get_if<IoError>(&created)) return std::move(*error);
        return std::make_unique<File>(*this, path, std::move(std::get<std::unique_ptr<OutputFile>>(created)));
    }
    std::variant<std::string, IoError> read_whole_file(const std::string& path) override {
        calls.push_back("read " + path);
        return inner_.read_whole_file(path);
    }
    Existence exists(const std::string& path) override {
        calls.push_back("exists " + path);
        return inner_.exists(path);
    }
    // Paths are joined by a bare space, so copying "a b" to "c" and "a" to "b c" both log "copy a
    // b c".
    std::optional<IoError> copy_file(const std::string& from, const std::string& to) override {
        calls.push_back("copy " + from + " " + to);
        return inner_.copy_file(from, to);
    }
    std::optional<IoError> remove_file(const std::string& path) override {
        calls.push_back("remove " + path);
        return inner_.remove_file(path);
    }
    std::optional<IoError> rename_file(const std::string& from, const std::string& to) override {
        calls.push_back("rename " + from + " " + to);
        return inner_.rename_file(from, to);
    }
    std::optional<IoError> rename_to_new_name(const std::string& from, const std::string& to) override {
        calls.push_back("rename-new " + from + " " + to);
        return inner_.rename_to_new_name(from, to);
    }
    std::optional<IoError> copy_to_new_name(const std::string& from, const std::string& to) override {
        calls.push_back("copy-new " + from + " " + to);
        return inner_.copy_to_new_name(from, to);
    }
    std::optional<IoError> replace_file(const std::string& replacement, const std::string& replaced,
                                        const std::string& backup) override {
        calls.push_back("replace " + replacement + " " + replaced + " " + backup);
        return inner_.replace_file(replacement, replaced, backup);
    }
    // Passed on without an entry, so asking for the id does not disturb an expected list of calls.
    std::uint32_t process_id() override { return inner_.process_id(); }

private:
    // Owns the real file but only refers to the recorder, which must therefore outlive every file
    // it created. Destroying a File without calling close adds no "close" entry.
    class File : public OutputFile {
    public:
        File(RecordingFileSystem& owner, std::string path, std::unique_ptr<OutputFile> inner)
            : owner_(owner), path_(std::move(path)), inner_(std::move(inner)) {}
        // One entry per call, whatever number of bytes is taken: a text written in three pieces
        // logs three "write" lines.
        std::variant<std::size_t, IoError> write_some(std::string_view bytes) override {
            owner_.calls.push_back("write " + path_);
            return inner_->write_some(bytes);
        }
        std::optional<IoError> flush() override {
            owner_.calls.push_back("flush " + path_);
            return inner_->flush();
        }
        std::optional<IoError> close() override {
            owner_.calls.push_back("close " + path_);
            return inner_->close();
        }

    private:
        RecordingFileSystem& owner_;
        // The path given at creation; entries keep using it even if the file is renamed meanwhile.
        std::string path_;
        std::unique_ptr<OutputFile> inner_;
    };

    FileSystem& inner_;
};
