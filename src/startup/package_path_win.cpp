#include "startup/package_path_win.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/module_path_win.h"
#include "platform/utf_win.h"
#include "startup/package_path.h"

namespace {
// GetCurrentPackagePath (appmodel.h), which the compiler's headers lack; in
// kernel32 since Windows 8. ERROR_SUCCESS on success; the length counts the
// terminating zero.
using GetCurrentPackagePathFunction = LONG(WINAPI*)(UINT32* length, PWSTR path);

constexpr UINT32 package_path_units = 1024;

// The package's folder, or nothing when the process has no package identity
// or the system predates packages.
std::optional<std::wstring> current_package_path() {
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr) return std::nullopt;
    auto get_path = reinterpret_cast<GetCurrentPackagePathFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "GetCurrentPackagePath")));
    if (get_path == nullptr) return std::nullopt;
    std::wstring buffer(package_path_units, L'\0');
    UINT32 length = package_path_units;
    if (get_path(&length, buffer.data()) != ERROR_SUCCESS) return std::nullopt;
    buffer.resize(length == 0 ? 0 : std::min(length - 1, package_path_units));
    return buffer;
}
}  // namespace

std::wstring lower_case_text(std::wstring_view text) {
    if (text.empty()) return {};
    const int source = static_cast<int>(text.size());
    // Full lower-casing can change the length: ask for it first.
    const int needed =
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.data(), source, nullptr, 0, nullptr, nullptr, 0);
    if (needed <= 0) return std::wstring(text);
    std::wstring lower(static_cast<std::size_t>(needed), L'\0');
    const int written = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.data(), source, lower.data(), needed,
                                      nullptr, nullptr, 0);
    if (written <= 0) return std::wstring(text);
    lower.resize(static_cast<std::size_t>(written));
    return lower;
}

bool package_contains_executable(std::wstring_view package_path, std::wstring_view executable_path) {
    return executable_in_package(to_utf8(lower_case_text(package_path)), to_utf8(lower_case_text(executable_path)));
}

bool is_packaged() {
    const std::optional<std::wstring> package = current_package_path();
    if (!package) return false;
    const std::optional<std::wstring> executable = executable_path();
    if (!executable) return false;
    return package_contains_executable(*package, *executable);
}
