/*
 * Drives Tavolin.exe from outside, as a separate process, through Win32 calls alone. A test copies
 * the program into a temporary folder, starts it from there and then finds its windows by process
 * id and class name. Nothing signals the test when the program has reacted, so the waiting helpers
 * look again and again until a result appears or the time is up. Answers to dialogs are posted as
 * messages, and results are read back from the files the program leaves. Processes, folders and
 * handles are released by destructors, so a process has to end before the folder it runs from is
 * removed.
 */
#include "e2e_support.h"

#include <cstdio>
#include <thread>

#include "app/control_window_win.h"
#include "platform/unique_owner_win.h"

namespace e2e {

// The result has no trailing separator: C:\out\tests.exe gives C:\out, so callers add their own
// backslash.
std::wstring bin_folder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    path.resize(path.find_last_of(L"\\/"));
    return path;
}

// Works depth first, since RemoveDirectoryW removes only an empty folder. One entry that stays
// therefore keeps its parent folders too.
void remove_tree(const std::wstring& folder) {
    for (const std::wstring& name : folder_entries(folder)) {
        const std::wstring path = folder + L"\\" + name;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            remove_tree(path);
        } else {
            // DeleteFileW refuses a read-only file, so the attributes are reset first.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }
    RemoveDirectoryW(folder.c_str());
}

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, base);
    std::wstring root(base, length);
    // GetTempPathW ends its path with a backslash; it goes here because the name below brings its
    // own.
    if (!root.empty() && root.back() == L'\\') root.pop_back();
    static unsigned counter = 0;
    for (;;) {
        // The process id keeps test programs running side by side apart, and the counter separates
        // the folders of one run. A folder left behind by an earlier process with the same id only
        // moves the counter on to the next number.
        path_ = root + L"\\tavolin-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

// Windows does not delete the exe of a running process, so a Process started from this folder must
// be destroyed or terminated first.
TempFolder::~TempFolder() { remove_tree(path_); }

// TempFolder can be neither copied nor moved, so the whole copy lives on the heap and only its
// pointer is handed over.
std::unique_ptr<PortableCopy> make_portable_copy(std::wstring_view exe_name, bool portable) {
    auto copy = std::make_unique<PortableCopy>();
    copy->exe = copy->folder.file(exe_name);
    CopyFileW((bin_folder() + L"\\Tavolin.exe").c_str(), copy->exe.c_str(), FALSE);
    if (portable) write_file(copy->folder.file(L"portable.txt"), "");
    return copy;
}

bool Process::start(const std::wstring& exe, const std::wstring& arguments) {
    // The quotes keep a path with spaces together as the program's first argument. The string
    // stays modifiable because CreateProcessW may write into the command line it is given.
    std::wstring command = L"\"" + exe + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/"));
    // Under Wine on a loaded machine a start is now and then refused at once
    // (the new process could not be set up); a second or third try starts it.
    // The error of each refusal is printed, so that one that stays is seen.
    bool started = false;
    for (int attempt = 1; attempt <= 3 && !started; ++attempt) {
        started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                 &startup, &info) != FALSE;
        if (!started)
            std::fprintf(stderr, "start %d of %ls refused: error %lu\n", attempt, exe.c_str(), GetLastError());
    }
    if (!started) return false;
    // Only the process handle is kept; the handle of its main thread is closed on return.
    const UniqueHandle thread(info.hThread);
    process_.reset(info.hProcess);
    id_ = info.dwProcessId;
    return true;
}

Process::~Process() { terminate(); }

// A wait of zero only looks at the state. Asking for the exit code instead could mislead, as a
// process may itself exit with the value of STILL_ACTIVE.
bool Process::running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

// Nothing is returned as well when no process was ever started. A timeout leaves the process
// running.
std::optional<DWORD> Process::wait_exit(std::chrono::milliseconds timeout) {
    if (!process_) return std::nullopt;
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_.get(), &code)) return std::nullopt;
    return code;
}

// TerminateProcess returns before the process is gone, so the wait gives it up to 5 s to let go of
// its files. The handle is kept, so wait_exit can still read the code afterwards, 99 if it was
// ended here.
void Process::terminate() {
    if (running()) {
        TerminateProcess(process_.get(), 99);
        WaitForSingleObject(process_.get(), 5000);
    }
}

std::optional<std::uint64_t> refused_loans(DWORD process_id) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    // Windows gives the same number to every program that registers the same name, which is how
    // test and program agree on the message.
    const UINT message = RegisterWindowMessageW(refused_loans_message_name);
    const std::vector<HWND> controls = top_level_windows(process_id, control_window_class);
    if (message == 0 || controls.empty()) return std::nullopt;
    DWORD_PTR answer = 0;
    // The answer is the count plus one, so that zero can mean an unanswered message: 1 stands for
    // no refusals, 4 for three.
    if (!SendMessageTimeoutW(controls.front(), message, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) || answer == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(answer - 1);
#else
    (void)process_id;
    return std::nullopt;
#endif
}

namespace {
struct WindowSearch {
    DWORD process_id;
    const wchar_t* window_class;
    std::vector<HWND> found;
};

// Returns TRUE for windows that don't match too, since FALSE would end the enumeration.
BOOL CALLBACK collect_window(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process_id) return TRUE;
    wchar_t name[256];
    if (GetClassNameW(window, name, 256) && lstrcmpW(name, search->window_class) == 0) search->found.push_back(window);
    return TRUE;
}

// The probe may return anything that tests as true or false: a handle, a bool or an optional. It
// runs before the clock is checked, so even a zero timeout probes once, and on timeout the caller
// gets the last empty result.
template <class Probe>
auto poll_until(std::chrono::milliseconds timeout, Probe probe) -> decltype(probe()) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto result = probe();
        if (result || std::chrono::steady_clock::now() >= end) return result;
        std::this_thread::sleep_for(20ms);
    }
}

std::wstring window_text(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The length asked for beforehand can be larger than the real one, so the text is cut to what
    // was copied, which also drops the terminator.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

// Each search goes on after the child found last. Only direct children are seen.
std::vector<HWND> children_of_class(HWND parent, const wchar_t* window_class) {
    std::vector<HWND> children;
    for (HWND child = FindWindowExW(parent, nullptr, window_class, nullptr); child;
         child = FindWindowExW(parent, child, window_class, nullptr)) {
        children.push_back(child);
    }
    return children;
}
}  // namespace

std::vector<HWND> top_level_windows(DWORD process_id, const wchar_t* window_class) {
    WindowSearch search{process_id, window_class, {}};
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> visible_windows(DWORD process_id, const wchar_t* window_class) {
    std::vector<HWND> shown;
    for (HWND window : top_level_windows(process_id, window_class)) {
        if (IsWindowVisible(window)) shown.push_back(window);
    }
    return shown;
}

HWND visible_window(DWORD process_id, const wchar_t* window_class) {
    const std::vector<HWND> shown = visible_windows(process_id, window_class);
    return shown.empty() ? nullptr : shown.front();
}

// Hidden windows count as well; wait_until_shown is the wait for visibility.
HWND wait_for_window(DWORD process_id, const wchar_t* window_class, std::chrono::milliseconds timeout) {
    return poll_until(timeout, [&]() -> HWND {
        const auto windows = top_level_windows(process_id, window_class);
        return windows.empty() ? nullptr : windows.front();
    });
}

bool within(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool wait_until_shown(HWND window, std::chrono::milliseconds timeout) {
    return poll_until(timeout, [&] {
        RECT r{};
        // A width of 10 pixels still waits, 11 is enough. A window destroyed meanwhile fails these
        // calls and reads as not shown.
        return IsWindowVisible(window) && GetWindowRect(window, &r) && r.right - r.left > 10;
    });
}

std::optional<MessageBoxSeen> wait_for_message_box(DWORD process_id, std::chrono::milliseconds timeout) {
    return poll_until(timeout, [&]() -> std::optional<MessageBoxSeen> {
        // Other dialogs share this class, and a box may be caught before its text is set. Those
        // without text are passed over and looked at again in the next round.
        for (HWND dialog : top_level_windows(process_id, L"#32770")) {
            if (!IsWindowVisible(dialog)) continue;
            MessageBoxSeen seen{dialog, window_text(dialog), L""};
            // The message is the static control with text; the icon's has none.
            for (HWND child : children_of_class(dialog, L"Static")) {
                std::wstring text = window_text(child);
                if (text.size() > seen.text.size()) seen.text = std::move(text);
            }
            if (!seen.text.empty()) return seen;
        }
        return std::nullopt;
    });
}

bool press_visible_button(HWND dialog) {
    for (HWND button : children_of_class(dialog, L"Button")) {
        if (!IsWindowVisible(button)) continue;
        const int id = GetDlgCtrlID(button);
        // This is the message a button sends its dialog when clicked. It is posted, so true means
        // only that it was queued; the dialog may still be open on return.
        return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)) != 0;
    }
    return false;
}

bool press_button(HWND dialog, int id) {
    for (HWND button : children_of_class(dialog, L"Button")) {
        if (!IsWindowVisible(button) || GetDlgCtrlID(button) != id) continue;
        return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)) != 0;
    }
    return false;
}

// Takes the full period when no box comes, and ends early with false when one does.
bool no_message_box_within(DWORD process_id, std::chrono::milliseconds period) {
    return !wait_for_message_box(process_id, period).has_value();
}

bool post_close(HWND window) { return PostMessageW(window, WM_CLOSE, 0, 0) != 0; }

bool file_exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Full sharing lets the program write, replace or delete the file while it is read here. An empty
// file gives an empty string, and nothing means it could not be opened.
std::optional<std::string> read_file(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

bool write_file(const std::wstring& path, std::string_view bytes) {
    UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Closing comes first so that its own failure counts too. Empty content succeeds with 0 bytes
    // written, as for portable.txt.
    return file.close() && ok && written == bytes.size();
}

namespace {
// A search handle of FindFirstFileW, closed with FindClose.
struct FindTraits {
    using Value = HANDLE;
    // FindFirstFileW reports failure with this value, not with null.
    static Value none() noexcept { return INVALID_HANDLE_VALUE; }
    static void dispose(Value find) noexcept { FindClose(find); }
};
}  // namespace

std::vector<std::wstring> folder_entries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    const UniqueOwner<FindTraits> find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    // A missing folder gives the same empty list as an empty one.
    if (!find) return names;
    // FindFirstFileW has already filled in the first entry, so it is handled before the next is
    // fetched.
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find.get(), &data));
    return names;
}

HeldFile::HeldFile(const std::wstring& path, DWORD share, std::chrono::milliseconds period) {
    std::future<DWORD> opened = opened_.get_future();
    thread_ = std::thread([this, path, share, period] {
        const UniqueHandle file(
            CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        // Reported before the sleep, so the constructor can return while the file is still held.
        // The handle closes when the thread's function ends.
        opened_.set_value(file ? ERROR_SUCCESS : GetLastError());
        if (file) std::this_thread::sleep_for(period);
    });
    open_error_ = opened.get();
}

HeldFile::~HeldFile() {
    // A std::thread destroyed while joinable ends the whole test program. Joining can take the
    // rest of the period.
    if (thread_.joinable()) thread_.join();
}

}  // namespace e2e
