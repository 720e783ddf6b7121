#pragma once
// Helpers for the end-to-end tests: a private copy of Tavolin.exe in a fresh
// folder, starting and ending it, finding its windows, reading and answering
// its message boxes, and reading files back.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/unique_handle_win.h"
#include "platform/utf_win.h"

namespace e2e {

using namespace std::chrono_literals;

// UTF-8 and UTF-16 as the program converts them.
inline std::wstring widen(std::string_view utf8) { return to_wide(utf8); }
inline std::string narrow(std::wstring_view wide) { return to_utf8(wide); }

// The folder of the running test executable, where Tavolin.exe is built.
std::wstring bin_folder();

// Removes the folder with everything in it; what cannot be removed stays.
void remove_tree(const std::wstring& folder);

// A fresh folder under the temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& path() const { return path_; }
    std::wstring file(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }

private:
    std::wstring path_;
};

// Tavolin.exe copied into a fresh folder, by default with portable.txt beside
// it so that its data file is its own.
struct PortableCopy {
    TempFolder folder;
    std::wstring exe;
    std::wstring data_path() const { return folder.file(L"Tavolin-data.txt"); }
};
// exe_name: the copy's file name (a name with "setup" in it selects setup mode).
std::unique_ptr<PortableCopy> make_portable_copy(std::wstring_view exe_name = L"Tavolin.exe", bool portable = true);

// One started process; ended (terminated) at destruction if still running.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // arguments: the text after the quoted program path, may be empty.
    bool start(const std::wstring& exe, const std::wstring& arguments = L"");
    DWORD id() const { return id_; }
    HANDLE handle() const { return process_.get(); }
    bool running() const;
    // The exit code, or nothing when it still runs after the timeout.
    std::optional<DWORD> wait_exit(std::chrono::milliseconds timeout = 10s);
    void terminate();

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// How many times the program's state was asked for while it was lent out
// (each a message left undone), read from its control window; nothing when
// the program was built without the count or does not answer.
std::optional<std::uint64_t> refused_loans(DWORD process_id);

// Waits up to the timeout for the condition, checking every 50 ms.
bool within(std::chrono::milliseconds timeout, const std::function<bool()>& condition);

// The top-level windows of a process with the given class (all, hidden too).
std::vector<HWND> top_level_windows(DWORD process_id, const wchar_t* window_class);
// The shown ones of them, and the first shown one (null when none is).
std::vector<HWND> visible_windows(DWORD process_id, const wchar_t* window_class);
HWND visible_window(DWORD process_id, const wchar_t* window_class);
// Waits until the process has a top-level window of the class; null on timeout.
HWND wait_for_window(DWORD process_id, const wchar_t* window_class, std::chrono::milliseconds timeout = 10s);
// Waits until the window is shown with its first image (wider than a sliver);
// false on timeout.
bool wait_until_shown(HWND window, std::chrono::milliseconds timeout = 5s);

struct MessageBoxSeen {
    HWND dialog = nullptr;
    std::wstring caption;
    std::wstring text;
};
// Waits for a visible message box (a "#32770" dialog) of the process and reads
// its caption and its message text.
std::optional<MessageBoxSeen> wait_for_message_box(DWORD process_id, std::chrono::milliseconds timeout = 10s);
// Presses the first visible button of the dialog (Wine keeps hidden spare ones).
bool press_visible_button(HWND dialog);
// Presses the visible button with the dialog id (IDYES, IDNO, ...); false
// when the dialog shows none.
bool press_button(HWND dialog, int id);
// Waits until the process shows no message box for a while; true when none came.
bool no_message_box_within(DWORD process_id, std::chrono::milliseconds period);

// Posts WM_CLOSE to the window.
bool post_close(HWND window);

bool file_exists(const std::wstring& path);
std::optional<std::string> read_file(const std::wstring& path);
bool write_file(const std::wstring& path, std::string_view bytes);
// The names in a folder (files and folders, without "." and "..").
std::vector<std::wstring> folder_entries(const std::wstring& folder);

// Another program's hold on a file, as a sync client, an indexer or a virus
// scanner takes one just after the file was written: a thread of its own
// opens the file with the given sharing (0 keeps every other opener out;
// FILE_SHARE_READ lets readers in, but the file cannot be replaced) and
// closes it after the period. The hold has begun when the constructor returns.
class HeldFile {
public:
    HeldFile(const std::wstring& path, DWORD share, std::chrono::milliseconds period);
    // Waits for the hold to end.
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // False when the file could not be opened (the error is in open_error).
    bool held() const { return open_error_ == ERROR_SUCCESS; }
    DWORD open_error() const { return open_error_; }

private:
    std::promise<DWORD> opened_;
    std::thread thread_;
    DWORD open_error_ = ERROR_SUCCESS;
};

}  // namespace e2e
