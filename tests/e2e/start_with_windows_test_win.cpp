// Starting with Windows, as this process itself: the Run value written,
// read and deleted in the current user's registry and read back with the
// registry's own calls; the package test; and the start-up task's worker,
// which an unpackaged process (every process under Wine) cannot reach.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e_support.h"
#include "startup/package_path_win.h"
#include "startup/run_entry.h"
#include "startup/run_entry_win.h"
#include "startup/start_with_windows_win.h"
#include "startup/startup_task_win.h"

using namespace e2e;

namespace {

struct StoredValue {
    DWORD type = REG_NONE;
    std::wstring text;
};

// The value as the registry holds it, read with its type and without the
// program's own reading code.
std::optional<StoredValue> stored_value(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, run_key_path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
    StoredValue value;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &bytes);
    if (status == ERROR_SUCCESS) {
        std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
        status = RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(data.data()), &bytes);
        data.resize(bytes / sizeof(wchar_t));
        // The stored bytes end with the terminating zero.
        if (!data.empty() && data.back() == L'\0') data.pop_back();
        value.text = data;
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return value;
}

bool store_value(const wchar_t* name, DWORD type, const std::wstring& text) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, run_key_path, name, type, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void remove_value(const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key_path, name); }

std::wstring this_executable() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

const wchar_t product_value[] = L"Tavolin";
// A value of the tests' own for the cases that need no real path.
const wchar_t test_value[] = L"TavolinRunTest";

class StartWithWindows : public ::testing::Test {
protected:
    void SetUp() override {
        remove_value(product_value);
        remove_value(test_value);
    }
    void TearDown() override {
        remove_value(product_value);
        remove_value(test_value);
    }
};

TEST_F(StartWithWindows, UnderWineTheProgramIsNeverPackaged) { EXPECT_FALSE(is_packaged()); }

TEST_F(StartWithWindows, TurningOnWritesTheQuotedPathAndOffDeletesIt) {
    const std::wstring quoted = L"\"" + this_executable() + L"\"";
    EXPECT_EQ(widen(startup_command_line()), quoted);
    ASSERT_FALSE(query_startup()) << "no value yet";

    EXPECT_TRUE(toggle_startup(false));
    const std::optional<StoredValue> written = stored_value(product_value);
    ASSERT_TRUE(written) << "the value was not written";
    EXPECT_EQ(written->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(written->text, quoted);
    EXPECT_TRUE(query_startup());

    EXPECT_TRUE(toggle_startup(true));
    EXPECT_FALSE(stored_value(product_value)) << "the value is still there";
    EXPECT_FALSE(query_startup());
    // Turning off again, with nothing left to delete, is no failure.
    EXPECT_TRUE(toggle_startup(true));
}

TEST_F(StartWithWindows, AnUnquotedOrMovedValueReadsOffAndIsReplaced) {
    const std::wstring path = this_executable();
    const std::wstring stale[] = {
        path,                               // without the quotes
        L"\"" + path + L"\" --hidden",      // with an argument
        L"\"C:\\Old place\\Tavolin.exe\"",  // the executable was moved
    };
    for (const std::wstring& text : stale) {
        SCOPED_TRACE(narrow(text));
        ASSERT_TRUE(store_value(product_value, REG_SZ, text));
        EXPECT_FALSE(query_startup());
        // The item shows off; choosing it writes the quoted path of this executable.
        EXPECT_TRUE(toggle_startup(false));
        const std::optional<StoredValue> written = stored_value(product_value);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->text, L"\"" + path + L"\"");
        EXPECT_TRUE(query_startup());
    }
}

TEST_F(StartWithWindows, ValuesReadBackThroughTheRegistry) {
    const std::wstring path = this_executable();
    std::wstring other_case = L"\"" + path + L"\"";
    for (wchar_t& c : other_case) {
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - L'a' + L'A');
        } else if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
    }
    const std::string expected = startup_command_line();
    const struct {
        DWORD type;
        std::wstring text;
        bool matches;
        const char* why;
    } cases[] = {
        {REG_SZ, widen(expected), true, "the command line itself"},
        {REG_SZ, other_case, true, "every ASCII letter in the other case"},
        {REG_BINARY, widen(expected), false, "the same bytes as binary data"},
        {REG_MULTI_SZ, widen(expected), false, "the same text as a list of strings"},
        {REG_EXPAND_SZ, widen(expected), false, "the same text as an expandable string"},
        {REG_SZ, L"", false, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(store_value(test_value, c.type, c.text));
        EXPECT_EQ(run_entry_matches(narrow(test_value), expected), c.matches);
    }
    remove_value(test_value);
    EXPECT_FALSE(run_entry_matches(narrow(test_value), expected)) << "a missing value";
}

TEST_F(StartWithWindows, AValueOf1024CharactersReadsOff) {
    // The longest value that fits the reading buffer, 1023 characters, and
    // one more.
    for (const std::size_t length : {std::size_t{1023}, std::size_t{1024}}) {
        SCOPED_TRACE(length);
        const std::string text = quoted_command_line(std::string(length - 2, 'a'));
        ASSERT_TRUE(store_value(test_value, REG_SZ, widen(text)));
        EXPECT_EQ(run_entry_matches(narrow(test_value), text), length == 1023);
    }
}

TEST_F(StartWithWindows, NonAsciiPathsRoundTrip) {
    const std::string line = "\"C:\\Gr\xC3\xBC\xC3\x9F\\\xE6\x97\xA5\\Tavolin.exe\"";
    ASSERT_TRUE(write_run_entry(narrow(test_value), line));
    const std::optional<StoredValue> written = stored_value(test_value);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->text, L"\"C:\\Gr\u00FC\u00DF\\\u65E5\\Tavolin.exe\"");
    EXPECT_TRUE(run_entry_matches(narrow(test_value), line));
    // Only ASCII letters meet across case: the u-umlaut in upper case differs.
    EXPECT_FALSE(run_entry_matches(narrow(test_value), "\"C:\\GR\xC3\x9C\xC3\x9F\\\xE6\x97\xA5\\TAVOLIN.EXE\""));
    EXPECT_TRUE(run_entry_matches(narrow(test_value), "\"c:\\GR\xC3\xBC\xC3\x9F\\\xE6\x97\xA5\\TAVOLIN.EXE\""));
    EXPECT_TRUE(write_run_entry(narrow(test_value), std::nullopt));
    EXPECT_FALSE(stored_value(test_value));
}

TEST(PackageFolder, PathsAreComparedInLowerCase) {
    const wchar_t* package = L"C:\\Program Files\\WindowsApps\\Tavolin_1.0.0.0_x64__8wekyb3d8bbwe";
    const struct {
        const wchar_t* package;
        const wchar_t* executable;
        bool inside;
        const char* why;
    } cases[] = {
        {package, L"c:\\program files\\windowsapps\\TAVOLIN_1.0.0.0_X64__8WEKYB3D8BBWE\\Tavolin.exe", true,
         "the same folder in other cases"},
        {L"C:\\\u00C4PFEL\\", L"c:\\\u00E4pfel\\Tavolin.exe", true, "a non-ASCII letter in both cases"},
        {L"C:\\\u0391\u0392\u0393", L"c:\\\u03B1\u03B2\u03B3\\Tavolin.exe", true, "Greek letters in both cases"},
        {package, L"C:\\Users\\Ann\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe", false, "another folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(package_contains_executable(c.package, c.executable), c.inside);
    }
    EXPECT_EQ(lower_case_text(L"C:\\\u00C4\u00D6\u00DC\\ABC"), L"c:\\\u00E4\u00F6\u00FC\\abc");
}

// Without a package identity the system has no start-up task for this
// process: the real worker answers with an error (within the wait), so the
// query reads off and a change is not confirmed.
TEST(StartupTaskWorker, AnUnpackagedProcessGetsAnError) {
    EXPECT_EQ(read_startup_task_state(), std::nullopt);
    EXPECT_EQ(change_startup_task_state(true), std::nullopt);
    EXPECT_EQ(change_startup_task_state(false), std::nullopt);
    EXPECT_FALSE(query_packaged_startup());
    EXPECT_FALSE(toggle_packaged_startup(false));
}

}  // namespace
