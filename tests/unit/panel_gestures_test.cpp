/*
 * Tests how a panel press becomes a decision, how that decision is applied, and how a gesture then
 * runs to its end. Painting fills a hit map, decide_press picks an action from it together with
 * the settings and panel size, and apply_press changes the app state and returns the PanelEffects
 * the window still has to carry out. Drags continue through move_gesture and end_gesture, sharing
 * the gesture stored in app.panel. Because decisions read the last painted hit map, tests on a
 * painted panel call paint() after changing tasks or settings and before pressing. Later groups
 * cover the right button and its menus, the restore rectangle, and undo and redo.
 */
#include "panel/panel_gestures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "painted_panel.h"
#include "panel/task_drop.h"
#include "store_contents.h"

namespace {

using namespace painted;
using Texts = std::map<AreaKey, std::vector<std::string>>;

// The two areas used most here: the undated list, and the day held in monday. They also serve as
// keys into first_rows and into the expected Texts.
const AreaKey list = AreaKey::undated();
const AreaKey day_mon = AreaKey::of_day(monday);

// The left and top are zero, so a rectangle that overruns the right edge is pulled back by exactly
// its right minus 1920.
constexpr RectI work_area{0, 0, 1920, 1040};
// Stands in for the monitor lookup that apply_press, end_gesture and apply_restore_rect take as an
// argument. It ignores the rectangle it is given, so results don't depend on the screens of the
// machine running the tests.
RectI fixed_work_area(RectI) { return work_area; }

// Builds a region at a fixed place whose centre is (150, 150), the point the single-region tests
// press. What a and b mean depends on the kind: a task id, a period, a day or a first row, for
// example.
HitRegion region(HitKind kind, std::uint32_t a = 0, std::uint64_t b = 0) {
    return HitRegion{RectF{100, 100, 200, 200}, kind, a, b};
}

// --- the press ---

// A panel whose paint shows a region of every kind: the list and a day with
// more tasks than fit (both footers), the first list task hovered with a
// prompt (its three buttons), the "Undo" chip, and the calendar beside the
// list with its chips and splitters.
class PaintedPress : public PaintedPanelTest {
protected:
    void SetUp() override {
        // The prompt goes to the first task because that row is the one hovered below, and it sits
        // at the top where the paint shows it even though the list overflows.
        const std::int32_t first = add(list, "With a prompt");
        app.store.set_task_prompt(first, "Say hello");
        for (int i = 0; i < 30; ++i) add(list, ("List task " + std::to_string(i)).c_str());
        for (int i = 0; i < 20; ++i) add(day_mon, ("Monday task " + std::to_string(i)).c_str());
        // Hover is written straight into the state, as no pointer moves in these tests. It has to
        // be in place before paint(), since the row's buttons come from the painted hover.
        app.panel.hover.row = first;
        app.panel.hover.area = list;
        // Set without any deletion behind it. That is enough here, because this fixture's test
        // decides presses and does not apply them.
        app.panel.undo_chip = true;
    }

    static PointF centre(const RectF& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // The first painted region of the kind that is the topmost at its own
    // centre, where a user would press it; nothing when every one is covered.
    std::optional<HitRegion> pressable(HitKind kind) const {
        // A region may be painted and still be covered by a later one, so finding the kind is not
        // enough. The hit test is asked what lies at the region's centre, and the region counts if
        // the answer equals it by value. With several of a kind, such as the row texts, the first
        // uncovered one is returned.
        for (const HitRegion& r : app.panel.hit_map.regions()) {
            if (r.kind != kind) continue;
            const HitRegion* topmost = find_hit(app.panel.hit_map, centre(r.rect));
            if (topmost != nullptr && *topmost == r) return r;
        }
        return std::nullopt;
    }
};

// Each kind pressed where the paint put it: the frame test must leave the
// header's controls to their regions, and no region may lie under another
// that takes its presses.
TEST_F(PaintedPress, EachKindDoesItsActionWhereThePaintPutIt) {
    // One row per kind, with the expected action when unpinned and when pinned. The locked mode
    // needs no column, as its expectation is worked out from the kind inside the loop.
    struct Case {
        HitKind kind;
        PressAction unpinned;
        // Nothing: pinned or locked, the control is shown greyed and the paint
        // gives it no region, so a press there reaches nothing of it.
        std::optional<PressAction> pinned;
    };
    const Case cases[] = {
        {HitKind::RowText, PressAction::StartTaskDrag, PressAction::StartTaskDrag},
        {HitKind::ListSplitter, PressAction::StartSplitter, PressAction::Nothing},
        {HitKind::ColumnSplitter, PressAction::StartColumns, PressAction::Nothing},
        {HitKind::RowPromptButton, PressAction::OpenPromptEditor, PressAction::OpenPromptEditor},
        {HitKind::RowCopyPromptButton, PressAction::CopyPrompt, PressAction::CopyPrompt},
        {HitKind::AddRow, PressAction::OpenNewTaskEditor, PressAction::OpenNewTaskEditor},
        {HitKind::TaskArea, PressAction::Nothing, PressAction::Nothing},
        {HitKind::PinButton, PressAction::TogglePin, PressAction::TogglePin},
        {HitKind::LockButton, PressAction::ToggleLock, PressAction::ToggleLock},
        {HitKind::SettingsButton, PressAction::OpenSettingsMenu, PressAction::OpenSettingsMenu},
        {HitKind::MinimizeButton, PressAction::Minimize, std::nullopt},
        {HitKind::MaximizeButton, PressAction::MaximizeOrRestore, std::nullopt},
        {HitKind::PeriodChip, PressAction::SetPeriod, PressAction::SetPeriod},
        {HitKind::WeekBackChip, PressAction::WeekBack, PressAction::WeekBack},
        {HitKind::WeekForwardChip, PressAction::WeekForward, PressAction::WeekForward},
        {HitKind::TodayChip, PressAction::Today, PressAction::Today},
        {HitKind::RowDoneToggle, PressAction::ToggleDone, PressAction::ToggleDone},
        {HitKind::RowDeleteButton, PressAction::DeleteTask, PressAction::DeleteTask},
        {HitKind::ViewToggle, PressAction::SwitchView, PressAction::SwitchView},
        {HitKind::ListFooter, PressAction::Scroll, PressAction::Scroll},
        {HitKind::DayFooter, PressAction::Scroll, PressAction::Scroll},
        {HitKind::UndoChip, PressAction::Undo, PressAction::Undo},
    };
    struct Mode {
        const char* name;
        bool pinned, locked;
    };
    // Pinned and locked are tried separately, never together. The settings must be changed before
    // paint(), because they decide which controls get a region at all.
    for (const Mode mode : {Mode{"unpinned", false, false}, Mode{"pinned", true, false}, Mode{"locked", false, true}}) {
        app.settings.pinned = mode.pinned;
        app.settings.locked = mode.locked;
        paint();
        // Built anew after each paint. The size is the panel's in DIP and lets decide_press tell
        // the frame and header from the inside.
        const HitContext context{app.panel.hit_map, app.settings, {912, 500}, false};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << mode.name << ", kind " << static_cast<int>(c.kind));
            const std::optional<HitRegion> r = pressable(c.kind);
            // An absent pinned action means no region is expected when pinned or when locked. The
            // loop then moves on, since there is no rectangle to press.
            if ((mode.pinned || mode.locked) && !c.pinned) {
                EXPECT_FALSE(r) << "a greyed control can be pressed";
                continue;
            }
            ASSERT_TRUE(r) << "no region of the kind can be pressed";
            // The press goes to the real painted centre, so a header button that the frame test
            // claimed for resizing or moving the window would fail here.
            const PressDecision decision = decide_press(context, centre(r->rect));
            // Locked, only the lock button answers; every other press is ignored.
            const PressAction expected =
                mode.locked   ? (c.kind == HitKind::LockButton ? PressAction::ToggleLock : PressAction::Ignore)
                : mode.pinned ? *c.pinned
                              : c.unpinned;
            EXPECT_EQ(decision.action, expected);
            // The region is reported even when the action is Ignore or Nothing, so this check
            // holds in all three modes.
            EXPECT_EQ(decision.region, *r);
        }
    }
}

// Checks the order of the tests inside decide_press. The task area covers the whole panel from (0,
// 0), so a press on the edge would land in it if regions were asked before the frame.
TEST(PressDecision, FrameDecidesBeforeTheRegions) {
    PanelHitMap map;
    map.push_region(HitRegion{RectF{0, 0, 800, 500}, HitKind::TaskArea, 0, 0});
    // Lies on top of the task area and inside the header band. At (610, 20) it has to win over
    // both the area below it and the header's window move.
    map.push_region(HitRegion{RectF{600, 11, 626, 37}, HitKind::SettingsButton, 0, 0});
    Settings settings;
    const HitContext context{map, settings, {800, 500}, false};
    const PressDecision edge = decide_press(context, {3, 10});
    EXPECT_EQ(edge.action, PressAction::StartResize);
    // The flags run left, top, right, bottom. The point (3, 10) is near both the left and the top
    // edge, so it grabs the corner and sets the first two.
    EXPECT_EQ(edge.frame, (FrameHit{FrameHit::Kind::Edges, true, true, false, false}));
    EXPECT_EQ(decide_press(context, {610, 20}).action, PressAction::OpenSettingsMenu);
    // Nothing under the press: empty header space moves the window, the rest does nothing.
    PanelHitMap empty;
    const HitContext bare{empty, settings, {800, 500}, false};
    EXPECT_EQ(decide_press(bare, {400, 20}).action, PressAction::MoveWindow);
    EXPECT_EQ(decide_press(bare, {400, 200}).action, PressAction::Nothing);
    // The context was built before this change and is used again as it is, so the test relies on
    // it referring to the settings rather than holding a copy.
    settings.locked = true;
    EXPECT_EQ(decide_press(bare, {400, 20}).action, PressAction::Ignore);
}

// A step is the period in whole weeks, with the remainder dropped: 30 days move 30 / 7 = 4 weeks.
// The result is held within -5200 and 5200, so 5198 + 4 = 5202 gives 5200. Stepping back from the
// limit counts from the limit itself: 5200 - 4 = 5196.
TEST(WeekOffset, MovesByThePeriodInWeeksWithinTheLimits) {
    struct Case {
        std::int32_t offset, period;
        bool forward;
        std::int32_t after;
    };
    const Case cases[] = {
        {0, 7, true, 1},           {0, 14, false, -2},        {3, 21, true, 6},
        {0, 30, true, 4},          {5198, 30, true, 5200},    {5200, 7, true, 5200},
        {-5197, 30, false, -5200}, {-5200, 14, false, -5200}, {5200, 30, false, 5196},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset << " " << c.period << " " << c.forward);
        EXPECT_EQ(shifted_week_offset(c.offset, c.period, c.forward), c.after);
    }
}

// Sends one region through both decide_press and apply_press. The hit map holds nothing else, and
// (150, 150) lies clear of the edges and header of an 800 by 500 panel, so the region's kind alone
// picks the action.
class ImmediateAction : public PaintedPanelTest {
protected:
    PanelEffects press(const HitRegion& r) {
        PanelHitMap map;
        map.push_region(r);
        const HitContext context{map, app.settings, {800, 500}, false};
        const PressDecision decision = decide_press(context, {150, 150});
        // The third argument is the press in DIP, the fourth the position from the window message.
        // The latter is (0, 0) here, which is why the expected command_at further down is (0, 0)
        // too.
        return apply_press(app, decision, {150, 150}, {0, 0}, fixed_work_area);
    }
};

TEST_F(ImmediateAction, PeriodChipForgetsTheScrollingAndSaves) {
    // An old scroll position has to be there first, otherwise the emptiness check at the end would
    // pass without the press doing anything.
    app.panel.first_rows[list] = 4;
    // The effects are listed as save, repaint, capture, then a flag that is set here by presses
    // that change the view, then offer_undo, which is false when left out. The region's payload 21
    // is the new period in days.
    EXPECT_EQ(press(region(HitKind::PeriodChip, 21)), (PanelEffects{true, true, false, false}));
    EXPECT_EQ(app.settings.period_days, 21);
    EXPECT_TRUE(app.panel.first_rows.empty());
}

TEST_F(ImmediateAction, WeekChipsRepaintWithoutSaving) {
    // Thirty days make each press move four weeks: two forward presses reach 8, and one back
    // returns to 4.
    app.settings.period_days = 30;
    EXPECT_EQ(press(region(HitKind::WeekForwardChip)), (PanelEffects{false, true, false, false}));
    EXPECT_EQ(press(region(HitKind::WeekForwardChip)).save, false);
    EXPECT_EQ(app.panel.week_offset, 8);
    press(region(HitKind::WeekBackChip));
    EXPECT_EQ(app.panel.week_offset, 4);
    EXPECT_EQ(press(region(HitKind::TodayChip)), (PanelEffects{false, true, false, false}));
    EXPECT_EQ(app.panel.week_offset, 0);
}

TEST_F(ImmediateAction, TodayOnAListOnlyPanelShowsTheCalendarAgain) {
    app.settings.view = ViewMode::ListOnly;
    app.settings.list_width = 240;
    // A list-only panel is 252 wide, the list's 240 and 12 more. The height of 500 stays as it is
    // when the calendar returns.
    app.panel_rect = {300, 100, 552, 600};
    app.panel.week_offset = -3;
    // Today changes the view here and not just the week, so the press also saves and sets the
    // fourth flag, unlike the same chip in the test above.
    EXPECT_EQ(press(region(HitKind::TodayChip)), (PanelEffects{true, true, false, true}));
    EXPECT_EQ(app.panel.week_offset, 0);
    EXPECT_EQ(app.settings.view, ViewMode::Both);
    // Its left and top stay; it takes the saved size again.
    EXPECT_EQ(app.panel_rect, (RectI{300, 100, 1212, 600}));
    EXPECT_EQ(app.settings.position, (PointI{300, 100}));
}

// A toggle flips its own part of the panel. When that would leave nothing on show, the other part
// takes its place: on ListOnly the list's button gives CalendarOnly, while the calendar's button
// gives Both.
TEST_F(ImmediateAction, ViewTogglesFollowTheTable) {
    struct Case {
        ViewMode view;
        std::uint32_t toggle;  // the payload: 0 the calendar's button, 1 the list's, in the low byte
        ViewMode after;
    };
    using enum ViewMode;
    // The last row has 0x100 as its payload. Its low byte is 0, so it must act like the calendar's
    // button even though the whole number is not 0.
    const Case cases[] = {{Both, 0, ListOnly},         {Both, 1, CalendarOnly},     {ListOnly, 0, Both},
                          {ListOnly, 1, CalendarOnly}, {CalendarOnly, 0, ListOnly}, {CalendarOnly, 1, Both},
                          {Both, 0x100, ListOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.view) << " " << c.toggle);
        app.settings.view = c.view;
        // Set again for every case, since the press clears it. A row hovered in the old view may
        // not be under the pointer in the new one.
        app.panel.hover.row = 3;
        EXPECT_EQ(press(region(HitKind::ViewToggle, c.toggle)), (PanelEffects{true, true, false, true}));
        EXPECT_EQ(app.settings.view, c.after);
        EXPECT_FALSE(app.panel.hover.row);
    }
    // The list alone is the list's width and 12 DIP.
    app.settings.view = ViewMode::Both;
    app.panel_rect = {100, 100, 900, 600};
    press(region(HitKind::ViewToggle, 0));
    // The left edge stays at 100 and the right becomes 100 + 240 + 12 = 352.
    EXPECT_EQ(app.panel_rect, (RectI{100, 100, 352, 600}));
}

// The third argument of add puts tasks in a group. Ticking the copy on the day also ticks the list
// task in group 2, while B, added without a group, stays open.
TEST_F(ImmediateAction, TickingMarksTheWholeGroupAndSaves) {
    const std::int32_t a = add(list, "A", 2);
    const std::int32_t copy = add(day_mon, "A", 2);
    const std::int32_t b = add(list, "B");
    EXPECT_EQ(press(region(HitKind::RowDoneToggle, static_cast<std::uint32_t>(copy))),
              (PanelEffects{true, true, false, false}));
    EXPECT_TRUE(app.store.find_task(a)->done);
    EXPECT_TRUE(app.store.find_task(copy)->done);
    EXPECT_FALSE(app.store.find_task(b)->done);
    // A task gone meanwhile changes nothing, but the press still saves and repaints.
    const TaskStore before = app.store;
    // No task has the id 99, so apply_press has to cope with an id that finds nothing in the
    // store.
    EXPECT_EQ(press(region(HitKind::RowDoneToggle, 99)), (PanelEffects{true, true, false, false}));
    EXPECT_EQ(contents_of(app.store), contents_of(before));
}

// Deletion works on the single task id, unlike ticking, which spreads to the group. The hovered
// row is the deleted one, so the hover has to be cleared with it.
TEST_F(ImmediateAction, DeletingRemovesOneCopyOnly) {
    add(list, "A", 2);
    const std::int32_t copy = add(day_mon, "A", 2);
    app.panel.hover.row = copy;
    // The trailing true is offer_undo. It goes together with undo_chip being set in the state,
    // which makes the next paint show the chip.
    EXPECT_EQ(press(region(HitKind::RowDeleteButton, static_cast<std::uint32_t>(copy))),
              (PanelEffects{true, true, false, false, true}));
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));
    EXPECT_FALSE(app.panel.hover.row);
    EXPECT_TRUE(app.panel.undo_chip);
}

TEST_F(ImmediateAction, FootersScrollTheirArea) {
    // The second payload number is the row to show first. The list needs nothing more; a day's
    // footer carries the day in the first number.
    EXPECT_EQ(press(region(HitKind::ListFooter, 0, 6)), (PanelEffects{false, true, false, false}));
    EXPECT_EQ(app.panel.first_rows.at(list), 6u);
    press(region(HitKind::DayFooter, static_cast<std::uint32_t>(monday), 2));
    EXPECT_EQ(app.panel.first_rows.at(day_mon), 2u);
    // A day before 1970 comes back from its payload.
    press(region(HitKind::DayFooter, static_cast<std::uint32_t>(-40), 1));
    EXPECT_EQ(app.panel.first_rows.at(AreaKey::of_day(-40)), 1u);
}

// These presses return a request for the window to carry out. Settings must stay equal and no
// gesture may start, even for pinning and locking, whose settings are not changed by apply_press.
TEST_F(ImmediateAction, WindowActionsAreAskedForAndLeaveTheStateAlone) {
    const std::int32_t a = add(list, "A");
    // Starts from default effects and sets just the named fields, so comparing whole values also
    // proves that no other effect was asked for.
    const auto asking = [](auto fill) {
        PanelEffects effects;
        fill(effects);
        return effects;
    };
    const auto command = [&](WindowCommand c) {
        return asking([&](PanelEffects& e) {
            e.command = c;
            e.command_at = {0, 0};
        });
    };
    struct Case {
        HitKind kind;
        PanelEffects effects;
    };
    // The settings menu is opened with the rectangle of the button pressed, so the expected value
    // is taken from the same helper that builds the region.
    const RectF button = region(HitKind::SettingsButton).rect;
    const Case cases[] = {
        {HitKind::RowPromptButton, asking([&](PanelEffects& e) { e.open_editor = PromptEditRequest{a}; })},
        {HitKind::RowCopyPromptButton, asking([&](PanelEffects& e) { e.copy_prompt = a; })},
        {HitKind::AddRow, asking([&](PanelEffects& e) {
             // The press below puts the task's id into the first payload number for every kind.
             // For the add row that number is read as part of an area, so the expected area is
             // decoded from the same two numbers.
             e.open_editor = NewTaskRequest{area_from_payload(static_cast<std::uint32_t>(a), 0)};
         })},
        {HitKind::PinButton, command(WindowCommand::TogglePin)},
        {HitKind::LockButton, command(WindowCommand::ToggleLock)},
        {HitKind::SettingsButton, asking([&](PanelEffects& e) {
             e.menu = MenuOpening{MenuOpening::Kind::Settings, 0, 0, std::nullopt, button};
         })},
        {HitKind::MinimizeButton, command(WindowCommand::Minimize)},
        {HitKind::MaximizeButton, command(WindowCommand::MaximizeOrRestore)},
        {HitKind::TaskArea, PanelEffects{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Settings settings = app.settings;
        EXPECT_EQ(press(region(c.kind, static_cast<std::uint32_t>(a))), c.effects);
        EXPECT_EQ(app.settings, settings);
        EXPECT_FALSE(gesture_running(app.panel));
    }
}

// --- the gestures ---

TEST(ResizeGesture, EachEdgeStopsAtTheMinimumSize) {
    const RectI start{1000, 200, 1800, 700};
    const SizeI minimum{510, 280};
    struct Case {
        const char* name;
        bool l, t, r, b;
        PointI cursor;  // the press was at (0, 0)
        RectI rect;
    };
    const Case cases[] = {
        {"left out", true, false, false, false, {-50, 9}, {950, 200, 1800, 700}},
        {"left in, within the minimum", true, false, false, false, {200, 0}, {1200, 200, 1800, 700}},
        {"left beyond the minimum", true, false, false, false, {400, 0}, {1290, 200, 1800, 700}},
        {"top beyond the minimum", false, true, false, false, {0, 300}, {1000, 420, 1800, 700}},
        {"right beyond the minimum", false, false, true, false, {-400, 0}, {1000, 200, 1510, 700}},
        {"right out", false, false, true, false, {120, 40}, {1000, 200, 1920, 700}},
        {"bottom beyond the minimum", false, false, false, true, {0, -300}, {1000, 200, 1800, 480}},
        {"top-left corner", true, true, false, false, {30, -20}, {1030, 180, 1800, 700}},
        {"bottom-right corner beyond", false, false, true, true, {-900, -900}, {1000, 200, 1510, 480}},
        {"top-right, top beyond", false, true, true, false, {10, 260}, {1000, 420, 1810, 700}},
        {"bottom-left, left beyond", true, false, false, true, {500, 10}, {1290, 200, 1800, 710}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the four flags is left, top, right, bottom. A corner sets two of them, and
        // each direction is limited separately: in the top-right case the top stops at 420 while
        // the right still moves by its full 10.
        const ResizeGesture gesture{{0, 0}, start, c.l, c.t, c.r, c.b};
        EXPECT_EQ(resized_rect(gesture, c.cursor, minimum), c.rect);
    }
}

TEST(SplitterGesture, KeepsTheListAndTheCalendarWithinTheirLimits) {
    struct Case {
        const char* name;
        // Holds the pointer's coordinate at the press, the list's size at the press, and whether
        // the list is stacked above the calendar.
        SplitterGesture gesture;
        PointF p;
        float panel_height;
        std::int32_t saved_width, size;
    };
    // The size is the starting size plus the pointer's travel cut to whole DIP: 290.7 - 240 = 50.7
    // gives 50, so 230 becomes 280. The upper limit comes from the saved width or the panel's
    // height. When it falls below the least size the least wins: 600 - 616 is negative, so the
    // list is 188 wide.
    const Case cases[] = {
        {"side by side, wider", {240, 230, false}, {290.7f, 0}, 500, 1040, 280},
        {"the delta is whole DIP towards zero", {240, 230, false}, {239.5f, 0}, 500, 1040, 230},
        {"side by side, at most the saved width less 616", {240, 230, false}, {900, 0}, 500, 1040, 424},
        {"side by side, at least 188", {240, 230, false}, {20, 0}, 500, 1040, 188},
        {"side by side, too small for both: 188", {240, 230, false}, {300, 0}, 500, 600, 188},
        {"stacked, taller", {238, 190, true}, {0, 258}, 700, 1040, 210},
        {"stacked, at most the height less 298", {238, 190, true}, {0, 600}, 700.9f, 1040, 402},
        {"stacked, at least 60", {238, 190, true}, {0, 40}, 700, 1040, 60},
        {"stacked, too small for both: 60", {238, 190, true}, {0, 238}, 320, 1040, 60},
        {"stacked follows y, not x", {238, 190, true}, {900, 238}, 700, 1040, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitter_size(c.gesture, c.p, c.panel_height, c.saved_width), c.size);
    }
}

// Weights are widths times ten. Columns left of the divider keep their widths, column i takes the
// movement, and those to the right share what is left in proportion. For +30 after column 2 it
// becomes 130, and the remaining 400 - 30 = 370 split over four gives 92.5, hence 925. The least
// width is 80.
TEST(ColumnsGesture, TheDividerMovesItsColumnAndSharesTheRestByWidth) {
    const std::array<float, 7> even{100, 100, 100, 100, 100, 100, 100};
    struct Case {
        const char* name;
        std::array<float, 7> widths;
        std::size_t i;
        float d;
        std::array<std::int32_t, 7> weights;
    };
    // The least width limits both directions. Widening column 0 stops at 700 - 6 * 80 = 220, when
    // the other six are at 80. Narrowing column 3 stops at 80, leaving 320 for three columns,
    // 106.67 each, which rounds to 1067. In the last case column 0 lies before the divider and
    // keeps 640, although that is under the least.
    const Case cases[] = {
        {"after column 2 by +30", even, 2, 30, {1000, 1000, 1300, 925, 925, 925, 925}},
        {"after column 2 by -30", even, 2, -30, {1000, 1000, 800, 1050, 1050, 1050, 1050}},
        {"after column 0, nothing moved", even, 0, 0, {1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"after column 5 by +20", even, 5, 20, {1000, 1000, 1000, 1000, 1000, 1200, 800}},
        {"the rest keeps its proportions",
         {100, 100, 100, 100, 100, 200, 100},
         3,
         60,
         {1000, 1000, 1000, 1600, 850, 1700, 850}},
        {"column 5 narrowed to its least", even, 5, -90, {1000, 1000, 1000, 1000, 1000, 800, 1200}},
        {"column 5 widened until column 6 is at its least", even, 5, 90, {1000, 1000, 1000, 1000, 1000, 1200, 800}},
        {"column 0 widened until the others are at their least", even, 0, 900, {2200, 800, 800, 800, 800, 800, 800}},
        {"column 3 narrowed to its least, the rest widens", even, 3, -80, {1000, 1000, 1000, 800, 1067, 1067, 1067}},
        // Columns laid out below the least (a panel too small for seven) come back up to it.
        {"narrow columns", {64, 64, 64, 64, 64, 64, 66}, 1, -40, {640, 800, 800, 800, 800, 800, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dragged_column_weights(c.widths, c.i, c.d), c.weights);
    }
}

// Presses a panel that has really been painted, so regions, sizes and row positions come from the
// layout. A test must paint before press_at, or the hit map won't match the state.
class PaintedGesture : public PaintedPanelTest {
protected:
    PanelEffects press_at(PointF p, PointI message_pos = {}) {
        // The hit map and the press point are in DIP, so the pixel rectangle is converted by the
        // scale before the frame test uses it.
        const HitContext context{app.panel.hit_map, app.settings, dip_size(app.panel_rect, app.panel_scale), false};
        return apply_press(app, decide_press(context, p), p, message_pos, fixed_work_area);
    }
};

TEST_F(PaintedGesture, ColumnWidthsComeFromTheLastPaint) {
    app.settings.column_weights = {200, 100, 100, 100, 100, 100, 100};
    app.panel_rect = {0, 0, 1096, 500};
    app.settings.size = {1096, 500};
    paint();
    const std::optional<std::array<float, 7>> widths = column_widths_of(app.panel.hit_map);
    ASSERT_TRUE(widths);
    // Comes to 800. The weights add up to 800 as well, so column 0 with weight 200 is 200 wide and
    // the others are 100.
    const float room = 1096 - 12 - 248 - 36;
    EXPECT_FLOAT_EQ((*widths)[0], room * 200 / 800);
    for (std::size_t c = 1; c < 7; ++c) EXPECT_FLOAT_EQ((*widths)[c], room * 100 / 800);

    // Pressing the divider right of column 0 starts the gesture with them.
    const HitRegion* divider = nullptr;
    for (const HitRegion& r : app.panel.hit_map.regions()) {
        // For a column splitter the second payload number is the index of the column to its left.
        if (r.kind == HitKind::ColumnSplitter && r.b == 0) divider = &r;
    }
    ASSERT_NE(divider, nullptr);
    const PointF at{divider->rect.left + 3, 300};
    EXPECT_TRUE(press_at(at).capture);
    const auto* columns = std::get_if<ColumnsGesture>(&app.panel.gesture);
    ASSERT_NE(columns, nullptr);
    // The gesture keeps the widths as they were at the press. Later moves are measured from these
    // and not from weights already changed by an earlier move, so small steps can't add up to an
    // error.
    EXPECT_EQ(columns->widths, *widths);
    EXPECT_EQ(columns->index, 0u);
    // The pointer is 10 right of the press, so column 0 goes from 200 to 210 and its weight
    // becomes 2100.
    EXPECT_EQ(move_gesture(app, {at.x + 10, 310}, {}), (PanelEffects{false, true, false, false}));
    EXPECT_EQ(app.settings.column_weights[0], round_to_i32((room * 200 / 800 + 10) * 10));
    // The same place again changes nothing.
    EXPECT_EQ(move_gesture(app, {at.x + 10, 320}, {}), PanelEffects{});
    // Moves repaint without saving; the new weights are saved once, when the gesture ends.
    EXPECT_EQ(end_gesture(app, true, fixed_work_area), (PanelEffects{true, true, false, false}));
    EXPECT_FALSE(gesture_running(app.panel));
}

TEST_F(PaintedGesture, TwoRowWeekHasNoColumnsToDrag) {
    app.panel_rect = {0, 0, 520, 900};
    app.settings.size = {520, 900};
    paint();
    // At 520 by 900 the week is laid out in two rows, so there is no single row of seven widths to
    // report.
    EXPECT_FALSE(column_widths_of(app.panel.hit_map));
}

TEST_F(PaintedGesture, SplitterFollowsTheLayoutOfThePress) {
    paint();
    EXPECT_TRUE(press_at({244, 300}).capture);
    // The list starts at 240 for a press at 244. Moving to 264 adds the difference of 20, so the
    // border doesn't jump to the pointer.
    EXPECT_EQ(app.panel.gesture, (PanelGesture{SplitterGesture{244, 240, false}}));
    move_gesture(app, {264, 300}, {});
    EXPECT_EQ(app.settings.list_width, 260);
    move_gesture(app, {300, 300}, {});
    EXPECT_EQ(app.settings.list_width, 296);  // the saved width 912 less 616
    EXPECT_EQ(end_gesture(app, true, fixed_work_area), (PanelEffects{true, true, false, false}));

    app.settings.layout = ListLayout::Top;
    // The hit map still holds the side-by-side splitter after the layout setting changes. Painting
    // again puts the stacked one in its place before the next press.
    paint();
    // Relies on the list splitter being the last region painted in this layout. Its height on
    // screen is read from the paint, as is the press point three below its top.
    const float border = app.panel.hit_map.regions().back().rect.top + 3;
    EXPECT_TRUE(press_at({400, border}).capture);
    EXPECT_EQ(app.panel.gesture, (PanelGesture{SplitterGesture{border, 190, true}}));
    move_gesture(app, {400, border + 50}, {});
    EXPECT_EQ(app.settings.list_height, 202);  // 500 - 48 - 250 at the most
}

// A panel too narrow for the saved list beside seven columns lays the list
// out narrower: the splitter moves from where the list ends on screen.
TEST_F(PaintedGesture, SplitterStartsFromTheListAsLaidOut) {
    app.settings.layout = ListLayout::Left;
    // Too wide for this panel: the calendar needs 616 of the 900, which leaves 284, so the paint
    // narrows the list while the setting still says 350.
    app.settings.list_width = 350;
    app.panel_rect = {0, 0, 900, 500};
    app.settings.size = {900, 500};
    paint();
    const HitRegion* splitter = nullptr;
    for (const HitRegion& r : app.panel.hit_map.regions()) {
        if (r.kind == HitKind::ListSplitter) splitter = &r;
    }
    ASSERT_NE(splitter, nullptr);
    EXPECT_FLOAT_EQ(splitter->rect.left, 284 - 1);  // 900 - 616
    EXPECT_TRUE(press_at({288, 300}).capture);
    EXPECT_EQ(app.panel.gesture, (PanelGesture{SplitterGesture{288, 284, false}}));
    // Ten left of the press gives 284 - 10 = 274. Counted from the saved 350 it would be 340, held
    // to 284, and the first stretch of the drag would move nothing.
    move_gesture(app, {278, 300}, {});
    EXPECT_EQ(app.settings.list_width, 274);
    move_gesture(app, {298, 300}, {});
    EXPECT_EQ(app.settings.list_width, 284);  // no wider than the calendar leaves
}

TEST_F(PaintedGesture, ResizeEndsFittedIntoTheWorkAreaAndSaved) {
    app.panel_rect = {1000, 100, 1800, 600};
    // Any restore rectangle will do here. Resizing by hand gives the panel a new size of its own,
    // so the old rectangle must be gone at the end.
    app.settings.restore_rect = RectI{0, 0, 10, 10};
    paint();
    // The press is given twice: in DIP inside the panel and in screen pixels. At scale 1 they
    // differ by the panel's corner, 798 + 1000 = 1798 and 300 + 100 = 400.
    const PanelEffects started = press_at({798, 300}, {1798, 400});
    EXPECT_TRUE(started.capture);
    EXPECT_EQ(app.panel.gesture,
              (PanelGesture{ResizeGesture{{1798, 400}, {1000, 100, 1800, 600}, false, false, true, false}}));
    // Nothing changes until the pointer does.
    EXPECT_EQ(move_gesture(app, {}, {1798, 400}), PanelEffects{});
    // A resize reads the screen position and not the DIP point, which is left empty. A window
    // whose left or top edge moves would shift its own coordinates under the pointer.
    EXPECT_EQ(move_gesture(app, {}, {2098, 410}), (PanelEffects{false, true, false, false}));
    EXPECT_EQ(app.panel_rect, (RectI{1000, 100, 2100, 600}));
    const PanelEffects end = end_gesture(app, true, fixed_work_area);
    EXPECT_EQ(end, (PanelEffects{true, true, false, false}));
    // Saved at its new size, and pulled back into the work area.
    EXPECT_EQ(app.settings.size, (SizeI{1100, 500}));
    // During the drag the right edge reached 2100, beyond the work area. At the end the panel
    // keeps its width of 1100 and moves left by 180, from 1000 to 820.
    EXPECT_EQ(app.panel_rect, (RectI{820, 100, 1920, 600}));
    EXPECT_EQ(app.settings.position, (PointI{820, 100}));
    EXPECT_FALSE(app.settings.restore_rect);
}

TEST_F(PaintedGesture, ResizeThatEndsWhereItStartedChangesNothing) {
    app.panel_rect = {1000, 100, 1800, 600};
    paint();
    press_at({2, 300}, {1002, 400});
    // Moves away and back, so the panel really changes in between. The end compares the rectangle
    // with the one at the press, and an equal one is neither saved nor repainted.
    move_gesture(app, {}, {900, 400});
    move_gesture(app, {}, {1002, 400});
    const Settings before = app.settings;
    EXPECT_EQ(end_gesture(app, true, fixed_work_area), PanelEffects{});
    EXPECT_EQ(app.settings, before);
}

TEST_F(PaintedGesture, ResizeMinimumFollowsTheScale) {
    app.panel_scale = 1.5f;
    // In DIP this is 800 by 500. The press below is at (2, 300) DIP, which is (3, 450) in pixels.
    app.panel_rect = {0, 0, 1200, 750};
    paint();
    press_at({2, 300}, {3, 450});
    move_gesture(app, {}, {1000, 450});
    // 800 x 500 DIP stacks the list of 240 DIP; the stacked panel's 620 DIP at 1.5 is 930 pixels.
    EXPECT_EQ(app.panel_rect, (RectI{270, 0, 1200, 750}));
}

TEST_F(PaintedGesture, APressWithoutAMoveEditsTheTask) {
    const std::int32_t a = add(list, "A");
    paint();
    const PointF p = in_row(a, true);
    // Pressing a row captures the pointer and nothing else, because a click and a drag can't be
    // told apart until it moves or is released.
    EXPECT_EQ(press_at(p), (PanelEffects{false, false, true, false}));
    // Six DIP (horizontal plus vertical) is still a click.
    EXPECT_EQ(move_gesture(app, {p.x + 4, p.y - 2}, {}), PanelEffects{});
    const PanelEffects end = end_gesture(app, true, fixed_work_area);
    PanelEffects editing;
    editing.open_editor = TextEditRequest{a};
    EXPECT_EQ(end, editing);
    // Losing the capture instead opens nothing.
    press_at(p);
    // The second argument says whether the gesture was completed by a release. With false a
    // pending click is dropped.
    EXPECT_EQ(end_gesture(app, false, fixed_work_area), PanelEffects{});
}

TEST_F(PaintedGesture, SevenDipStartTheDragAndOnlyANewPointRepaints) {
    const std::int32_t a = add(list, "A");
    paint();
    const PointF p = in_row(a, true);
    press_at(p);
    // A hovered button left from before the drag, which must go when the drag starts.
    app.panel.hover.button = region(HitKind::PinButton);
    // 4 + 3 = 7 is the first distance that counts as a drag.
    EXPECT_EQ(move_gesture(app, {p.x + 4, p.y + 3}, {}), (PanelEffects{false, true, false, false}));
    EXPECT_FALSE(app.panel.hover.button);
    EXPECT_EQ(move_gesture(app, {p.x + 4, p.y + 3}, {}), PanelEffects{});
    // Now 1 + 3 = 4 from the press, under the limit again, but a drag that has started stays a
    // drag and follows the pointer.
    EXPECT_EQ(move_gesture(app, {p.x + 1, p.y + 3}, {}), (PanelEffects{false, true, false, false}));
    EXPECT_EQ(std::get<TaskDragGesture>(app.panel.gesture).current, (PointF{p.x + 1, p.y + 3}));
}

TEST_F(PaintedGesture, DraggingTheFirstOfThreeBetweenTheOthersReordersAndSaves) {
    const std::int32_t a = add(list, "A");
    add(list, "B");
    const std::int32_t c = add(list, "C");
    paint();
    press_at(in_row(a, true));
    // The drop goes in front of C from this point of its row, which gives B, A, C.
    move_gesture(app, in_row(c, true), {});
    paint();  // the paint with the drag leaves the same rows for the drop
    app.panel.hover.row = a;
    app.panel.hover.area = list;
    // The drop is worked out when the button is released, from the rows in the hit map at that
    // moment. The hover refers to the old order, so it is cleared.
    const PanelEffects end = end_gesture(app, true, fixed_work_area);
    EXPECT_EQ(end, (PanelEffects{true, true, false, false, true}));
    EXPECT_EQ(texts(), (Texts{{list, {"B", "A", "C"}}}));
    EXPECT_TRUE(app.panel.undo_chip);
    EXPECT_FALSE(app.panel.hover.row);
    EXPECT_FALSE(app.panel.hover.area);
}

// All three drags did move, so each end repaints to take the dragged picture away, but nothing is
// saved and no undo is offered.
TEST_F(PaintedGesture, ADragThatEndsWithoutADropMovesNothing) {
    const std::int32_t a = add(list, "A");
    add(list, "B");
    paint();
    const TaskStore before = app.store;
    struct Case {
        const char* name;
        PointF to;
        bool completed;
    };
    const Case cases[] = {
        {"capture lost over a day", below_rows(day_mon), false},
        {"released over the header", {400, 20}, true},
        {"released just below itself", in_row(a, false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press_at(in_row(a, true));
        move_gesture(app, c.to, {});
        EXPECT_EQ(end_gesture(app, c.completed, fixed_work_area), (PanelEffects{false, true, false, false}));
        EXPECT_EQ(contents_of(app.store), contents_of(before));
        EXPECT_FALSE(gesture_running(app.panel));
    }
}

TEST_F(PaintedGesture, EscapeCancelsOnlyATaskDrag) {
    const std::int32_t a = add(list, "A");
    paint();
    press_at(in_row(a, true));
    move_gesture(app, below_rows(day_mon), {});
    // Clears the gesture without touching the store and reports whether it did, so a caller can
    // tell whether the key was used up.
    EXPECT_TRUE(cancel_task_drag(app.panel));
    EXPECT_FALSE(gesture_running(app.panel));
    // The release that follows finds no gesture and drops nothing.
    EXPECT_EQ(end_gesture(app, true, fixed_work_area), PanelEffects{});
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));

    // A splitter drag is left running and the cancel returns false.
    press_at({244, 300});  // the splitter
    EXPECT_FALSE(cancel_task_drag(app.panel));
    EXPECT_TRUE(gesture_running(app.panel));
}

TEST_F(PaintedGesture, TheDragIsShownOnceItHasMoved) {
    const std::int32_t a = add(list, "A");
    add(list, "B");
    paint();
    press_at(in_row(a, true));
    // Until the pointer has travelled far enough the press may still be a click, so there is
    // nothing to show.
    EXPECT_FALSE(drag_view(app.panel, app.store));
    move_gesture(app, below_rows(day_mon), {});
    std::optional<PanelDrag> drag = drag_view(app.panel, app.store);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->task_id, a);
    EXPECT_EQ(drag->drop_area, day_mon);
    EXPECT_FALSE(drag->faded);  // a list task over a day is copied: its row stays as it is
    // The day is empty, so the insertion line lies at the top of its add row, where the first task
    // would go.
    EXPECT_FLOAT_EQ(drag->insertion_y, app.panel.hit_map.add_row_rect(day_mon)->top);
    EXPECT_EQ(drag->pointer, below_rows(day_mon));

    move_gesture(app, below_rows(list), {});
    drag = drag_view(app.panel, app.store);
    EXPECT_EQ(drag->drop_area, list);
    // Within the list the task is moved, so its old row fades. Over the day above it was going to
    // be copied and did not.
    EXPECT_TRUE(drag->faded);
    EXPECT_FLOAT_EQ(drag->insertion_y, 106);

    move_gesture(app, {400, 20}, {});
    drag = drag_view(app.panel, app.store);
    // Over the header there is no place to drop, but the drag is still shown, with no target area.
    EXPECT_FALSE(drag->drop_area);
    EXPECT_TRUE(drag->faded);

    // The paint shows it: the view carries the drag.
    const PanelView view = make_panel_view({app.panel, app.panel_rect, 1, app.today, false, false, &app.store});
    ASSERT_TRUE(view.drag);
    EXPECT_EQ(view.drag->task_id, a);
}

// --- the right button ---

TEST_F(PaintedGesture, RightButtonOpensTheMenuOfWhatIsUnderIt) {
    const std::int32_t a = add(list, "A");
    paint();
    using Kind = RightButtonTarget::Kind;
    struct Case {
        const char* name;
        PointF p;
        bool header, locked, dragging;
        // Gives the kind of menu, then the task id, then the day. A default target means that no
        // menu opens.
        RightButtonTarget target;
    };
    // Locked, the header still opens the settings menu while tasks and days open nothing. A
    // running gesture blocks the right button whatever lies under the pointer.
    const Case cases[] = {
        {"a task row", in_row(a, true), false, false, false, {Kind::TaskMenu, a, 0}},
        {"a day", below_rows(day_mon), false, false, false, {Kind::DayMenu, 0, monday}},
        {"the list's empty space", below_rows(list), false, false, false, {}},
        {"the header", {400, 20}, true, false, false, {Kind::SettingsMenu, 0, 0}},
        {"a task row, locked", in_row(a, true), false, true, false, {}},
        {"the header, locked", {400, 20}, true, true, false, {Kind::SettingsMenu, 0, 0}},
        {"a day while a gesture runs", below_rows(day_mon), false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.settings.locked = c.locked;
        // The third field says that the drag has moved. Each case sets the gesture afresh, so the
        // running one can't leak into another case.
        app.panel.gesture = c.dragging ? PanelGesture{TaskDragGesture{a, {}, true, {}}} : PanelGesture{};
        EXPECT_EQ(decide_right_button(app.panel, app.settings, c.p, c.header), c.target);
    }
}

// The numbers are the menu's item ids. Three of them ask the window for an editor or a copy and
// leave the store alone, 20, 21 and 24 set a colour, and 5 deletes. An item without a meaning
// here, such as 9, and a menu closed without a choice both give empty effects.
TEST_F(PaintedGesture, TaskMenuChoices) {
    struct Case {
        std::optional<std::uint64_t> choice;
        PanelEffects outcome;
        TaskColour colour;
        bool deleted;
    };
    const std::int32_t id = 1;
    const PanelEffects saved{true, true, false, false};
    PanelEffects edit_text;
    edit_text.open_editor = TextEditRequest{id};
    PanelEffects edit_prompt;
    edit_prompt.open_editor = PromptEditRequest{id};
    PanelEffects copy_prompt;
    copy_prompt.copy_prompt = id;
    const Case cases[] = {
        {4, edit_text, TaskColour::None, false},
        {7, edit_prompt, TaskColour::None, false},
        {8, copy_prompt, TaskColour::None, false},
        {21, saved, TaskColour::Red, false},
        {24, saved, TaskColour::Purple, false},
        {20, saved, TaskColour::None, false},
        {5, {true, true, false, false, true}, TaskColour::None, true},
        {9, {}, TaskColour::None, false},
        {std::nullopt, {}, TaskColour::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or(0));
        // A new panel for each case makes the first task get id 1 again and keeps one case's
        // deletion or colour out of the next.
        PaintedPanel panel;
        ASSERT_EQ(panel.add(list, "A", 3), id);
        panel.add(day_mon, "A", 3);
        panel.app.store.set_task_colour(id, TaskColour::Yellow);
        if (c.choice == 20u) panel.app.store.set_task_colour(id, TaskColour::Green);
        const TaskColour colour_before = panel.app.store.find_task(id)->colour;
        EXPECT_EQ(apply_task_menu_choice(panel.app, id, c.choice), c.outcome);
        const Task* task = panel.app.store.find_task(id);
        EXPECT_EQ(task == nullptr, c.deleted);
        if (task == nullptr) continue;
        // The table's colour matters just for choices that save. For the others the task must keep
        // the colour it had, whatever the table says.
        const TaskColour expected = c.outcome.save ? c.colour : colour_before;
        EXPECT_EQ(task->colour, expected);
        // The copy follows the colour; deleting leaves it.
        EXPECT_EQ(panel.app.store.tasks_of_area(day_mon).at(0).colour, expected);
    }
}

// Needs no paint, since the menu's choice acts on the day it is given. Item 22 is yellow, 19 is
// not a colour item and changes nothing, and 20 takes the colour away.
TEST(DayMenu, ColourItemsColourTheDay) {
    AppState app;
    EXPECT_EQ(apply_day_menu_choice(app, monday, 22), (PanelEffects{true, true, false, false}));
    EXPECT_EQ(app.store.day_colour(monday), TaskColour::Yellow);
    EXPECT_EQ(apply_day_menu_choice(app, monday, std::nullopt), PanelEffects{});
    EXPECT_EQ(apply_day_menu_choice(app, monday, 19), PanelEffects{});
    EXPECT_EQ(app.store.day_colour(monday), TaskColour::Yellow);
    EXPECT_EQ(apply_day_menu_choice(app, monday, 20).save, true);
    EXPECT_EQ(app.store.day_colour(monday), TaskColour::None);
    // Taking the colour away removes the day's entry instead of storing None for it, so cleared
    // days don't pile up in the store.
    EXPECT_TRUE(app.store.day_colours().empty());
}

}  // namespace

namespace {

// --- the restore rectangle ---

TEST(RestoreRect, AHeaderDragTakesItUnderThePointer) {
    AppState app;
    app.panel_rect = {0, 0, 1920, 1040};
    app.settings.restore_rect = RectI{300, 200, 1100, 700};
    // Pressed half-way along, 20 below the top; the pointer has gone 30 down since.
    EXPECT_EQ(apply_restore_rect(app, *app.settings.restore_rect, HeaderDrag{{960, 20}, {960, 50}}, fixed_work_area),
              (PanelEffects{true, true, false, false}));
    // Half-way along before, half-way along after; the top went down with the pointer.
    EXPECT_EQ(app.panel_rect, (RectI{560, 30, 1360, 530}));
    EXPECT_EQ(app.settings.size, (SizeI{800, 500}));
    EXPECT_EQ(app.settings.position, (PointI{560, 30}));
    EXPECT_FALSE(app.settings.restore_rect);
}

TEST(RestoreRect, WithoutAPointerItIsFittedIntoTheWorkArea) {
    AppState app;
    app.panel_scale = 1.5f;
    app.panel_rect = {0, 0, 1920, 1040};
    // Partly beyond the work area's right edge: pulled back in.
    const RectI restore{1500, 100, 2700, 850};
    apply_restore_rect(app, restore, std::nullopt, fixed_work_area);
    // The right edge of 2700 is 780 too far, so the left moves from 1500 to 720 with the width
    // kept.
    EXPECT_EQ(app.panel_rect, (RectI{720, 100, 1920, 850}));
    EXPECT_EQ(app.settings.size, (SizeI{800, 500}));
    // The saved position keeps the left of the rectangle passed in, 1500, while the panel itself
    // stands at the fitted 720.
    EXPECT_EQ(app.settings.position, (PointI{1500, 100}));
}

}  // namespace

namespace {

// Checks editor_for_press, which names the editor a press will open before the press is applied.
// Kinds that open nothing, or not until the release, give no request.
TEST(PressDecision, ThePromptButtonAndTheAddRowOpenTheirEditor) {
    struct Case {
        const char* name;
        HitRegion region;
        std::optional<EditorRequest> editor;
    };
    // For an add row the first payload number tells the list (0) from a day (1), and the second
    // holds the day. Day -40 comes as an unsigned 32-bit value, 4294967256 in a 64-bit field, and
    // must still be read as -40.
    const Case cases[] = {
        {"prompt button", region(HitKind::RowPromptButton, 7), PromptEditRequest{7}},
        {"the list's + add", region(HitKind::AddRow, 0, 0), NewTaskRequest{list}},
        {"a day's + add", region(HitKind::AddRow, 1, static_cast<std::uint64_t>(monday)), NewTaskRequest{day_mon}},
        {"a day before 1970", region(HitKind::AddRow, 1, static_cast<std::uint32_t>(-40)),
         NewTaskRequest{AreaKey::of_day(-40)}},
        {"a task's text waits for the release", region(HitKind::RowText, 7), std::nullopt},
        {"copy prompt opens nothing", region(HitKind::RowCopyPromptButton, 7), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelHitMap map;
        map.push_region(c.region);
        const Settings settings;
        const HitContext context{map, settings, {800, 500}, false};
        EXPECT_EQ(editor_for_press(decide_press(context, {150, 150})), c.editor);
    }
}

// --- undo and redo ---

TEST(HistoryKeys, CtrlZUndoesCtrlYAndCtrlShiftZRedo) {
    struct Case {
        std::uint32_t key;
        bool ctrl, shift, alt;
        HistoryKey result;
    };
    // The modifiers have to match exactly: Shift turns Z from undo to redo but makes Y nothing,
    // and Alt makes Ctrl + Z nothing.
    const Case cases[] = {
        {'Z', true, false, false, HistoryKey::Undo},  {'Z', true, true, false, HistoryKey::Redo},
        {'Y', true, false, false, HistoryKey::Redo},  {'Y', true, true, false, HistoryKey::None},
        {'Z', false, false, false, HistoryKey::None}, {'Y', false, false, false, HistoryKey::None},
        {'Z', true, false, true, HistoryKey::None},   {'X', true, false, false, HistoryKey::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << char(c.key) << c.ctrl << c.shift << c.alt);
        EXPECT_EQ(history_key(c.key, c.ctrl, c.shift, c.alt), c.result);
    }
}

TEST_F(PaintedGesture, TheUndoChipTakesADeleteBackAndSavesOnce) {
    add(list, "A");
    const std::int32_t b = add(list, "B");
    paint();
    // A copy of the contents and not a reference, so it can be compared after the store has
    // changed.
    const StoreContents before = contents_of(app.store);
    EXPECT_FALSE(app.panel.undo_chip);
    app.panel.hover.row = b;
    // Built by hand because the row was hovered after the last paint, so its delete button has no
    // region in the hit map yet.
    const PressDecision remove{
        PressAction::DeleteTask, region(HitKind::RowDeleteButton, static_cast<std::uint32_t>(b)), {}};
    EXPECT_TRUE(apply_press(app, remove, {}, {}, fixed_work_area).offer_undo);
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));
    ASSERT_TRUE(app.panel.undo_chip);
    // The chip was set by the deletion after the last paint. This one gives it a region that can
    // be found and pressed.
    paint();
    const auto chip = std::find_if(app.panel.hit_map.regions().begin(), app.panel.hit_map.regions().end(),
                                   [](const HitRegion& r) { return r.kind == HitKind::UndoChip; });
    ASSERT_NE(chip, app.panel.hit_map.regions().end());
    const PointF centre{(chip->rect.left + chip->rect.right) / 2, (chip->rect.top + chip->rect.bottom) / 2};
    const PressDecision press =
        decide_press({app.panel.hit_map, app.settings, dip_size(app.panel_rect, app.panel_scale), false}, centre);
    ASSERT_EQ(press.action, PressAction::Undo);
    // Saved at once, as the store stands after the undo.
    EXPECT_EQ(apply_press(app, press, centre, {}, fixed_work_area), save_and_repaint());
    EXPECT_EQ(contents_of(app.store), before);
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_FALSE(app.panel.hover.row);
    // A second press finds the chip gone and changes nothing.
    EXPECT_EQ(apply_press(app, press, centre, {}, fixed_work_area), PanelEffects{});
    EXPECT_EQ(contents_of(app.store), before);
}

TEST_F(PaintedGesture, AStepAfterTheDeleteEndsTheChipSoItCannotUndoTheWrongStep) {
    const std::int32_t a = add(list, "A");
    const std::int32_t b = add(list, "B");
    paint();
    apply_press(app, {PressAction::DeleteTask, region(HitKind::RowDeleteButton, static_cast<std::uint32_t>(b)), {}}, {},
                {}, fixed_work_area);
    ASSERT_TRUE(app.panel.undo_chip);
    // Ticking is a step of its own and now the latest in the history. A chip still on show would
    // undo the tick although it was offered for the deletion.
    apply_press(app, {PressAction::ToggleDone, region(HitKind::RowDoneToggle, static_cast<std::uint32_t>(a)), {}}, {},
                {}, fixed_work_area);
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_EQ(apply_press(app, {PressAction::Undo, region(HitKind::UndoChip), {}}, {}, {}, fixed_work_area),
              PanelEffects{});
    EXPECT_TRUE(app.store.find_task(a)->done);
    // Ctrl + Z still walks back through both, one step each.
    EXPECT_EQ(apply_history_key(app, HistoryKey::Undo), save_and_repaint());
    EXPECT_FALSE(app.store.find_task(a)->done);
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));
    apply_history_key(app, HistoryKey::Undo);
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
    EXPECT_EQ(apply_history_key(app, HistoryKey::Undo), PanelEffects{});
    apply_history_key(app, HistoryKey::Redo);
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));
}

TEST_F(PaintedGesture, UndoAfterADragPutsTheTaskBackAndTheKeysWaitForTheEditorAndGestures) {
    const std::int32_t a = add(list, "A");
    add(list, "B");
    paint();
    const StoreContents before = contents_of(app.store);
    press_at(in_row(a, true));
    move_gesture(app, below_rows(day_mon), {});
    // The drop uses the hit map of this paint, made while the task was being dragged.
    paint();
    EXPECT_TRUE(end_gesture(app, true, fixed_work_area).offer_undo);
    ASSERT_NE(contents_of(app.store), before);
    const StoreContents dropped = contents_of(app.store);

    // With an editor open the keys must leave the panel's history alone, so the undo returns empty
    // effects and the store stays as dropped.
    app.editor.request = TextEditRequest{a};
    EXPECT_EQ(apply_history_key(app, HistoryKey::Undo), PanelEffects{});
    app.editor.request.reset();
    // The drag has not moved yet, but even a pending press counts as a gesture and blocks the
    // keys. Undoing now could remove the task it refers to.
    app.panel.gesture = TaskDragGesture{a, {}, false, {}};
    EXPECT_EQ(apply_history_key(app, HistoryKey::Undo), PanelEffects{});
    app.panel.gesture = NoGesture{};
    EXPECT_EQ(contents_of(app.store), dropped);

    EXPECT_EQ(apply_history_key(app, HistoryKey::Undo), save_and_repaint());
    EXPECT_EQ(contents_of(app.store), before);
    EXPECT_FALSE(app.panel.undo_chip);
    apply_history_key(app, HistoryKey::Redo);
    EXPECT_EQ(contents_of(app.store), dropped);
}

// Colour choices enter the history but don't offer the chip. Deleting from the same menu does, as
// it does from the row's button.
TEST_F(PaintedGesture, MenuAndDayColourChoicesAreStepsButNoneOffersTheChip) {
    const std::int32_t a = add(list, "A");
    EXPECT_FALSE(apply_task_menu_choice(app, a, 22).offer_undo);
    EXPECT_FALSE(apply_day_menu_choice(app, monday, 21).offer_undo);
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_EQ(app.history.undo_count(), 2u);
    // The day's colour was set last, so it is undone first, and the task's colour follows.
    apply_history_key(app, HistoryKey::Undo);
    EXPECT_EQ(app.store.day_colour(monday), TaskColour::None);
    apply_history_key(app, HistoryKey::Undo);
    EXPECT_EQ(app.store.find_task(a)->colour, TaskColour::None);
    EXPECT_TRUE(apply_task_menu_choice(app, a, 5).offer_undo);
    EXPECT_TRUE(app.panel.undo_chip);
}

}  // namespace
