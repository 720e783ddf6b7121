#pragma once
// What the panel showed in its last paint, as assistive technology reads it:
// the header's buttons, the list and its tasks, the calendar's days and their
// tasks, "+ add", the footers and the "Undo" chip. Built on demand from the
// hit map, the settings and the store, so a panel nobody asks about costs
// nothing. The window side answers the system's accessibility interface from
// a snapshot of this tree and presses its elements through press_element.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dates/civil_date.h"
#include "model/geometry.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "panel/panel_gestures.h"
#include "render/hit_map.h"
#include "render/panel_focus.h"
#include "state/app_state.h"
#include "text/ui_text.h"

enum class AccessibleRole : std::uint8_t {
    Client,      // the panel itself, the root
    PushButton,  // a header button, "+ add", a footer, the "Undo" chip
    List,        // the list of tasks
    ListItem,    // a task, in the list or on a day
    Table,       // the calendar
    Cell,        // a day
};

// A child id names one element for as long as what it shows stays: a task by
// its id, a day by its number, a button by its kind and payload. Its top bits
// say which kind of element it is; the root is 0.
using AccessibleId = std::int32_t;

struct AccessibleElement {
    AccessibleId id = 0;
    AccessibleRole role = AccessibleRole::Client;
    std::string name;
    std::string description;
    std::string default_action;  // empty: none
    RectI rect;                  // client pixels
    bool toggle = false;         // a button that stays pressed while on
    bool pressed = false;        // such a button is on
    bool checked = false;        // a done task
    bool selected = false;       // today
    // What a press of the element clicks: the middle of this region.
    std::optional<HitRegion> press;
    std::size_t parent = 0;             // index of the parent; the root is its own
    std::vector<std::size_t> children;  // indexes, in visual order
};

class AccessibleTree {
public:
    // elements()[0] is the root.
    const std::vector<AccessibleElement>& elements() const { return elements_; }
    // The index of the element with that child id.
    std::optional<std::size_t> find(AccessibleId id) const;
    // The deepest element whose rectangle holds the point (client pixels).
    std::optional<std::size_t> element_at(PointI point) const;

    std::vector<AccessibleElement>& edit() { return elements_; }

private:
    std::vector<AccessibleElement> elements_;
};

// A day's full name in the current language ("Thursday, 31 December").
using DayName = std::function<std::string(DayNumber)>;

struct AccessibleSource {
    const PanelHitMap* map = nullptr;
    const Settings* settings = nullptr;
    const TaskStore* store = nullptr;
    const UiText* texts = nullptr;
    float scale = 1;
    DayNumber today = 0;
    DayName day_name;
};

AccessibleTree build_accessible_tree(const AccessibleSource& source);

// The child ids of the kinds of element.
AccessibleId task_element_id(std::int32_t task_id);
AccessibleId day_element_id(DayNumber day);
inline constexpr AccessibleId list_element_id = 0x02000000;
inline constexpr AccessibleId calendar_element_id = 0x03000000;

// The element the keyboard's focus ring stands on; nothing while it is hidden.
std::optional<AccessibleId> focus_element_id(const std::optional<PanelFocus>& focus, bool ring_shown);

// What the system must be told between two trees of the panel: a container
// whose children came, went or moved, an element whose name or state changed.
enum class AccessibleChangeKind : std::uint8_t { Reorder, NameChange, StateChange };
struct AccessibleChange {
    AccessibleChangeKind kind = AccessibleChangeKind::Reorder;
    AccessibleId id = 0;  // 0: the panel itself
    bool operator==(const AccessibleChange&) const = default;
};
std::vector<AccessibleChange> accessible_changes(const AccessibleTree& before, const AccessibleTree& after);

// The press of an element's default action: what a click at the middle of its
// region does, when the last paint still shows that region. Nothing when it
// does not (the panel changed since the tree was taken).
PanelEffects press_element(AppState& app, const HitRegion& region, const WorkAreaOf& work_area_of);
