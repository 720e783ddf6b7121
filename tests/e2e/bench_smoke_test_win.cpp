// The test bench itself: Tavolin.exe is beside the tests and Wine runs Windows code.
#include <windows.h>

#include <gtest/gtest.h>

TEST(Bench, TavolinExecutableIsBesideTheTests) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    EXPECT_NE(GetFileAttributesW((folder + L"Tavolin.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}
