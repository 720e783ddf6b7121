#include "platform/known_folder_win.h"

#include "platform/system_memory_win.h"

std::optional<std::wstring> known_folder_path(REFKNOWNFOLDERID folder) {
    // The path is freed also when the call fails, as the call asks.
    CoTaskMemory<wchar_t> path;
    const HRESULT result = SHGetKnownFolderPath(folder, 0, nullptr, path.put());
    if (FAILED(result) || !path) return std::nullopt;
    return std::wstring(path.get());
}
