#pragma once
// The running executable's full path.
#include <optional>
#include <string>

// GetModuleFileNameW with a buffer that grows until the path fits; nothing
// when the system cannot tell it.
std::optional<std::wstring> executable_path();
