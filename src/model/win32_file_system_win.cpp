// The Win32 backend of the file seam: what the product saves and loads through.
#include <windows.h>

#include <algorithm>

#include "model/data_store.h"
#include "model/file_system.h"
#include "platform/system_error_win.h"
#include "platform/unique_handle_win.h"
#include "platform/utf_win.h"

namespace {

bool is_missing_error(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return true;
        default:
            return false;
    }
}

IoError io_error(DWORD code) { return IoError{is_missing_error(code), code, system_error_text(code)}; }
IoError last_io_error() { return io_error(GetLastError()); }

// Another program has the file open in a way that keeps this call out.
bool is_sharing_error(DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }

// Copying reads the source and writes the target; a holder of either that
// does not share them refuses the copy with a sharing or lock violation.
IoError copy_error(DWORD code) {
    IoError error = io_error(code);
    error.held = is_sharing_error(code);
    return error;
}

// Renaming over a file that another program has open is refused with "access
// denied" (the system does not replace an open file), or with a sharing
// violation when the holder keeps the renamed file itself.
IoError rename_error(DWORD code) {
    IoError error = io_error(code);
    error.held = is_sharing_error(code) || code == ERROR_ACCESS_DENIED;
    return error;
}

// Data, temporary and backup files are opened with full sharing: no lock is
// taken on them, so a reader elsewhere never makes a save fail.
constexpr DWORD full_sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Win32OutputFile final : public OutputFile {
public:
    explicit Win32OutputFile(UniqueHandle file) : file_(std::move(file)) {}

    std::variant<std::size_t, IoError> write_some(std::string_view bytes) override {
        // WriteFile takes a 32-bit count; a larger text is written in parts.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file_.get(), bytes.data(), count, &written, nullptr)) return last_io_error();
        return static_cast<std::size_t>(written);
    }
    std::optional<IoError> flush() override {
        if (!FlushFileBuffers(file_.get())) return last_io_error();
        return std::nullopt;
    }
    std::optional<IoError> close() override {
        if (!file_.close()) return last_io_error();
        return std::nullopt;
    }

private:
    UniqueHandle file_;
};

class Win32FileSystem final : public FileSystem {
public:
    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) override {
        UniqueHandle file(CreateFileW(to_wide(path).c_str(), GENERIC_WRITE, full_sharing, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return last_io_error();
        return std::make_unique<Win32OutputFile>(std::move(file));
    }

    std::variant<std::string, IoError> read_whole_file(const std::string& path) override {
        UniqueHandle file(CreateFileW(to_wide(path).c_str(), GENERIC_READ, full_sharing, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return last_io_error();
        std::string bytes;
        LARGE_INTEGER size{};
        if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
            bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        // Read until the end rather than trusting the size: the file may grow.
        char buffer[64 * 1024];
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return last_io_error();
            if (read == 0) break;
            bytes.append(buffer, read);
        }
        return bytes;
    }

    Existence exists(const std::string& path) override {
        if (GetFileAttributesW(to_wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return Existence::Exists;
        return is_missing_error(GetLastError()) ? Existence::Absent : Existence::Unknown;
    }

    FileFacts file_facts(const std::string& path) override {
        // A handle that reads only the attributes is let in past any writer's
        // sharing, and stands in no one's way.
        UniqueHandle file(CreateFileW(to_wide(path).c_str(), FILE_READ_ATTRIBUTES, full_sharing, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!file) return {is_missing_error(GetLastError()), false, 0, 0, 0};
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(file.get(), &info)) return {};
        const auto join = [](DWORD high, DWORD low) {
            return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
        };
        return {true, true, join(info.nFileSizeHigh, info.nFileSizeLow),
                join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime),
                join(info.nFileIndexHigh, info.nFileIndexLow)};
    }

    std::optional<IoError> copy_file(const std::string& from, const std::string& to) override {
        // No COPY_FILE_FAIL_IF_EXISTS: the backup is overwritten.
        if (!CopyFileExW(to_wide(from).c_str(), to_wide(to).c_str(), nullptr, nullptr, nullptr, 0)) {
            return copy_error(GetLastError());
        }
        return std::nullopt;
    }

    std::optional<IoError> remove_file(const std::string& path) override {
        if (!DeleteFileW(to_wide(path).c_str())) return rename_error(GetLastError());
        return std::nullopt;
    }

    std::optional<IoError> rename_file(const std::string& from, const std::string& to) override {
        if (!MoveFileExW(to_wide(from).c_str(), to_wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return rename_error(GetLastError());
        }
        return std::nullopt;
    }

    std::optional<IoError> rename_to_new_name(const std::string& from, const std::string& to) override {
        // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target.
        if (!MoveFileExW(to_wide(from).c_str(), to_wide(to).c_str(), 0)) return rename_error(GetLastError());
        return std::nullopt;
    }

    std::optional<IoError> copy_to_new_name(const std::string& from, const std::string& to) override {
        if (!CopyFileExW(to_wide(from).c_str(), to_wide(to).c_str(), nullptr, nullptr, nullptr,
                         COPY_FILE_FAIL_IF_EXISTS)) {
            return copy_error(GetLastError());
        }
        return std::nullopt;
    }

    // The data file is never missing: a second name (a hard link) is made
    // for the file in place, our file is renamed over the data file in one
    // call, and the second name then becomes the backup, so the backup holds
    // the version replaced. While the second name is made and checked, the
    // file in place is held without sharing its deletion, so no other
    // program can rename a version over it then: theirs waits until just
    // before ours is renamed, and is then either the file ours replaces
    // (found in the backup) or lands after ours. Where the volume has no
    // hard links, ReplaceFileW does the same with two moves of its own.
    std::optional<IoError> replace_file(const std::string& replacement, const std::string& replaced,
                                        const std::string& backup) override {
        const std::wstring replaced_name = to_wide(replaced);
        const std::wstring replacement_name = to_wide(replacement);
        const std::wstring backup_name = to_wide(backup);
        const std::wstring link_name = replacement_name + L".old";
        DeleteFileW(link_name.c_str());  // left by a save of ours that was cut short
        {
            // Read access, so that the share mode counts against others.
            const UniqueHandle in_place(CreateFileW(replaced_name.c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                    FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!in_place.valid()) return rename_error(GetLastError());
            if (!CreateHardLinkW(link_name.c_str(), replaced_name.c_str(), nullptr)) {
                const DWORD link_code = GetLastError();
                if (is_missing_error(link_code) || is_sharing_error(link_code)) return rename_error(link_code);
                return replace_without_link(replacement_name, replaced_name, backup_name);
            }
            // A version put in place before the file was held is not the
            // file the second name names: this try ends before it is
            // replaced, held, and the next try keeps that version as the
            // backup.
            if (!same_file(link_name, in_place.get())) {
                DeleteFileW(link_name.c_str());
                return IoError{false, ERROR_SHARING_VIOLATION, "The data file changed during the save.", true};
            }
        }
        if (!MoveFileExW(replacement_name.c_str(), replaced_name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            const IoError error = rename_error(GetLastError());
            DeleteFileW(link_name.c_str());
            return error;
        }
        if (!MoveFileExW(link_name.c_str(), backup_name.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return rename_error(GetLastError());
        }
        return std::nullopt;
    }

    std::uint32_t process_id() override { return GetCurrentProcessId(); }

private:
    // The name leads to the file of the handle (the same volume and file index).
    static bool same_file(const std::wstring& name, HANDLE file) {
        BY_HANDLE_FILE_INFORMATION a{}, b{};
        const UniqueHandle named(CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, full_sharing, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!named.valid()) return false;
        if (!GetFileInformationByHandle(named.get(), &a) || !GetFileInformationByHandle(file, &b)) return false;
        return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
               a.nFileIndexLow == b.nFileIndexLow;
    }

    static std::optional<IoError> replace_without_link(const std::wstring& replacement, const std::wstring& replaced,
                                                       const std::wstring& backup) {
        if (ReplaceFileW(replaced.c_str(), replacement.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr)) {
            return std::nullopt;
        }
        const DWORD code = GetLastError();
        // The replaced file went to the backup name, the replacement stayed:
        // the data file is put back where it was.
        if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(backup.c_str(), replaced.c_str(), 0);
        IoError error = rename_error(code);
        // The replaced file could not be opened or moved: a holder has it.
        if (code == ERROR_UNABLE_TO_REMOVE_REPLACED || code == ERROR_UNABLE_TO_MOVE_REPLACEMENT) error.held = true;
        return error;
    }
};

}  // namespace

FileSystem& system_file_system() {
    static Win32FileSystem files;
    return files;
}
