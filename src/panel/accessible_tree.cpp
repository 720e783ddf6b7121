/*
 * Turns the regions and row slots of the last paint into a tree of elements for assistive
 * technology, compares two such trees, and presses an element of one. A single Builder run adds
 * the root, then the header buttons, the list and the calendar, each parent before its children,
 * because children are attached by the parent's index. Elements are matched between trees by id
 * and not by index, so the id helpers are shared by the builder and the keyboard focus lookup. A
 * tree keeps copies of its regions, and a press looks its region up again in the panel's current
 * hit map.
 */
#include "panel/accessible_tree.h"

#include <algorithm>
#include <cmath>

#include "model/saturate.h"
#include "panel/panel_geometry.h"
#include "panel/panel_keys.h"
#include "render/panel_focus.h"
#include "render/task_rows.h"
#include "render/tooltip.h"

namespace {

// The top bits keep the kinds apart: buttons, add rows, footers and days each have their own top
// byte with 24 bits below it, while tasks take everything from 0x10000000 to 0x1FFFFFFF. A new
// kind needs a prefix that none of these ranges covers, including the list, calendar and day ids
// outside this block.
constexpr AccessibleId button_ids = 0x01000000;
constexpr AccessibleId add_row_ids = 0x06000000;
constexpr AccessibleId footer_ids = 0x07000000;
constexpr AccessibleId task_ids = 0x10000000;

// An area's part of an add row's or footer's id: 0 for the list, 1 + the day's number for a day.
AccessibleId area_bits(AreaKey area) {
    // The 1 is added so that day 0 gives 1 and does not share the list's 0. The mask keeps the
    // result in 24 bits, clear of the prefix that the caller ORs in.
    return area.is_undated() ? 0 : static_cast<AccessibleId>((static_cast<std::uint32_t>(area.day()) + 1) & 0xFFFFFF);
}

// Packs the kind into bits 16 to 23, the low byte of a into bits 8 to 15 and nth into the lowest
// byte. With kind 2, a 7 and nth 0 the id is 0x01020700. The kind has to fit in one byte, or it
// would run into the prefix.
AccessibleId button_id(const FocusButton& button) {
    return button_ids | (static_cast<AccessibleId>(button.kind) << 16) |
           static_cast<AccessibleId>((button.a & 0xFF) << 8) | static_cast<AccessibleId>(button.nth & 0xFF);
}

// Each edge is scaled and rounded on its own, not as a position plus a size, so two rectangles
// that share an edge before scaling still share it in pixels.
RectI to_pixels(RectF rect, float scale) {
    return {round_to_i32(static_cast<double>(rect.left) * scale), round_to_i32(static_cast<double>(rect.top) * scale),
            round_to_i32(static_cast<double>(rect.right) * scale),
            round_to_i32(static_cast<double>(rect.bottom) * scale)};
}

// A task without a colour gives an empty string, which description_of takes as nothing to say.
std::string colour_name(TaskColour colour, const UiText& texts) {
    switch (colour) {
        case TaskColour::Red:
            return std::string(texts.text(TextId::ColourRed));
        case TaskColour::Yellow:
            return std::string(texts.text(TextId::ColourYellow));
        case TaskColour::Green:
            return std::string(texts.text(TextId::ColourGreen));
        case TaskColour::Purple:
            return std::string(texts.text(TextId::ColourPurple));
        case TaskColour::None:
            break;
    }
    return {};
}

// Good for one build: build() moves the tree out. The map, settings, store and texts of the source
// are dereferenced without a check, so all four must be set.
class Builder {
public:
    explicit Builder(const AccessibleSource& source) : s_(source), texts_(*source.texts) {}

    AccessibleTree build() {
        AccessibleElement root;
        root.role = AccessibleRole::Client;
        root.name = texts_.text(TextId::PanelTitle);
        root.rect = source_bounds();
        // The root has to go in first: add() writes to its parent's child list, and index 0 is the
        // parent of the buttons, the list and the calendar. Its id stays 0 and it is its own
        // parent.
        tree_.edit().push_back(root);
        add_header_buttons();
        add_list();
        add_calendar();
        return std::move(tree_);
    }

private:
    // The smallest rectangle around all the hit regions. element_at gives up on a point outside
    // the root, so the root has to reach as far as the regions do. A map without regions gives a
    // zero rectangle.
    RectI source_bounds() const {
        RectF all{};
        bool any = false;
        for (const HitRegion& region : s_.map->regions()) {
            // The first region seeds the bounds. Starting from the zero rectangle would pull them
            // to the origin: regions spanning 10 to 50 and 40 to 90 would give 0 to 90 instead of
            // 10 to 90.
            if (!any) {
                all = region.rect;
                any = true;
            }
            all = {std::min(all.left, region.rect.left), std::min(all.top, region.rect.top),
                   std::max(all.right, region.rect.right), std::max(all.bottom, region.rect.bottom)};
        }
        return to_pixels(all, s_.scale);
    }

    // Appends the element and links it both ways, returning its index so that the caller can add
    // children to it. The order of the calls becomes the order of the children.
    std::size_t add(std::size_t parent, AccessibleElement element) {
        std::vector<AccessibleElement>& elements = tree_.edit();
        element.parent = parent;
        elements.push_back(std::move(element));
        const std::size_t index = elements.size() - 1;
        // The parent is reached by index after the push, since growing the vector may move its
        // elements and would leave an earlier reference dangling.
        elements[parent].children.push_back(index);
        return index;
    }

    AccessibleElement button(const HitRegion& region, AccessibleId id, std::string name) const {
        AccessibleElement element;
        element.id = id;
        element.role = AccessibleRole::PushButton;
        element.name = std::move(name);
        element.default_action = "Press";
        element.rect = to_pixels(region.rect, s_.scale);
        // Copied, so the element can still name its region after the panel has painted again;
        // press_element compares this copy with the regions of that moment.
        element.press = region;
        return element;
    }

    std::string button_name(const HitRegion& region) const {
        // The tooltip's text comes first, so a button is read out with the words its tip shows.
        // The switch below serves regions that get no tip; a kind it doesn't list ends up with an
        // empty name.
        if (const std::optional<TextId> tip = tooltip_text(region, *s_.settings, std::nullopt)) {
            return std::string(texts_.text(*tip));
        }
        switch (region.kind) {
            case HitKind::PeriodChip:
                return std::to_string(region.a);
            case HitKind::TodayChip:
                return std::string(texts_.text(TextId::Today));
            case HitKind::UndoChip:
                return std::string(texts_.text(TextId::Undo));
            case HitKind::WeekBackChip:
                return "\u2039";
            case HitKind::WeekForwardChip:
                return "\u203A";
            case HitKind::MinimizeButton:
                return "Minimize";
            case HitKind::MaximizeButton:
                return "Maximize";
            default:
                return {};
        }
    }

    void add_header_buttons() {
        const Settings& settings = *s_.settings;
        for (const HeaderButton& header : header_buttons(*s_.map)) {
            const HitRegion& region = header.region;
            // The id is made from the FocusButton, as in focus_element_id, so the focus ring and
            // the tree agree on which button is meant.
            AccessibleElement element = button(region, button_id(header.button), button_name(region));
            switch (region.kind) {
                case HitKind::PinButton:
                    element.toggle = true;
                    element.pressed = settings.pinned;
                    break;
                case HitKind::LockButton:
                    element.toggle = true;
                    element.pressed = settings.locked;
                    break;
                case HitKind::ViewToggle:
                    element.toggle = true;
                    // The low byte of a tells the two view buttons apart: 1 is on unless only the
                    // calendar shows, the other is on unless only the list shows. In CalendarOnly
                    // the first is therefore off and the second on; in a view that is neither of
                    // the two, both are on.
                    element.pressed = (region.a & 0xFF) == 1 ? settings.view != ViewMode::CalendarOnly
                                                             : settings.view != ViewMode::ListOnly;
                    break;
                case HitKind::PeriodChip:
                    element.toggle = true;
                    // The chip's payload is its number of days, so a chip with 7 is on exactly
                    // when period_days is 7.
                    element.pressed = static_cast<std::int32_t>(region.a) == settings.period_days;
                    break;
                default:
                    break;
            }
            add(0, std::move(element));
        }
    }

    // Gives the first region with this kind and payload, or null when the last paint had none;
    // callers use null to leave the element or its action out.
    const HitRegion* region_of(HitKind kind, std::uint32_t a, std::uint64_t b) const {
        for (const HitRegion& region : s_.map->regions()) {
            if (region.kind == kind && region.a == a && region.b == b) return &region;
        }
        return nullptr;
    }

    std::string description_of(const Task& task) const {
        std::vector<std::string> parts;
        const std::string colour = colour_name(task.colour, texts_);
        if (!colour.empty()) parts.push_back(colour);
        if (!task.prompt.empty()) parts.emplace_back(texts_.text(TextId::Prompt));
        // Group 0 means the task has no linked copies, so the store is asked only for other
        // groups.
        if (task.group != 0) parts.push_back(linked_copies_text(s_.store->group_places(task.group), texts_));
        std::string out;
        // Joined only from parts that exist, so a task with a prompt but no colour doesn't start
        // with a comma, and a plain task has an empty description.
        for (const std::string& part : parts) {
            if (!out.empty()) out += ", ";
            out += part;
        }
        return out;
    }

    // The tasks the paint showed in the area, then its "+ add" and its footer.
    void add_area_contents(std::size_t parent, AreaKey area) {
        const TaskList& tasks = s_.store->tasks_of_area(area);
        for (const RowSlot& slot : s_.map->row_slots()) {
            // A slot holds a row number from the paint, while the tasks come from the store as it
            // is now. If tasks have gone since, the row may lie past the end and is skipped.
            if (slot.area != area || slot.row >= tasks.size()) continue;
            const Task& task = tasks[slot.row];
            AccessibleElement element;
            element.id = task_element_id(task.id);
            element.role = AccessibleRole::ListItem;
            element.name = task.text;
            element.description = description_of(task);
            element.checked = task.done;
            element.rect = to_pixels(slot.rect, s_.scale);
            // Without a painted done toggle the task is still listed, but has no press and no
            // default action.
            if (const HitRegion* toggle = region_of(HitKind::RowDoneToggle, static_cast<std::uint32_t>(task.id), 0)) {
                element.press = *toggle;
                element.default_action = task.done ? "Uncheck" : "Check";
            }
            add(parent, std::move(element));
        }
        if (const HitRegion* add_row = region_of(HitKind::AddRow, area_payload_a(area), area_payload_b(area))) {
            add(parent, button(*add_row, add_row_ids | area_bits(area), std::string(texts_.text(TextId::AddTask))));
        }
        // A footer's b varies with the scroll position, so region_of, which needs an exact b,
        // can't be used; the kind and, for a day, a are enough to find it.
        for (const HitRegion& region : s_.map->regions()) {
            const bool footer = area.is_undated() ? region.kind == HitKind::ListFooter
                                                  : region.kind == HitKind::DayFooter &&
                                                        region.a == static_cast<std::uint32_t>(area.day());
            if (!footer) continue;
            std::string name(texts_.text(TextId::ToTop));
            // A b of 0 marks the footer that leads back to the top. Otherwise b is taken off the
            // row count: 12 rows and a b of 9 give 3 more below. The comparison stops the unsigned
            // subtraction from wrapping when b exceeds the count.
            if (region.b != 0) {
                const AreaScroll* scroll = s_.map->find_area_scroll(area);
                const std::uint64_t count = scroll != nullptr ? scroll->row_count : tasks.size();
                name = footer_more_text(texts_.text(TextId::MoreBelow), count > region.b ? count - region.b : 0);
            }
            add(parent, button(region, footer_ids | area_bits(area), std::move(name)));
            // The footer's id holds nothing but the area, so a second one would repeat it.
            break;
        }
    }

    void add_list() {
        const HitRegion* card = region_of(HitKind::TaskArea, 0, 0);
        // No card in the last paint means the list isn't showing, and the tree then has no list at
        // all.
        if (card == nullptr) return;
        AccessibleElement list;
        list.id = list_element_id;
        list.role = AccessibleRole::List;
        list.name = texts_.text(TextId::Tasks);
        list.rect = to_pixels(card->rect, s_.scale);
        // The inner add() runs first and yields the list's index, under which its contents are
        // then placed.
        add_area_contents(add(0, std::move(list)), AreaKey::undated());
    }

    void add_calendar() {
        // Days carry 1 in a, where the list's card carries 0. Collecting them first gives the
        // table its bounds before any cell is added.
        std::vector<const HitRegion*> days;
        for (const HitRegion& region : s_.map->regions()) {
            if (region.kind == HitKind::TaskArea && region.a == 1) days.push_back(&region);
        }
        if (days.empty()) return;
        AccessibleElement table;
        table.id = calendar_element_id;
        table.role = AccessibleRole::Table;
        table.name = texts_.text(TextId::CalendarView);
        RectF all = days.front()->rect;
        for (const HitRegion* day : days) {
            all = {std::min(all.left, day->rect.left), std::min(all.top, day->rect.top),
                   std::max(all.right, day->rect.right), std::max(all.bottom, day->rect.bottom)};
        }
        table.rect = to_pixels(all, s_.scale);
        const std::size_t table_index = add(0, std::move(table));
        for (const HitRegion* region : days) {
            const DayNumber day = day_from_payload_b(region->b);
            AccessibleElement cell;
            cell.id = day_element_id(day);
            cell.role = AccessibleRole::Cell;
            // An unset day_name is allowed and leaves the cell unnamed; calling an empty
            // std::function would throw.
            cell.name = s_.day_name ? s_.day_name(day) : std::string();
            cell.selected = day == s_.today;
            cell.rect = to_pixels(region->rect, s_.scale);
            add_area_contents(add(table_index, std::move(cell)), AreaKey::of_day(day));
        }
    }

    // A reference, so the source must outlive the Builder; build_accessible_tree meets this by
    // building within a single expression.
    const AccessibleSource& s_;
    const UiText& texts_;
    AccessibleTree tree_;
};

}  // namespace

// Searches from the front, so the root answers to id 0. The index holds for this tree only.
std::optional<std::size_t> AccessibleTree::find(AccessibleId id) const {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].id == id) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AccessibleTree::element_at(PointI point) const {
    if (elements_.empty() || !elements_[0].rect.contains(point)) return std::nullopt;
    std::size_t at = 0;
    // Goes down one level per pass, into the first child that holds the point. Over a task on a
    // day it goes from the root to the table, the cell and the task; between two days it stops at
    // the table. A child is reached only through parents that hold the point too.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const std::size_t child : elements_[at].children) {
            if (elements_[child].rect.contains(point)) {
                at = child;
                deeper = true;
                break;
            }
        }
    }
    return at;
}

AccessibleId task_element_id(std::int32_t task_id) {
    // The mask leaves the low 28 bits, so the prefix stays whole and the id positive: task 5
    // becomes 0x10000005.
    return task_ids | static_cast<AccessibleId>(static_cast<std::uint32_t>(task_id) & 0x0FFFFFFF);
}

AccessibleId day_element_id(DayNumber day) {
    // The day number goes in as it is, without the 1 that area_bits adds, because no undated area
    // shares this range. Day 20000 gives 0x04004E20.
    return 0x04000000 | static_cast<AccessibleId>(static_cast<std::uint32_t>(day) & 0xFFFFFF);
}

AccessibleTree build_accessible_tree(const AccessibleSource& source) { return Builder(source).build(); }

// The most specific target wins: a button, then a task, then the area, which stands for "+ add" in
// the list and for the cell on a day. The id comes from the focus alone, so a given tree need not
// contain it.
std::optional<AccessibleId> focus_element_id(const std::optional<PanelFocus>& focus, bool ring_shown) {
    if (!focus || !ring_shown) return std::nullopt;
    if (focus->button) return button_id(*focus->button);
    if (focus->task_id) return task_element_id(*focus->task_id);
    if (focus->area.is_undated()) return add_row_ids | area_bits(focus->area);
    return day_element_id(focus->area.day());
}

std::vector<AccessibleChange> accessible_changes(const AccessibleTree& before, const AccessibleTree& after) {
    std::vector<AccessibleChange> changes;
    const auto& old_elements = before.elements();
    const auto& new_elements = after.elements();
    // Indexes shift whenever an earlier element comes or goes, so children are compared by their
    // ids.
    const auto child_ids = [](const std::vector<AccessibleElement>& elements, const AccessibleElement& e) {
        std::vector<AccessibleId> ids;
        for (const std::size_t child : e.children) ids.push_back(elements[child].id);
        return ids;
    };
    for (const AccessibleElement& now : new_elements) {
        const std::optional<std::size_t> was = before.find(now.id);
        if (!was) continue;  // a new element shows in its container's reorder
        const AccessibleElement& then = old_elements[*was];
        // This covers children added, removed or moved: 5, 6, 7 becoming 5, 7 is a reorder of the
        // container, and the vanished 6 gets no entry of its own.
        if (child_ids(old_elements, then) != child_ids(new_elements, now)) {
            changes.push_back({AccessibleChangeKind::Reorder, now.id});
        }
        if (then.name != now.name) changes.push_back({AccessibleChangeKind::NameChange, now.id});
        // One entry covers all three flags. Changes of the rectangle, description or default
        // action are not reported.
        if (then.checked != now.checked || then.pressed != now.pressed || then.selected != now.selected) {
            changes.push_back({AccessibleChangeKind::StateChange, now.id});
        }
    }
    return changes;
}

PanelEffects press_element(AppState& app, const HitRegion& target, const WorkAreaOf& work_area_of) {
    const PanelHitMap& map = app.panel.hit_map;
    const auto& regions = map.regions();
    // Matches on kind and payload and leaves the rectangle out, so a region that has moved is
    // pressed where it is now. One whose payload has changed, such as a footer with another b,
    // isn't found and nothing happens.
    const auto found = std::find_if(regions.begin(), regions.end(), [&](const HitRegion& region) {
        return region.kind == target.kind && region.a == target.a && region.b == target.b;
    });
    if (found == regions.end()) return {};
    return press_region_middle(app, *found, work_area_of);
}
