// The POSIX backend of the file seam: the native tests and the file tool use it.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/data_store.h"
#include "model/file_system.h"

namespace {

IoError io_error(int code) {
    return IoError{code == ENOENT || code == ENOTDIR, static_cast<std::uint32_t>(code), std::strerror(code)};
}
IoError last_io_error() { return io_error(errno); }

// Closes a descriptor on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Linux releases the descriptor even when close reports EINTR, so that
    // case is not an error and is never retried.
    std::optional<IoError> close() {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return last_io_error();
        return std::nullopt;
    }

private:
    int fd_;
};

int open_for_writing(const std::string& path) {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int open_for_reading(const std::string& path) {
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A write interrupted by a signal before it wrote anything is repeated here, so
// callers see only progress or a real error.
std::variant<std::size_t, IoError> write_once(int fd, std::string_view bytes) {
    for (;;) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) return static_cast<std::size_t>(written);
        if (errno != EINTR) return last_io_error();
    }
}

class PosixOutputFile final : public OutputFile {
public:
    explicit PosixOutputFile(int fd) : file_(fd) {}
    std::variant<std::size_t, IoError> write_some(std::string_view bytes) override {
        return write_once(file_.get(), bytes);
    }
    std::optional<IoError> flush() override {
        if (::fsync(file_.get()) != 0) return last_io_error();
        return std::nullopt;
    }
    std::optional<IoError> close() override { return file_.close(); }

private:
    Descriptor file_;
};

class PosixFileSystem final : public FileSystem {
public:
    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) override {
        const int fd = open_for_writing(path);
        if (fd < 0) return last_io_error();
        return std::make_unique<PosixOutputFile>(fd);
    }

    std::variant<std::string, IoError> read_whole_file(const std::string& path) override {
        Descriptor file(open_for_reading(path));
        if (!file.valid()) return last_io_error();
        std::string bytes;
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t read = ::read(file.get(), buffer, sizeof buffer);
            if (read < 0) {
                if (errno == EINTR) continue;
                return last_io_error();  // EISDIR for a folder
            }
            if (read == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(read));
        }
        return bytes;
    }

    Existence exists(const std::string& path) override {
        // lstat: a name taken by a dangling link is taken all the same.
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) return Existence::Exists;
        return errno == ENOENT || errno == ENOTDIR ? Existence::Absent : Existence::Unknown;
    }

    FileFacts file_facts(const std::string& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return {errno == ENOENT || errno == ENOTDIR, false, 0, 0};
        const auto nanoseconds = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                                 static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
        return {true, true, static_cast<std::uint64_t>(info.st_size), nanoseconds,
                static_cast<std::uint64_t>(info.st_ino)};
    }

    std::optional<IoError> copy_file(const std::string& from, const std::string& to) override {
        Descriptor source(open_for_reading(from));
        if (!source.valid()) return last_io_error();
        Descriptor target(open_for_writing(to));
        if (!target.valid()) return last_io_error();
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t read = ::read(source.get(), buffer, sizeof buffer);
            if (read < 0) {
                if (errno == EINTR) continue;
                return last_io_error();
            }
            if (read == 0) break;
            std::string_view rest(buffer, static_cast<std::size_t>(read));
            while (!rest.empty()) {
                auto written = write_once(target.get(), rest);
                if (auto* error = std::get_if<IoError>(&written)) return *error;
                const std::size_t count = std::get<std::size_t>(written);
                if (count == 0) return io_error(EIO);
                rest.remove_prefix(count);
            }
        }
        // The backup must be on the disk before the data file is replaced.
        if (::fsync(target.get()) != 0) return last_io_error();
        return target.close();
    }

    std::optional<IoError> remove_file(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) return last_io_error();
        return std::nullopt;
    }

    std::optional<IoError> rename_file(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) return last_io_error();
        return std::nullopt;
    }

    std::optional<IoError> rename_to_new_name(const std::string& from, const std::string& to) override {
#if defined(RENAME_NOREPLACE)
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
        if (errno != EINVAL && errno != ENOSYS) return last_io_error();
#endif
        // Where the file system cannot rename without replacing: a hard link
        // fails with EEXIST when the name is taken, and only then is the old
        // name removed. Both names are in one folder, so on one file system.
        if (::link(from.c_str(), to.c_str()) != 0) return last_io_error();
        if (::unlink(from.c_str()) != 0) {
            const IoError error = last_io_error();
            ::unlink(to.c_str());
            return error;
        }
        return std::nullopt;
    }

    std::uint32_t process_id() override { return static_cast<std::uint32_t>(::getpid()); }
};

}  // namespace

FileSystem& system_file_system() {
    static PosixFileSystem files;
    return files;
}

#endif
