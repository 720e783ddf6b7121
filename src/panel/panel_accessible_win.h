#pragma once
// The panel as assistive technology reads it: WM_GETOBJECT's answer for the
// client, and the system's events when the focus ring moves or the tasks change.
#include <windows.h>

#include <optional>
#include <vector>

#include "panel/accessible_tree.h"

// The answer to WM_GETOBJECT; nothing for an object other than the client.
std::optional<LRESULT> answer_panel_get_object(HWND panel, WPARAM wparam, LPARAM lparam) noexcept;

// What a step changed for assistive technology: the element under the focus
// ring and the events of the tree's changes since the tree last looked at.
// Nothing, and no tree built, until assistive technology asked for the panel.
struct PanelAnnouncement {
    std::optional<AccessibleId> focus;
    std::vector<AccessibleChange> changes;
};
PanelAnnouncement take_panel_changes(const AppState& app);

// Raises the system's events: a focus event when the ring reached another
// element, and the tree's changes.
void announce_panel_changes(HWND panel, const PanelAnnouncement& announcement) noexcept;
