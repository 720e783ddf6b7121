/*
 * Builds accessibility trees from a painted panel and checks their elements, their pixel
 * rectangles, what pressing them does and which change events two trees give. The fixture fills a
 * store and paints it; tree() then combines the panel's hit map with the current settings and
 * store. A test that needs changed regions therefore paints again before it builds the next tree.
 * Elements refer to each other by index within one tree, while ids are what is compared between
 * trees.
 */
#include "panel/accessible_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "painted_panel.h"

namespace {

using namespace painted;

const AreaKey list = AreaKey::undated();
const AreaKey day_mon = AreaKey::of_day(monday);

// Ignores its argument, so the result of a press does not depend on a real screen.
RectI fixed_work_area(RectI) { return {0, 0, 1920, 1040}; }

// Holds the day number, so a test can work out the expected name of a cell: 5 gives "day 5".
std::string day_name(DayNumber day) { return "day " + std::to_string(day); }

// A painted panel with tasks in the list and on a day, one of them done,
// coloured, with a prompt and a linked copy, and the "Undo" chip showing.
class AccessibleTreeTest : public PaintedPanelTest {
protected:
    // The 7 shared by marked and copy is what links them. The chip is switched on before paint so
    // that it gets a region of its own. ChangesAreTheEventsOfTheirElements calls this again on a
    // fresh panel, so every id must be assigned here.
    void SetUp() override {
        plain = add(list, "Buy milk");
        marked = add(list, "Call Anna", 7);
        app.store.set_task_colour(marked, TaskColour::Red);
        app.store.set_task_prompt(marked, "Ask about Sunday");
        copy = add(day_mon, "Call Anna", 7);
        done = add(day_mon, "Water plants");
        app.store.toggle_done(done);
        app.panel.undo_chip = true;
        paint();
    }

    // Takes the hit map as the last paint left it but the settings and store as they are now, so
    // without a new paint the two can differ.
    AccessibleTree tree(float scale = 1) const {
        return build_accessible_tree(
            {&app.panel.hit_map, &app.settings, &app.store, &ui_text_record(0), scale, app.today, day_name});
    }

    // A missing id fails the test but falls back to the root, so the caller can go on without an
    // invalid index. The result refers into t, which must outlive it.
    const AccessibleElement& element(const AccessibleTree& t, AccessibleId id) const {
        const std::optional<std::size_t> index = t.find(id);
        EXPECT_TRUE(index) << std::hex << id;
        return t.elements()[index.value_or(0)];
    }

public:
    // Public because the lambdas in ChangesAreTheEventsOfTheirElements reach these through a plain
    // AccessibleTreeTest reference, which protected access would not allow from a derived test.
    std::int32_t plain = 0, marked = 0, copy = 0, done = 0;
};

TEST_F(AccessibleTreeTest, TasksCarryTheirTextStateAndMarks) {
    const AccessibleTree t = tree();
    struct Case {
        std::int32_t task;
        AccessibleId parent;
        const char* name;
        bool checked;
        const char* description;
        const char* action;
    };
    // Marks are joined in the order colour, prompt, link. Colour and prompt were set on marked
    // alone, so its linked copy reports only the link. The action names what a press would do
    // next, hence "Uncheck" for the done task.
    const Case cases[] = {
        {plain, list_element_id, "Buy milk", false, "", "Check"},
        {marked, list_element_id, "Call Anna", false, "Red, Prompt, Linked copies: in the list and on one day",
         "Check"},
        {copy, day_element_id(monday), "Call Anna", false, "Linked copies: in the list and on one day", "Check"},
        {done, day_element_id(monday), "Water plants", true, "", "Uncheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessibleElement& task = element(t, task_element_id(c.task));
        EXPECT_EQ(task.role, AccessibleRole::ListItem);
        EXPECT_EQ(task.name, c.name);
        EXPECT_EQ(task.checked, c.checked);
        EXPECT_EQ(task.description, c.description);
        EXPECT_EQ(task.default_action, c.action);
        // The parent is an index into elements(), so it is turned into an id before comparing.
        EXPECT_EQ(t.elements()[task.parent].id, c.parent);
        ASSERT_TRUE(task.press);
        EXPECT_EQ(task.press->kind, HitKind::RowDoneToggle);
        EXPECT_EQ(task.press->a, static_cast<std::uint32_t>(c.task));
    }
}

TEST_F(AccessibleTreeTest, ContainersHoldTheirElementsInOrder) {
    const AccessibleTree t = tree();
    const AccessibleElement& root = t.elements()[0];
    EXPECT_EQ(root.role, AccessibleRole::Client);
    const AccessibleElement& tasks = element(t, list_element_id);
    EXPECT_EQ(tasks.role, AccessibleRole::List);
    EXPECT_EQ(tasks.name, "Tasks");
    // Two undated tasks and the add row, which comes last; the other two tasks belong to Monday's
    // cell.
    ASSERT_EQ(tasks.children.size(), 3u);
    EXPECT_EQ(t.elements()[tasks.children[0]].id, task_element_id(plain));
    EXPECT_EQ(t.elements()[tasks.children[1]].id, task_element_id(marked));
    const AccessibleElement& add_row = t.elements()[tasks.children[2]];
    EXPECT_EQ(add_row.role, AccessibleRole::PushButton);
    EXPECT_EQ(add_row.name, "+ add");

    const AccessibleElement& calendar = element(t, calendar_element_id);
    EXPECT_EQ(calendar.role, AccessibleRole::Table);
    ASSERT_EQ(calendar.children.size(), 7u);  // a week from Sunday
    for (std::size_t i = 0; i < 7; ++i) {
        const AccessibleElement& day = t.elements()[calendar.children[i]];
        // Cells follow the days without gaps: index 0 is Sunday, index 1 is Monday.
        const DayNumber number = sunday + static_cast<DayNumber>(i);
        SCOPED_TRACE(number);
        EXPECT_EQ(day.role, AccessibleRole::Cell);
        EXPECT_EQ(day.id, day_element_id(number));
        EXPECT_EQ(day.name, day_name(number));
        // Friday's cell must be selected and the other six must not.
        EXPECT_EQ(day.selected, number == friday);
    }
    const AccessibleElement& monday_cell = element(t, day_element_id(monday));
    // A lower bound only, so the cell may hold more elements after its tasks.
    ASSERT_GE(monday_cell.children.size(), 2u);
    EXPECT_EQ(t.elements()[monday_cell.children[0]].id, task_element_id(copy));
    EXPECT_EQ(t.elements()[monday_cell.children[1]].id, task_element_id(done));

    // Every element leads back to the root, and each child id names one element.
    for (std::size_t i = 0; i < t.elements().size(); ++i) {
        const AccessibleElement& e = t.elements()[i];
        // If two elements shared an id, find could return only one index for it and the check
        // would fail for the other.
        EXPECT_EQ(t.find(e.id), i) << std::hex << e.id;
        std::size_t at = i;
        // The step limit makes a cycle of parents fail the check below instead of looping for
        // ever. A task on a day needs one step to its cell and two to the calendar.
        for (int depth = 0; at != 0 && depth < 4; ++depth) at = t.elements()[at].parent;
        EXPECT_EQ(at, 0u) << std::hex << e.id;
    }
}

TEST_F(AccessibleTreeTest, HeaderButtonsAreNamedByTheirTooltips) {
    // Set after the paint in SetUp and not painted again: the regions stay those of the unpinned
    // panel, while the pin button's name and pressed state must follow the setting.
    app.settings.pinned = true;
    const AccessibleTree t = tree();
    struct Case {
        HitKind kind;
        const char* name;
        bool toggle;
        bool pressed;
    };
    const Case cases[] = {
        {HitKind::PinButton, "Unpin: use as a separate window", true, true},
        {HitKind::LockButton, "Lock: ignore clicks", true, false},
        {HitKind::SettingsButton, "Settings", false, false},
        {HitKind::UndoChip, "Undo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessibleElement* found = nullptr;
        for (const std::size_t child : t.elements()[0].children) {
            const AccessibleElement& e = t.elements()[child];
            // Header buttons are looked up by the kind of region they press, among the root's
            // direct children only.
            if (e.press && e.press->kind == c.kind) found = &e;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->role, AccessibleRole::PushButton);
        EXPECT_EQ(found->name, c.name);
        EXPECT_EQ(found->toggle, c.toggle);
        EXPECT_EQ(found->pressed, c.pressed);
        EXPECT_EQ(found->default_action, "Press");
    }
    // The view buttons both show while the list and the calendar do.
    int view_toggles = 0;
    for (const std::size_t child : t.elements()[0].children) {
        const AccessibleElement& e = t.elements()[child];
        if (!e.press || e.press->kind != HitKind::ViewToggle) continue;
        ++view_toggles;
        EXPECT_TRUE(e.toggle);
        EXPECT_TRUE(e.pressed) << e.name;
        EXPECT_TRUE(e.name == "Task list" || e.name == "Calendar") << e.name;
    }
    EXPECT_EQ(view_toggles, 2);
}

TEST_F(AccessibleTreeTest, RectanglesAreClientPixelsAndFindTheElement) {
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        const AccessibleTree t = tree(scale);
        const RectI root = t.elements()[0].rect;
        // The extra pixel leaves room for rounding: at 1.5 the width may reach 912 * 1.5 + 1 =
        // 1369.
        EXPECT_LE(root.right, static_cast<std::int32_t>(912 * scale) + 1);
        EXPECT_LE(root.bottom, static_cast<std::int32_t>(500 * scale) + 1);
        for (const std::size_t i :
             {*t.find(task_element_id(plain)), *t.find(task_element_id(done)), *t.find(day_element_id(monday))}) {
            const AccessibleElement& e = t.elements()[i];
            EXPECT_FALSE(e.rect.empty());
            const RectI parent = t.elements()[e.parent].rect;
            // The intersection equals the element's own rectangle only when it lies wholly inside
            // its parent.
            EXPECT_EQ(parent.intersect(e.rect), e.rect) << e.name;
            const PointI middle{(e.rect.left + e.rect.right) / 2, (e.rect.top + e.rect.bottom) / 2};
            const std::optional<std::size_t> at = t.element_at(middle);
            ASSERT_TRUE(at);
            // The day's middle may fall on a row of its; a row's middle is the row.
            if (e.role == AccessibleRole::ListItem) {
                EXPECT_EQ(*at, i);
            } else {
                EXPECT_TRUE(*at == i || t.elements()[*at].parent == i);
            }
        }
    }
}

TEST_F(AccessibleTreeTest, PressingAnElementIsAClickOnIt) {
    const AccessibleTree t = tree();
    const AccessibleElement& task = element(t, task_element_id(plain));
    const PanelEffects ticked = press_element(app, *task.press, fixed_work_area);
    EXPECT_TRUE(app.store.find_task(plain)->done);
    // Ticking changes stored data, so the effects must ask for a save.
    EXPECT_TRUE(ticked.save);

    // Taken from the tree built before the tick: its regions must still work after the first
    // press. The add row is the list's last child.
    const AccessibleElement& add_row = t.elements()[element(t, list_element_id).children.back()];
    const PanelEffects opened = press_element(app, *add_row.press, fixed_work_area);
    ASSERT_TRUE(opened.open_editor);

    // A region the last paint no longer shows presses nothing.
    HitRegion gone = *task.press;
    // No task in the fixture has this id, so the region matches nothing and the effects must equal
    // the empty ones.
    gone.a = 9999;
    EXPECT_EQ(press_element(app, gone, fixed_work_area), PanelEffects{});
}

TEST_F(AccessibleTreeTest, TheFocusRingNamesAnElementOfTheTree) {
    const AccessibleTree t = tree();
    // No id comes back when the flag is false, even with a focus, nor when the flag is true
    // without one.
    EXPECT_EQ(focus_element_id(PanelFocus{list, plain}, false), std::nullopt);
    EXPECT_EQ(focus_element_id(std::nullopt, true), std::nullopt);
    struct Case {
        const char* what;
        PanelFocus focus;
        AccessibleRole role;
        std::string name;
    };
    // A focus with a task means that row. Without a task it means the cell on a day, but the add
    // row in the undated list.
    std::vector<Case> cases = {
        {"a task in the list", PanelFocus{list, plain}, AccessibleRole::ListItem, "Buy milk"},
        {"a task on a day", PanelFocus{day_mon, done}, AccessibleRole::ListItem, "Water plants"},
        {"a day", PanelFocus{day_mon, std::nullopt}, AccessibleRole::Cell, day_name(monday)},
        {"the list's add row", PanelFocus{list, std::nullopt}, AccessibleRole::PushButton, "+ add"},
    };
    // The buttons come from the hit map, so each one the panel reports is tested without listing
    // it here. Their name stays empty because buttons are compared by region below.
    for (const HeaderButton& header : header_buttons(app.panel.hit_map)) {
        // Without the button this focus would mean the list's add row; a button takes precedence
        // over the area.
        PanelFocus focus{list, std::nullopt, header.button};
        cases.push_back({"a header button", focus, AccessibleRole::PushButton, ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<AccessibleId> id = focus_element_id(c.focus, true);
        ASSERT_TRUE(id);
        const AccessibleElement& e = element(t, *id);
        EXPECT_EQ(e.role, c.role);
        if (c.focus.button) {
            ASSERT_TRUE(e.press);
            EXPECT_EQ(*e.press, *find_button_region(app.panel.hit_map, *c.focus.button));
        } else {
            EXPECT_EQ(e.name, c.name);
        }
    }
}

TEST_F(AccessibleTreeTest, ChangesAreTheEventsOfTheirElements) {
    // Both functions receive the fixture instead of holding ids, because SetUp assigns the ids
    // anew after each row.
    struct Case {
        const char* what;
        std::function<void(AccessibleTreeTest&)> change;
        std::function<std::vector<AccessibleChange>(AccessibleTreeTest&)> expected;
    };
    const Case cases[] = {
        {"nothing", [](AccessibleTreeTest&) {}, [](AccessibleTreeTest&) { return std::vector<AccessibleChange>{}; }},
        {"a tick", [](AccessibleTreeTest& f) { f.app.store.toggle_done(f.plain); },
         [](AccessibleTreeTest& f) {
             // A tick reports the row alone; the list around it has the same children and gives no
             // event.
             return std::vector<AccessibleChange>{{AccessibleChangeKind::StateChange, task_element_id(f.plain)}};
         }},
        {"a task added to a day", [](AccessibleTreeTest& f) { f.add(AreaKey::of_day(tuesday), "New"); },
         [](AccessibleTreeTest&) {
             // One Reorder on the container stands for the new child, which gets no event of its
             // own.
             return std::vector<AccessibleChange>{{AccessibleChangeKind::Reorder, day_element_id(tuesday)}};
         }},
        {"a task deleted from the list", [](AccessibleTreeTest& f) { f.app.store.remove_task(f.plain); },
         [](AccessibleTreeTest&) {
             return std::vector<AccessibleChange>{{AccessibleChangeKind::Reorder, list_element_id}};
         }},
        {"the calendar paged", [](AccessibleTreeTest& f) { f.app.panel.week_offset = 1; },
         [](AccessibleTreeTest&) {
             // All seven cells are replaced, yet only the calendar reports it; the cells and tasks
             // that went or came are not listed.
             return std::vector<AccessibleChange>{{AccessibleChangeKind::Reorder, calendar_element_id}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccessibleTreeTest& f = *this;
        // Must be built before the change, since it is the state that the later tree is compared
        // with.
        const AccessibleTree before = tree();
        c.change(f);
        paint();
        EXPECT_EQ(accessible_changes(before, tree()), c.expected(f));
        // A fresh panel for the next case.
        static_cast<PaintedPanel&>(*this) = PaintedPanel();
        // Only the PaintedPanel part was replaced above. SetUp adds the tasks again, stores their
        // ids and paints, so a row that removed plain does not affect the next one.
        SetUp();
    }
}

TEST_F(AccessibleTreeTest, APinnedPanelRenamesItsPinButton) {
    const AccessibleTree before = tree();
    AccessibleId pin = 0;
    for (const AccessibleElement& e : before.elements()) {
        // The id is taken from the unpinned tree and expected again after pinning, so it must not
        // depend on the pinned state.
        if (e.press && e.press->kind == HitKind::PinButton) pin = e.id;
    }
    // 0 is the panel's own id, as the Reorder expected below shows, so it can also mean that no
    // button was found.
    ASSERT_NE(pin, 0);
    app.settings.pinned = true;
    paint();
    // A pinned panel also leaves out its window buttons: the panel's own
    // children change.
    const std::vector<AccessibleChange> expected{{AccessibleChangeKind::Reorder, 0},
                                                 {AccessibleChangeKind::NameChange, pin},
                                                 {AccessibleChangeKind::StateChange, pin}};
    // Vectors are compared, so the order counts too: the container's Reorder first, then the
    // button's name, then its state.
    EXPECT_EQ(accessible_changes(before, tree()), expected);
}

}  // namespace
