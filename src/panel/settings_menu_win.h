#pragma once
// The settings menu: built from the current state and language, shown at an
// anchor (screen pixels) or at the pointer, and the chosen command run. It
// opens from the settings button, a right click in the header band, the lock
// badge and the tray icon.
#include <optional>

#include "model/geometry.h"

// Closes an open editor with saving first. Call without holding the
// program's state; returns when the chosen command is done.
void open_settings_menu(std::optional<PointI> anchor) noexcept;
