#pragma once
// A known folder's path, as the shell gives it.
#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

// SHGetKnownFolderPath with flags 0 and no token; nothing when it fails.
std::optional<std::wstring> known_folder_path(REFKNOWNFOLDERID folder);
