#include "panel/key_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "painted_panel.h"

namespace {

using namespace painted;

const AreaKey list = AreaKey::undated();
AreaKey day(DayNumber n) { return AreaKey::of_day(n); }

// 7-day views start on Sunday 28 December 2025 (day 20450) in English.
constexpr DayNumber first = sunday;

// The panel's shapes the table runs over.
enum class Shape {
    SideBySide,    // 800 x 500, list 240 wide on the left
    Stacked,       // 500 x 700, the list on top
    ListOnly,      // 800 x 500, the calendar collapsed
    CalendarOnly,  // 800 x 500, the list collapsed
    TwoRowWeek,    // 400 x 700, calendar only, a portrait week of 4 + 3 cells
};

// A painted panel of that shape and period, with two list tasks "A" and "B"
// and two tasks "C" and "D" on Monday 29 December.
struct Panel : PaintedPanel {
    Panel(Shape shape, std::int32_t period, bool with_tasks = true) {
        app.settings.period_days = period;
        switch (shape) {
            case Shape::SideBySide:
                break;
            case Shape::Stacked:
                app.panel_rect = {0, 0, 500, 700};
                app.settings.size = {500, 700};
                break;
            case Shape::ListOnly:
                app.settings.view = ViewMode::ListOnly;
                break;
            case Shape::CalendarOnly:
                app.settings.view = ViewMode::CalendarOnly;
                break;
            case Shape::TwoRowWeek:
                app.settings.view = ViewMode::CalendarOnly;
                app.panel_rect = {0, 0, 400, 700};
                app.settings.size = {400, 700};
                break;
        }
        if (with_tasks) {
            add(list, "A");
            add(list, "B");
            add(day(monday), "C");
            add(day(monday), "D");
        }
        paint();
        layout = focus_layout(app.panel.hit_map, app.store);
    }

    // A focus named in the table: "A" to "D" name tasks, "+" the list's add
    // row, a day number its cell.
    PanelFocus task(const char* text) const {
        for (const auto& [area, tasks] : app.store.areas()) {
            for (const Task& t : tasks) {
                if (t.text == text) return {area, t.id};
            }
        }
        ADD_FAILURE() << text << " is not there";
        return {};
    }

    FocusLayout layout;
};

// A focus as the table writes it.
struct Place {
    const char* task = nullptr;  // a task's text, or
    DayNumber day = 0;           // a day's cell (0: the list's add row)
};

PanelFocus focus_of(const Panel& panel, Place place) {
    if (place.task != nullptr) return panel.task(place.task);
    if (place.day == 0) return {list, std::nullopt};
    return {day(place.day), std::nullopt};
}

std::string describe(const Panel& panel, const PanelFocus& focus) {
    if (focus.task_id) return panel.app.store.find_task(*focus.task_id)->text;
    if (focus.area.is_undated()) return "+ add";
    return "day " + std::to_string(focus.area.day());
}

struct Case {
    Shape shape;
    std::int32_t period;
    Place from;
    NavKey key;
    Place to;
};

TEST(KeyNavigation, ArrowsWalkTheRowsAndDays) {
    const Case cases[] = {
        // The list's rows, then its "+ add" row; its edges stay.
        {Shape::SideBySide, 7, {"A"}, NavKey::Down, {"B"}},
        {Shape::SideBySide, 7, {"B"}, NavKey::Down, {nullptr, 0}},
        {Shape::SideBySide, 7, {nullptr, 0}, NavKey::Up, {"B"}},
        {Shape::SideBySide, 7, {"A"}, NavKey::Up, {"A"}},
        {Shape::SideBySide, 7, {nullptr, 0}, NavKey::Down, {nullptr, 0}},
        {Shape::SideBySide, 7, {"A"}, NavKey::Left, {"A"}},
        // Right from the list goes to the first shown day; Left from the leftmost day comes back.
        {Shape::SideBySide, 7, {"B"}, NavKey::Right, {nullptr, first}},
        {Shape::SideBySide, 7, {nullptr, 0}, NavKey::Right, {nullptr, first}},
        {Shape::SideBySide, 7, {nullptr, first}, NavKey::Left, {"A"}},
        // Within a day: its cell, then its tasks; Up leaves the tasks for the cell.
        {Shape::SideBySide, 7, {nullptr, monday}, NavKey::Down, {"C"}},
        {Shape::SideBySide, 7, {"C"}, NavKey::Down, {"D"}},
        {Shape::SideBySide, 7, {"C"}, NavKey::Up, {nullptr, monday}},
        {Shape::SideBySide, 7, {"D"}, NavKey::Down, {"D"}},
        {Shape::SideBySide, 7, {nullptr, monday}, NavKey::Up, {nullptr, monday}},
        // Between days of a row; a task's Left and Right go to the neighbour's cell.
        {Shape::SideBySide, 7, {nullptr, monday}, NavKey::Right, {nullptr, tuesday}},
        {Shape::SideBySide, 7, {"D"}, NavKey::Right, {nullptr, tuesday}},
        {Shape::SideBySide, 7, {"C"}, NavKey::Left, {nullptr, first}},
        {Shape::SideBySide, 7, {nullptr, first + 6}, NavKey::Right, {nullptr, first + 6}},
        // Between weeks: Down enters the cell below, Up the last task above.
        {Shape::SideBySide, 14, {nullptr, first + 3}, NavKey::Down, {nullptr, first + 10}},
        {Shape::SideBySide, 14, {"D"}, NavKey::Down, {nullptr, monday + 7}},
        {Shape::SideBySide, 14, {nullptr, monday + 7}, NavKey::Up, {"D"}},
        {Shape::SideBySide, 14, {nullptr, first + 9}, NavKey::Up, {nullptr, first + 2}},
        {Shape::SideBySide, 14, {nullptr, first + 13}, NavKey::Down, {nullptr, first + 13}},
        {Shape::SideBySide, 14, {nullptr, first + 7}, NavKey::Left, {"A"}},
        {Shape::SideBySide, 21, {nullptr, first + 14}, NavKey::Down, {nullptr, first + 14}},
        {Shape::SideBySide, 21, {nullptr, first + 20}, NavKey::Up, {nullptr, first + 13}},
        // 30 days: the last row holds two cells; Down from the row above goes to the nearer.
        {Shape::SideBySide, 30, {nullptr, first + 21}, NavKey::Down, {nullptr, first + 28}},
        {Shape::SideBySide, 30, {nullptr, first + 27}, NavKey::Down, {nullptr, first + 29}},
        {Shape::SideBySide, 30, {nullptr, first + 29}, NavKey::Up, {nullptr, first + 22}},
        {Shape::SideBySide, 30, {nullptr, first + 29}, NavKey::Right, {nullptr, first + 29}},
        // Stacked: Down from the list's end enters the calendar, Up from its top row leaves it.
        {Shape::Stacked, 7, {nullptr, 0}, NavKey::Down, {nullptr, first}},
        {Shape::Stacked, 7, {nullptr, first + 2}, NavKey::Up, {nullptr, 0}},
        // (a 500 x 700 panel shows its week in two rows: the second row's Up stays in the calendar)
        {Shape::Stacked, 7, {nullptr, first + 4}, NavKey::Up, {nullptr, first}},
        {Shape::Stacked, 7, {"A"}, NavKey::Right, {nullptr, first}},
        {Shape::Stacked, 7, {nullptr, first}, NavKey::Left, {"A"}},
        {Shape::Stacked, 14, {nullptr, first + 8}, NavKey::Up, {"D"}},
        // One area shown alone: no way out of it.
        {Shape::ListOnly, 7, {"A"}, NavKey::Right, {"A"}},
        {Shape::ListOnly, 7, {nullptr, 0}, NavKey::Down, {nullptr, 0}},
        {Shape::CalendarOnly, 7, {nullptr, first}, NavKey::Left, {nullptr, first}},
        {Shape::CalendarOnly, 7, {nullptr, monday}, NavKey::Up, {nullptr, monday}},
        // The portrait week: four cells above three.
        {Shape::TwoRowWeek, 7, {nullptr, first}, NavKey::Down, {nullptr, first + 4}},
        {Shape::TwoRowWeek, 7, {nullptr, first + 3}, NavKey::Down, {nullptr, first + 6}},
        {Shape::TwoRowWeek, 7, {nullptr, first + 6}, NavKey::Up, {nullptr, first + 3}},
        {Shape::TwoRowWeek, 7, {nullptr, first + 3}, NavKey::Right, {nullptr, first + 3}},
        {Shape::TwoRowWeek, 7, {nullptr, first + 4}, NavKey::Left, {nullptr, first + 4}},
        {Shape::TwoRowWeek, 7, {nullptr, first + 5}, NavKey::Left, {nullptr, first + 4}},
    };
    for (const Case& c : cases) {
        const Panel panel(c.shape, c.period);
        const PanelFocus from = focus_of(panel, c.from);
        ASSERT_TRUE(focus_is_valid(panel.layout, from)) << describe(panel, from);
        const PanelFocus to = moved_focus(panel.layout, from, c.key);
        EXPECT_EQ(describe(panel, to), describe(panel, focus_of(panel, c.to)))
            << "shape " << static_cast<int>(c.shape) << ", " << c.period << " days, from " << describe(panel, from)
            << ", key " << static_cast<int>(c.key);
    }
}

TEST(KeyNavigation, EmptyAreasHaveOnlyThemselves) {
    const Panel panel(Shape::SideBySide, 7, false);
    const PanelFocus add_row{list, std::nullopt};
    EXPECT_EQ(initial_focus(panel.layout, friday), add_row);
    EXPECT_EQ(moved_focus(panel.layout, add_row, NavKey::Up), add_row);
    EXPECT_EQ(moved_focus(panel.layout, add_row, NavKey::Down), add_row);
    const PanelFocus empty_day{day(monday), std::nullopt};
    EXPECT_EQ(moved_focus(panel.layout, empty_day, NavKey::Down), empty_day);
    EXPECT_EQ(moved_focus(panel.layout, empty_day, NavKey::Left), (PanelFocus{day(first), std::nullopt}));
    EXPECT_EQ(moved_focus(panel.layout, PanelFocus{day(first), std::nullopt}, NavKey::Left), add_row);
}

TEST(KeyNavigation, TheRingStartsOnTheListElseOnToday) {
    const Panel both(Shape::SideBySide, 7);
    EXPECT_EQ(initial_focus(both.layout, friday), both.task("A"));
    const Panel calendar(Shape::CalendarOnly, 7);
    EXPECT_EQ(initial_focus(calendar.layout, friday), (PanelFocus{day(friday), std::nullopt}));
    // Today paged out of view: the first shown day.
    EXPECT_EQ(initial_focus(calendar.layout, friday + 70), (PanelFocus{day(first), std::nullopt}));
    EXPECT_EQ(initial_focus(FocusLayout{}, friday), std::nullopt);
}

TEST(KeyNavigation, AFocusIsValidWhileItsPlaceIsShown) {
    const Panel panel(Shape::SideBySide, 7);
    EXPECT_TRUE(focus_is_valid(panel.layout, panel.task("C")));
    EXPECT_FALSE(focus_is_valid(panel.layout, PanelFocus{day(first + 7), std::nullopt}));   // not shown
    EXPECT_FALSE(focus_is_valid(panel.layout, PanelFocus{list, panel.task("C").task_id}));  // not in that area
    const Panel list_only(Shape::ListOnly, 7);
    EXPECT_FALSE(focus_is_valid(list_only.layout, list_only.task("C")));
}

TEST(KeyNavigation, CtrlArrowsGiveTheDropTargets) {
    struct DropCase {
        Shape shape;
        const char* task;
        NavKey key;
        std::optional<DropTarget> target;
    };
    const DropCase cases[] = {
        // Within the area: one up, or past the next one (a drop index counts the task itself).
        {Shape::SideBySide, "B", NavKey::Up, DropTarget{list, 0, 0}},
        {Shape::SideBySide, "A", NavKey::Down, DropTarget{list, 2, 0}},
        {Shape::SideBySide, "A", NavKey::Up, std::nullopt},
        {Shape::SideBySide, "B", NavKey::Down, std::nullopt},
        {Shape::SideBySide, "D", NavKey::Up, DropTarget{day(monday), 0, 0}},
        // To the first shown day, or a neighbouring day, at the end of its tasks.
        {Shape::SideBySide, "A", NavKey::Right, DropTarget{day(first), 0, 0}},
        {Shape::SideBySide, "A", NavKey::Left, std::nullopt},
        {Shape::SideBySide, "C", NavKey::Right, DropTarget{day(tuesday), 0, 0}},
        {Shape::SideBySide, "C", NavKey::Left, DropTarget{day(first), 0, 0}},
        {Shape::CalendarOnly, "C", NavKey::Left, DropTarget{day(first), 0, 0}},
        {Shape::ListOnly, "A", NavKey::Right, std::nullopt},
    };
    for (const DropCase& c : cases) {
        const Panel panel(c.shape, 7);
        EXPECT_EQ(key_drop_target(panel.layout, panel.task(c.task), c.key), c.target)
            << c.task << " key " << static_cast<int>(c.key);
    }
    const Panel panel(Shape::SideBySide, 7);
    // The list's end: after its two tasks.
    const PanelFocus first_cell{day(first), std::nullopt};
    EXPECT_EQ(key_drop_target(panel.layout, first_cell, NavKey::Left), std::nullopt);  // not a task
    Panel from_day(Shape::SideBySide, 7);
    const FocusArea* monday_area = find_focus_area(from_day.layout, day(monday));
    ASSERT_NE(monday_area, nullptr);
    // Left from the leftmost day column drops into the list after its tasks.
    from_day.add(day(first), "E");
    from_day.paint();
    from_day.layout = focus_layout(from_day.app.panel.hit_map, from_day.app.store);
    EXPECT_EQ(key_drop_target(from_day.layout, from_day.task("E"), NavKey::Left), (DropTarget{list, 2, 0}));
}

FocusArea area_of_rows(std::size_t tasks, std::uint64_t first_shown, std::uint64_t shown_end) {
    FocusArea area;
    area.area = list;
    for (std::size_t i = 0; i < tasks; ++i) area.tasks.push_back(static_cast<std::int32_t>(i + 1));
    area.first_shown = first_shown;
    area.shown_end = shown_end;
    return area;
}

TEST(KeyNavigation, TheFocusedRowScrollsIntoView) {
    struct ScrollCase {
        std::uint64_t first_shown, shown_end;
        std::int32_t task;  // ids 1-10 are rows 0-9
        std::optional<std::uint64_t> first_row;
    };
    const ScrollCase cases[] = {
        {0, 4, 1, std::nullopt},  // shown
        {0, 4, 4, std::nullopt},  // the last shown
        {0, 4, 5, 1},             // just below: one row further
        {0, 4, 8, 4},             // further below
        {3, 7, 3, 2},             // above
        {3, 7, 1, 0},
        {5, 5, 9, 8},  // nothing fits: that row first
    };
    for (const ScrollCase& c : cases) {
        FocusLayout layout;
        layout.areas.push_back(area_of_rows(10, c.first_shown, c.shown_end));
        EXPECT_EQ(first_row_showing(layout, PanelFocus{list, c.task}), c.first_row)
            << c.first_shown << "-" << c.shown_end << " task " << c.task;
    }
    FocusLayout layout;
    layout.areas.push_back(area_of_rows(10, 0, 4));
    EXPECT_EQ(first_row_showing(layout, PanelFocus{list, std::nullopt}), std::nullopt);
    EXPECT_EQ(first_row_showing(layout, PanelFocus{list, 99}), std::nullopt);
}

TEST(KeyNavigation, AScrolledListIsReadFromThePaint) {
    Panel panel(Shape::SideBySide, 7, false);
    for (int i = 0; i < 30; ++i) panel.add(list, ("task " + std::to_string(i)).c_str());
    panel.app.panel.first_rows[list] = 5;
    panel.paint();
    const FocusLayout layout = focus_layout(panel.app.panel.hit_map, panel.app.store);
    const FocusArea* area = find_focus_area(layout, list);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->first_shown, 5u);
    EXPECT_GT(area->shown_end, 6u);
    EXPECT_LT(area->shown_end, 30u);
    EXPECT_EQ(area->tasks.size(), 30u);
    // Entering the list from the side lands on its first shown row.
    EXPECT_EQ(moved_focus(layout, PanelFocus{day(first), std::nullopt}, NavKey::Left),
              (PanelFocus{list, area->tasks[5]}));
}

TEST(KeyNavigation, PagingKeepsTheDaysPlaceInThePeriod) {
    EXPECT_EQ(paged_focus(PanelFocus{day(monday), std::nullopt}, 2), (PanelFocus{day(monday + 14), std::nullopt}));
    EXPECT_EQ(paged_focus(PanelFocus{day(monday), 7}, -1), (PanelFocus{day(monday - 7), std::nullopt}));
    EXPECT_EQ(paged_focus(PanelFocus{list, 7}, 4), (PanelFocus{list, 7}));
}

TEST(KeyNavigation, ARemovedTaskLeavesTheFocusOnItsNeighbour) {
    TaskStore store;
    const std::int32_t a = *store.add_task(list, end_of_list, "A", false, 0);
    const std::int32_t b = *store.add_task(list, end_of_list, "B", false, 0);
    EXPECT_EQ(focus_after_removal(store, list, 0), (PanelFocus{list, a}));
    EXPECT_EQ(focus_after_removal(store, list, 2), (PanelFocus{list, b}));
    EXPECT_EQ(focus_after_removal(store, day(monday), 0), (PanelFocus{day(monday), std::nullopt}));
}

}  // namespace
