#pragma once
// The panel as assistive technology reads it: WM_GETOBJECT's answer for the
// client, and the system's events when the focus ring moves or the tasks change.
#include <windows.h>

#include <optional>

#include "panel/accessible_tree.h"

// The answer to WM_GETOBJECT; nothing for an object other than the client.
std::optional<LRESULT> answer_panel_get_object(HWND panel, WPARAM wparam, LPARAM lparam) noexcept;

// The element under the focus ring; nothing while none is there.
std::optional<AccessibleId> focused_element(const AppState& app);

// After a step: a focus event when the ring reached another element, and a
// reorder when the tasks or the shown days changed. Nothing until assistive
// technology asked for the panel's tree.
void announce_panel_changes(HWND panel, std::optional<AccessibleId> focus, bool tasks_or_days_changed) noexcept;
