/*
 * Checks a drop in its two halves: drop_target turns a point on the painted panel into an area, an
 * index and a marker height, and drop_task applies that to the store. Points and targets come from
 * the hit map of the last paint, so a test fills the store, paints and only then asks for them.
 * Within an area a drop reorders. From the undated list to a day it makes a linked copy, and from
 * a day to another area it moves the task, merging it where the group is already present.
 */
#include "panel/task_drop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "painted_panel.h"
#include "store_contents.h"

namespace {

using namespace painted;
using Texts = std::map<AreaKey, std::vector<std::string>>;

const AreaKey list = AreaKey::undated();
const AreaKey day_sun = AreaKey::of_day(sunday);
const AreaKey day_mon = AreaKey::of_day(monday);
const AreaKey day_tue = AreaKey::of_day(tuesday);

class TaskDrop : public PaintedPanelTest {};

TEST_F(TaskDrop, TargetIsTheRowWhoseUpperHalfHoldsThePoint) {
    const std::int32_t a = add(list, "A");
    const std::int32_t b = add(list, "B");
    add(list, "C");
    paint();
    const PanelHitMap& map = app.panel.hit_map;
    struct Case {
        PointF q;
        std::size_t index;
        float marker;
    };
    // Rows start at 54 and are 26 high, so the marker for index i stands at 54 + 26 * i: index 3
    // gives 132. The first row's middle is 54 + 13 = 67, and a point at 66.9 still belongs to its
    // upper half.
    const Case cases[] = {
        {in_row(a, true), 0, 54},    // upper half of the first row
        {in_row(a, false), 1, 80},   // lower half: before the second
        {in_row(b, false), 2, 106},  // between the second and the third
        {below_rows(list), 3, 132},  // below every row: after the last
        {{120, 54 + 13.0f}, 1, 80},  // exactly the middle counts as the lower half
        {{120, 54 + 12.9f}, 0, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.q.x << "," << c.q.y);
        const std::optional<DropTarget> target = drop_target(map, c.q);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->area, list);
        EXPECT_EQ(target->index, c.index);
        EXPECT_FLOAT_EQ(target->marker_y, c.marker);
    }
}

TEST_F(TaskDrop, EmptyAreaTakesTheDropAtItsAddRowAndOutsideIsNoTarget) {
    add(list, "A");
    paint();
    const PanelHitMap& map = app.panel.hit_map;
    const std::optional<DropTarget> on_day = drop_target(map, below_rows(day_mon));
    ASSERT_TRUE(on_day);
    EXPECT_EQ(on_day->area, day_mon);
    EXPECT_EQ(on_day->index, 0u);
    // With no rows to stand between, the marker goes to the top of the add row.
    EXPECT_FLOAT_EQ(on_day->marker_y, map.add_row_rect(day_mon)->top);
    // The header, the gap between two columns and the panel's margin are no area.
    EXPECT_FALSE(drop_target(map, {400, 20}));
    EXPECT_FALSE(drop_target(map, {248 + 88 + 3, 200}));
    EXPECT_FALSE(drop_target(map, {120, 495}));
}

TEST_F(TaskDrop, ScrolledAreaCountsRowsFromItsFirstShownRow) {
    for (int i = 0; i < 30; ++i) add(list, ("T" + std::to_string(i)).c_str());
    app.panel.first_rows[list] = 5;
    paint();
    const std::int32_t sixth = app.store.tasks_of_area(list)[5].id;
    const std::optional<DropTarget> target = drop_target(app.panel.hit_map, in_row(sixth, true));
    ASSERT_TRUE(target);
    // The index counts from the start of the store's list, including the five rows scrolled away,
    // while the marker is where the row is shown: at the top, 54.
    EXPECT_EQ(target->index, 5u);
    EXPECT_FLOAT_EQ(target->marker_y, 54);
}

// One drag and drop, from a store made by `setup`: the task `dragged` (by
// text, in `from`) released at the point `where` gives; the areas after it.
struct DropCase {
    const char* name;
    std::function<void(PaintedPanel&)> setup;
    const char* dragged;
    AreaKey from;
    std::function<PointF(const PaintedPanel&)> where;
    // Areas without tasks are left out, such as Sunday once its only task has moved away.
    Texts after;
    // The result expected from drop_task. When it is false, the whole store must also be as it was
    // before.
    bool saved;
};

TEST(TaskDropTable, DropsMoveCopyMergeOrChangeNothing) {
    // Points are taken from the paint once the store is set up.
    auto row = [](const char* text, AreaKey area, bool upper) {
        // Captures by value, because the returned function is kept in the table and called after
        // this one has ended.
        return [=](const PaintedPanel& p) { return p.in_row(p.id_of(text, area), upper); };
    };
    auto below = [](AreaKey area) { return [=](const PaintedPanel& p) { return p.below_rows(area); }; };
    auto abc = [](PaintedPanel& p) {
        p.add(list, "A");
        p.add(list, "B");
        p.add(list, "C");
    };
    // A in the list with a copy on Sunday (group 1).
    auto copied = [](PaintedPanel& p) {
        // The shared group number 1 is what links the two tasks; their equal texts alone would
        // not.
        p.add(list, "A", 1);
        p.add(list, "B");
        p.add(day_sun, "A", 1);
    };
    // A target's index is counted with the dragged task still in its place. Dropping A on the
    // upper half of C gives index 2; once A is taken out, that place is index 1, so the result is
    // B, A, C. For the same reason both index 0 and index 1 leave A where it is, and such drops
    // return false.
    const DropCase cases[] = {
        {"first between second and third", abc, "A", list, row("C", list, true), {{list, {"B", "A", "C"}}}, true},
        {"first onto the second's lower half", abc, "A", list, row("B", list, false), {{list, {"B", "A", "C"}}}, true},
        {"first below the list's end", abc, "A", list, below(list), {{list, {"B", "C", "A"}}}, true},
        {"last to the top", abc, "C", list, row("A", list, true), {{list, {"C", "A", "B"}}}, true},
        {"just below itself", abc, "A", list, row("A", list, false), {{list, {"A", "B", "C"}}}, false},
        {"onto its own upper half", abc, "B", list, row("B", list, true), {{list, {"A", "B", "C"}}}, false},
        {"last below the list's end", abc, "C", list, below(list), {{list, {"A", "B", "C"}}}, false},
        {"list task onto an empty day",
         abc,
         "B",
         list,
         below(day_mon),
         {{list, {"A", "B", "C"}}, {day_mon, {"B"}}},
         true},
        {"list task between a day's tasks",
         [](PaintedPanel& p) {
             // The upper half of Y gives index 1 on Monday, so the copy lands between X and Y
             // while A also stays in the list.
             p.add(list, "A");
             p.add(day_mon, "X");
             p.add(day_mon, "Y");
         },
         "A",
         list,
         row("Y", day_mon, true),
         {{list, {"A"}}, {day_mon, {"X", "A", "Y"}}},
         true},
        {"list task onto a day that holds its copy",
         copied,
         "A",
         list,
         below(day_sun),
         {{list, {"A", "B"}}, {day_sun, {"A"}}},
         false},
        {"a day's copy onto another day",
         copied,
         "A",
         day_sun,
         below(day_tue),
         {{list, {"A", "B"}}, {day_tue, {"A"}}},
         true},
        {"a day's copy back onto the list that holds its original",
         copied,
         "A",
         day_sun,
         row("B", list, false),
         {{list, {"A", "B"}}},
         true},
        {"a day's task onto the list at the drop position",
         [](PaintedPanel& p) {
             // A day's task moves to the list instead of being copied: Sunday ends up empty, and D
             // takes index 1.
             p.add(list, "A");
             p.add(list, "B");
             p.add(day_sun, "D", 4);
         },
         "D",
         day_sun,
         row("B", list, true),
         {{list, {"A", "D", "B"}}},
         true},
        {"a copy onto a day that already holds the group",
         [](PaintedPanel& p) {
             // Tuesday already holds group 1, so Sunday's copy merges into it. Tuesday's own A
             // keeps its place before Z, although the drop was below every row.
             p.add(list, "A", 1);
             p.add(day_sun, "A", 1);
             p.add(day_tue, "A", 1);
             p.add(day_tue, "Z");
         },
         "A",
         day_sun,
         below(day_tue),
         {{list, {"A"}}, {day_tue, {"A", "Z"}}},
         true},
        {"reordering within a day",
         [](PaintedPanel& p) {
             p.add(day_mon, "X");
             p.add(day_mon, "Y");
             p.add(day_mon, "Z");
         },
         "Z",
         day_mon,
         row("X", day_mon, true),
         {{day_mon, {"Z", "X", "Y"}}},
         true},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for every case, so no store, scroll position or hit map carries over from
        // the one before.
        PaintedPanel panel;
        c.setup(panel);
        panel.paint();
        const TaskStore before = panel.app.store;
        const std::optional<DropTarget> target = drop_target(panel.app.panel.hit_map, c.where(panel));
        ASSERT_TRUE(target);
        // The id is looked up by text and area together, because a task and its copy have the same
        // text.
        EXPECT_EQ(drop_task(panel.app.store, panel.id_of(c.dragged, c.from), *target), c.saved);
        EXPECT_EQ(panel.texts(), c.after);
        if (!c.saved) {
            // Equal texts would not show a changed group, prompt, colour or done mark, so the full
            // contents are compared as well.
            EXPECT_EQ(contents_of(panel.app.store), contents_of(before));
        }
    }
}

class TaskDropCopy : public PaintedPanelTest {};

TEST_F(TaskDropCopy, CopyIsLinkedAndCarriesTheTask) {
    const std::int32_t a = add(list, "A");
    app.store.set_task_prompt(a, "line one\nline two");
    app.store.set_task_colour(a, TaskColour::Green);
    app.store.toggle_done(a);
    paint();
    ASSERT_TRUE(drop_task(app.store, a, *drop_target(app.panel.hit_map, below_rows(day_mon))));
    const Task& original = app.store.tasks_of_area(list).at(0);
    const Task& copy = app.store.tasks_of_area(day_mon).at(0);
    // Group 0 means no link. The drop has to give the original a group too, or the copy would have
    // nothing to share with it.
    EXPECT_NE(original.group, 0);
    EXPECT_EQ(copy.group, original.group);
    EXPECT_EQ((TaskContents{copy.text, copy.prompt, copy.group, copy.done, copy.colour}),
              (TaskContents{"A", "line one\nline two", original.group, true, TaskColour::Green}));
    // Ticking the copy ticks both; deleting one leaves the other.
    app.store.toggle_done(copy.id);
    // The task was done before the drop, so this tick clears the mark on both.
    EXPECT_FALSE(app.store.find_task(a)->done);
    app.store.remove_task(copy.id);
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));
}

TEST_F(TaskDropCopy, ACopyKeepsAnExistingGroupAndANewGroupIsTheNextOne) {
    const std::int32_t a = add(list, "A", 7);
    const std::int32_t b = add(list, "B");
    paint();
    ASSERT_TRUE(drop_task(app.store, a, *drop_target(app.panel.hit_map, below_rows(day_mon))));
    EXPECT_EQ(app.store.tasks_of_area(day_mon).at(0).group, 7);
    // Painted again so that the second target comes from a hit map that knows Monday's new copy.
    paint();
    ASSERT_TRUE(drop_task(app.store, b, *drop_target(app.panel.hit_map, below_rows(day_tue))));
    // One past 7, the highest group in the store. The original B takes the new number along with
    // its copy.
    EXPECT_EQ(app.store.find_task(b)->group, 8);
    EXPECT_EQ(app.store.tasks_of_area(day_tue).at(0).group, 8);
}

TEST_F(TaskDropCopy, NoGroupLeftChangesNothing) {
    // Takes the highest group number there is, so the next one would be out of range.
    add(list, "full", max_group);
    const std::int32_t a = add(list, "A");
    paint();
    const TaskStore before = app.store;
    EXPECT_FALSE(drop_task(app.store, a, *drop_target(app.panel.hit_map, below_rows(day_mon))));
    // The comparison includes groups, so it also shows that A was not given one before the drop
    // was refused.
    EXPECT_EQ(contents_of(app.store), contents_of(before));
}

TEST_F(TaskDropCopy, AGoneTaskDropsNothing) {
    const std::int32_t a = add(list, "A");
    add(list, "B");
    paint();
    // Taken while A still exists, so both the target and the id are out of date by the time of the
    // drop. drop_task has to look the id up again and return false.
    const DropTarget target = *drop_target(app.panel.hit_map, below_rows(list));
    app.store.remove_task(a);
    EXPECT_FALSE(drop_task(app.store, a, target));
    EXPECT_EQ(texts(), (Texts{{list, {"B"}}}));
}

}  // namespace
