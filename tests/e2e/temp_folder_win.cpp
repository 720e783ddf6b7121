/*
 * Gives each test a folder of its own under the user's temp folder, removes it with its contents
 * afterwards, and reads and writes files byte for byte. Paths are kept as UTF-8 and widened for
 * the Windows calls. Failures show in return values or, for the folder, in a path that was never
 * set.
 */
#include "temp_folder_win.h"

#include <windows.h>

#include <atomic>
#include <string_view>

#include "platform/unique_handle_win.h"
#include "platform/utf_win.h"

namespace {

// Empties the folder from the inside out, because RemoveDirectoryW takes only an empty one. Errors
// are passed over, so a file still in use stays behind with its folders.
void remove_tree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring_view name = found.cFileName;
            // Without this the recursion would enter the same folder again or climb into its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring child = folder + L"\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                remove_tree(child);
            } else {
                // DeleteFileW refuses read-only files, so the attribute is cleared first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search keeps the folder in use, so it is closed before the removal.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    wchar_t base[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, base);
    // A length above MAX_PATH is the size needed, not text in the buffer.
    if (length == 0 || length > MAX_PATH) return;
    std::wstring folder(base, length);
    if (folder.back() == L'\\') folder.pop_back();
    folder += L"\\tavolin-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L"-" +
              std::to_wstring(GetTickCount64());
    // Also fails if the name exists, so a folder made by someone else is never taken over and
    // later deleted.
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return;
    path_ = to_utf8(folder);
}

TempFolder::~TempFolder() {
    if (made()) remove_tree(to_wide(path_));
}

std::string TempFolder::at(const std::string& name) const { return path_ + "\\" + name; }

std::string executable_folder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Keeps the last separator: C:\out\tests.exe gives C:\out\.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return to_utf8(folder);
}

bool write_file_bytes(const std::string& path, const std::string& bytes) {
    UniqueHandle file(CreateFileW(to_wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) return false;
    // A short write or a failed close counts as failure too.
    return written == bytes.size() && file.close();
}

// An empty file gives an empty string, one that cannot be opened nullopt.
std::optional<std::string> read_file_bytes(const std::string& path) {
    UniqueHandle file(CreateFileW(to_wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

// True for folders as well as files.
bool path_exists(const std::string& path) {
    return GetFileAttributesW(to_wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
