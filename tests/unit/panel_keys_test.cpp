/*
 * Drives the panel's keyboard handling through apply_panel_key and checks three things after each
 * key: the effects it asks for, where the focus and its ring end up, and what the task store then
 * holds. Every test starts from a painted panel whose undated list holds tasks A and B. The press
 * helper repaints when a key asks for it, so the next key and the assertions work on a fresh hit
 * map. Most tests raise the ring first, because a key pressed while it is hidden usually just
 * shows it. The later tests cover the header's buttons, which take the focus as tasks and days do.
 */
#include "panel/panel_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "painted_panel.h"
#include "panel/settings_button.h"
#include "render/panel_focus.h"
#include "state/task_changes.h"

namespace {

using namespace painted;
using Texts = std::map<AreaKey, std::vector<std::string>>;

// The undated area is the panel's list; the two dated areas below are calendar days. Sunday is the
// first day to the right of the list, and Monday follows it.
const AreaKey list = AreaKey::undated();
const AreaKey day_mon = AreaKey::of_day(monday);
const AreaKey day_sun = AreaKey::of_day(sunday);

class PanelKeys : public PaintedPanelTest {
protected:
    // Painting here matters because focus rectangles and button regions are looked up in the hit
    // map of the last paint.
    PanelKeys() {
        a = add(list, "A");
        b = add(list, "B");
        paint();
    }

    // A key press as the window passes it on; the panel is painted again
    // afterwards, as the window does when asked.
    KeyOutcome press(PanelKey key, bool ctrl = false) {
        // The callback ignores its argument and returns one fixed rectangle, so the outcome does
        // not depend on the screens of the machine running the test.
        const KeyOutcome outcome = apply_panel_key(app, key, ctrl, [](RectI) { return RectI{0, 0, 1920, 1040}; });
        if (outcome.effects.repaint) paint();
        return outcome;
    }

    // The ring is up and on the task.
    void focus_on(std::int32_t id) {
        // The task must still be in the store, since its area is dereferenced unchecked. A test
        // that wants a stale focus therefore calls this first and removes the task afterwards.
        app.panel.focus = PanelFocus{*app.store.area_of_task(id), id};
        app.panel.ring_shown = true;
    }

    // Ids of the tasks "A" and "B" as first added. A move within the list gives a task a new
    // record, so tests that move one look it up again by text or through the focus.
    std::int32_t a = 0, b = 0;
};

// Three of these four keys would change a task or open an editor if the ring were up. Both the
// ring and the focus are cleared on each round, so every key is tried as the first one.
TEST_F(PanelKeys, TheFirstKeyOnlyShowsTheRing) {
    for (PanelKey key : {PanelKey::Down, PanelKey::Space, PanelKey::Delete, PanelKey::Enter}) {
        app.panel.ring_shown = false;
        app.panel.focus.reset();
        const KeyOutcome outcome = press(key);
        EXPECT_TRUE(outcome.handled);
        // The first two values are save and repaint: showing the ring needs a new picture but
        // leaves nothing to store.
        EXPECT_EQ(outcome.effects, (PanelEffects{false, true, false, false}));
        EXPECT_EQ(outcome.effects.open_editor, std::nullopt);
        EXPECT_TRUE(app.panel.ring_shown);
        // With no earlier focus to return to, the ring starts at the first task of the list.
        EXPECT_EQ(app.panel.focus, (PanelFocus{list, a}));
        // Areas without tasks do not appear in texts(), so comparing the whole map also proves
        // that no calendar day gained a task.
        EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
        EXPECT_FALSE(app.store.find_task(a)->done);
    }
}

TEST_F(PanelKeys, ALockedPanelOrARunningGestureTakesNoKeys) {
    app.settings.locked = true;
    EXPECT_FALSE(press(PanelKey::Down).handled);
    // Unlocked again so that the second refusal can only come from the running gesture.
    app.settings.locked = false;
    app.panel.gesture = TaskDragGesture{a, {0, 0}, false, {0, 0}};
    EXPECT_FALSE(press(PanelKey::Down).handled);
    // A refused key does not even raise the ring, unlike a first key that is accepted.
    EXPECT_FALSE(app.panel.ring_shown);
}

TEST_F(PanelKeys, ArrowsMoveTheFocusAndRepaint) {
    focus_on(a);
    EXPECT_EQ(press(PanelKey::Down).effects, (PanelEffects{false, true, false, false}));
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, b}));
    press(PanelKey::Right);
    // Sunday holds no tasks, so the focus lands on the day itself, with no task id.
    EXPECT_EQ(app.panel.focus, (PanelFocus{day_sun, std::nullopt}));
    // At an edge nothing changes and nothing is painted.
    focus_on(a);
    EXPECT_EQ(press(PanelKey::Up).effects, PanelEffects{});
}

TEST_F(PanelKeys, EnterEditsTheTaskOrAddsToTheArea) {
    focus_on(b);
    EXPECT_EQ(press(PanelKey::Enter).effects.open_editor, EditorRequest{TextEditRequest{b}});
    // Only the focus is replaced; the ring is still up from focus_on, so Enter acts at once
    // instead of merely showing the ring.
    app.panel.focus = PanelFocus{list, std::nullopt};
    EXPECT_EQ(press(PanelKey::Enter).effects.open_editor, EditorRequest{NewTaskRequest{list}});
    app.panel.focus = PanelFocus{day_mon, std::nullopt};
    EXPECT_EQ(press(PanelKey::Enter).effects.open_editor, EditorRequest{NewTaskRequest{day_mon}});
}

TEST_F(PanelKeys, SpaceTicksTheTaskAndSaves) {
    focus_on(b);
    EXPECT_EQ(press(PanelKey::Space).effects, (PanelEffects{true, true, false, false}));
    EXPECT_TRUE(app.store.find_task(b)->done);
    // A second press unticks, so Space is a toggle and not a one-way "done".
    press(PanelKey::Space);
    EXPECT_FALSE(app.store.find_task(b)->done);
    // On an area there is nothing to tick.
    app.panel.focus = PanelFocus{list, std::nullopt};
    EXPECT_EQ(press(PanelKey::Space).effects, PanelEffects{});
}

TEST_F(PanelKeys, DeleteRemovesTheTaskAndTheFocusStaysInItsArea) {
    // A third task gives B a neighbour on both sides, which shows which one inherits the focus.
    const std::int32_t c = add(list, "C");
    paint();
    focus_on(b);
    const PanelEffects deleted = press(PanelKey::Delete).effects;
    EXPECT_TRUE(deleted.save && deleted.repaint);
    EXPECT_EQ(texts(), (Texts{{list, {"A", "C"}}}));
    // The focus goes to the row that moves up into the gap. Deleting B from A, B, C selects C;
    // deleting C leaves nothing below, so it falls back to A; deleting A leaves just the area,
    // where a further Delete has no effect.
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, c}));
    press(PanelKey::Delete);
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, a}));
    press(PanelKey::Delete);
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, std::nullopt}));
    EXPECT_EQ(press(PanelKey::Delete).effects, PanelEffects{});
}

TEST_F(PanelKeys, DeletingACopyLeavesTheListsTask) {
    focus_on(a);
    press(PanelKey::Right, true);  // a linked copy on Sunday
    // Fatal on failure, because the next line indexes the first task of that day.
    ASSERT_EQ(app.store.tasks_of_area(day_sun).size(), 1u);
    const std::int32_t copy = app.store.tasks_of_area(day_sun)[0].id;
    EXPECT_EQ(app.panel.focus, (PanelFocus{day_sun, copy}));
    press(PanelKey::Delete);
    // The day is missing from the map, so the copy is gone while the linked task in the list
    // survives.
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
}

TEST_F(PanelKeys, CtrlArrowsMoveTheTaskAsADragWould) {
    focus_on(a);
    press(PanelKey::Down, true);
    EXPECT_EQ(texts(), (Texts{{list, {"B", "A"}}}));
    // Both optionals are dereferenced next. The task is read through the focus because the move
    // may have replaced the record that the id in a refers to.
    ASSERT_TRUE(app.panel.focus && app.panel.focus->task_id);
    EXPECT_EQ(app.store.find_task(*app.panel.focus->task_id)->text, "A");
    // At the bottom nothing moves and nothing is saved.
    EXPECT_EQ(press(PanelKey::Down, true).effects, PanelEffects{});
    press(PanelKey::Up, true);
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));

    // From the list onto the first day: a linked copy, the list keeps the task.
    press(PanelKey::Right, true);
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}, {day_sun, {"A"}}}));
    EXPECT_EQ(app.panel.focus->area, day_sun);
    // Moving within the list gave the task a new record.
    const std::int32_t group = app.store.find_task(id_of("A", list))->group;
    // Linked tasks share a non-zero group. Without this check, two unlinked tasks that both had
    // group 0 would satisfy the comparison below.
    EXPECT_NE(group, 0);
    EXPECT_EQ(app.store.find_task(*app.panel.focus->task_id)->group, group);
    // Between days: a move; the focus goes with it.
    press(PanelKey::Right, true);
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}, {day_mon, {"A"}}}));
    EXPECT_EQ(app.panel.focus->area, day_mon);
    // Two steps are needed from Monday: the first goes to Sunday, the second onto the list.
    press(PanelKey::Left, true);
    press(PanelKey::Left, true);
    // Back onto the list, where its group already has a member: it merges away.
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, id_of("A", list)}));
}

TEST_F(PanelKeys, CtrlArrowsOnAnAreaMoveNothing) {
    app.panel.focus = PanelFocus{list, std::nullopt};
    app.panel.ring_shown = true;
    // An area focus names no task to move, and with Ctrl held the key does not fall back to moving
    // the focus either, as that would ask for a repaint.
    EXPECT_EQ(press(PanelKey::Right, true).effects, PanelEffects{});
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
}

TEST_F(PanelKeys, TheMenuKeyAsksForTheFocusedMenu) {
    focus_on(b);
    paint();
    const KeyOutcome task_menu = press(PanelKey::Menu);
    ASSERT_TRUE(task_menu.effects.menu);
    EXPECT_EQ(task_menu.effects.menu->kind, MenuOpening::Kind::Task);
    EXPECT_EQ(task_menu.effects.menu->task_id, b);
    // At the ring: under its left edge, in screen pixels.
    const std::optional<RectF> ring = focus_rect(app.panel.hit_map, app.store, PanelFocus{list, b});
    ASSERT_TRUE(ring);
    // The ring's rectangle comes from the hit map, so it has to be converted with the panel's
    // position and scale before it can be compared with a screen position.
    EXPECT_EQ(task_menu.effects.menu->at, settings_button_anchor(app.panel_rect, *ring, app.panel_scale));
    // Opening a menu also asks for the text editor to be closed.
    EXPECT_TRUE(task_menu.effects.close_editor);
    app.panel.focus = PanelFocus{day_mon, std::nullopt};
    const KeyOutcome day_menu = press(PanelKey::Menu);
    ASSERT_TRUE(day_menu.effects.menu);
    EXPECT_EQ(day_menu.effects.menu->kind, MenuOpening::Kind::Day);
    EXPECT_EQ(day_menu.effects.menu->day, monday);
    // The list itself has no menu of its own.
    app.panel.focus = PanelFocus{list, std::nullopt};
    EXPECT_EQ(press(PanelKey::Menu).effects.menu, std::nullopt);
}

TEST_F(PanelKeys, PageKeysPageTheCalendarAndHomeReturnsToToday) {
    // Paging moves by the whole period shown: 14 days are two weeks, so one PageDown takes
    // week_offset from 0 to 2 and the focused Monday to the Monday 14 days later.
    app.settings.period_days = 14;
    paint();
    app.panel.focus = PanelFocus{day_mon, std::nullopt};
    app.panel.ring_shown = true;
    press(PanelKey::PageDown);
    EXPECT_EQ(app.panel.week_offset, 2);
    EXPECT_EQ(app.panel.focus, (PanelFocus{AreaKey::of_day(monday + 14), std::nullopt}));
    press(PanelKey::PageUp);
    // Two presses are needed to get past the starting page: 2, then 0, then -2.
    press(PanelKey::PageUp);
    EXPECT_EQ(app.panel.week_offset, -2);
    EXPECT_EQ(app.panel.focus, (PanelFocus{AreaKey::of_day(monday - 14), std::nullopt}));
    EXPECT_EQ(press(PanelKey::Home).effects, (PanelEffects{false, true, false, false}));
    EXPECT_EQ(app.panel.week_offset, 0);
    // Friday is today in these tests, so Home moves the focus there as well as resetting the
    // offset, rather than keeping the weekday that was focused.
    EXPECT_EQ(app.panel.focus, (PanelFocus{AreaKey::of_day(friday), std::nullopt}));
    // Paging stops where the week chips stop.
    app.panel.week_offset = 5200;
    press(PanelKey::PageDown);
    EXPECT_EQ(app.panel.week_offset, 5200);
}

// The ring has not been raised here, yet PageDown asks for no repaint, so the rule that a first
// key shows the ring does not cover paging without a calendar. With no day to go to, Home ends on
// the list's first task.
TEST_F(PanelKeys, PagingAListOnlyPanelDoesNothing) {
    app.settings.view = ViewMode::ListOnly;
    paint();
    EXPECT_EQ(press(PanelKey::PageDown).effects, PanelEffects{});
    EXPECT_EQ(app.panel.week_offset, 0);
    press(PanelKey::Home);
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, a}));
}

TEST_F(PanelKeys, AFocusWhosePlaceWentOnlyShowsAgain) {
    focus_on(b);
    // The focus still names B after this, so the next key meets a place that no longer exists.
    app.store.remove_task(b);  // deleted with the pointer meanwhile
    paint();
    // Nothing is saved: the key brings the focus back to a valid place and goes no further. If it
    // also acted, Delete would remove A, a task the user had not selected.
    EXPECT_EQ(press(PanelKey::Delete).effects, (PanelEffects{false, true, false, false}));
    EXPECT_EQ(texts(), (Texts{{list, {"A"}}}));
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, a}));
}

// Makes three changes (tick, move, delete) and undoes them in reverse order, checking the list
// after each step so that no two changes can have been joined into one.
TEST_F(PanelKeys, TickDeleteAndMoveAreStepsOfTheHistory) {
    focus_on(a);
    press(PanelKey::Space);
    press(PanelKey::Down, true);
    EXPECT_EQ(texts(), (Texts{{list, {"B", "A"}}}));
    press(PanelKey::Delete);
    EXPECT_EQ(texts(), (Texts{{list, {"B"}}}));
    EXPECT_TRUE(undo_change(app).save);  // the delete
    EXPECT_EQ(texts(), (Texts{{list, {"B", "A"}}}));
    EXPECT_TRUE(undo_change(app).save);  // the move
    EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
    // Undoing the move must not take the earlier tick with it. The task is found by text because
    // its id may have changed along the way.
    EXPECT_TRUE(app.store.find_task(id_of("A", list))->done);
    EXPECT_TRUE(undo_change(app).save);  // the tick
    EXPECT_FALSE(app.store.find_task(id_of("A", list))->done);
    // The history is empty after three steps, so a fourth undo changes nothing and asks for no
    // save.
    EXPECT_FALSE(undo_change(app).save);
}

TEST_F(PanelKeys, ADeleteOrAMoveOffersTheUndoChipATickDoesNot) {
    focus_on(a);
    EXPECT_FALSE(press(PanelKey::Space).effects.offer_undo);
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_TRUE(press(PanelKey::Down, true).effects.offer_undo);
    // Cleared by hand so that the final check proves the delete raises the chip itself, instead of
    // seeing the one left by the move.
    app.panel.undo_chip = false;
    EXPECT_TRUE(press(PanelKey::Delete).effects.offer_undo);
    EXPECT_TRUE(app.panel.undo_chip);
}

TEST_F(PanelKeys, AFocusedRowBelowTheListScrollsIntoView) {
    // With A and B this makes 32 rows, so the last task, "task 29", is row 31 counting from 0.
    for (int i = 0; i < 30; ++i) add(list, ("task " + std::to_string(i)).c_str());
    paint();
    const std::int32_t last = app.store.tasks_of_area(list).back().id;
    focus_on(last);
    // Scrolling is judged against the last painted layout, so each step is followed by a paint
    // before asking again. The call returns false once the row is in view; the cap of 8 rounds
    // makes a scroll that never settles fail the test below instead of hanging it.
    for (int round = 0; round < 8 && scroll_focus_into_view(app); ++round) paint();
    EXPECT_GT(app.panel.first_rows[list], 0u);
    bool shown = false;
    // The slots are not filtered by area, but the list alone has enough tasks to own a row 31.
    for (const RowSlot& slot : app.panel.hit_map.row_slots()) shown = shown || slot.row == 31;
    EXPECT_TRUE(shown);
    // Confirms that the loop ended because the row was in view and not because the rounds ran out.
    EXPECT_FALSE(scroll_focus_into_view(app));
    // A hidden ring scrolls nothing.
    app.panel.first_rows[list] = 0;
    paint();
    app.panel.ring_shown = false;
    EXPECT_FALSE(scroll_focus_into_view(app));
}

TEST_F(PanelKeys, ThePointerHidesTheRing) {
    focus_on(a);
    // The result says whether anything changed, so hiding an already hidden ring returns false.
    EXPECT_TRUE(hide_focus_ring(app.panel));
    EXPECT_FALSE(app.panel.ring_shown);
    EXPECT_FALSE(hide_focus_ring(app.panel));
    // The focus stays for the next key.
    EXPECT_EQ(app.panel.focus, (PanelFocus{list, a}));
}

// --- Tab and the header's buttons ---

FocusButton button(HitKind kind, std::uint32_t a = 0, std::uint32_t nth = 0) { return {kind, a, nth}; }
// A focus on a header button still carries an area, the list, and no task. Focus comparisons
// include the area, so the expected values must be built this way too.
PanelFocus on(FocusButton b) { return {list, std::nullopt, b}; }

// The painted panel's header from left to right: the list's today badge,
// and the calendar's "Today" chip between previous and next (the second of
// its kind in paint order).
const FocusButton header_order[] = {
    button(HitKind::ViewToggle, 1),   button(HitKind::ViewToggle, 0),  button(HitKind::TodayChip),
    button(HitKind::PeriodChip, 7),   button(HitKind::PeriodChip, 14), button(HitKind::PeriodChip, 21),
    button(HitKind::PeriodChip, 30),  button(HitKind::WeekBackChip),   button(HitKind::TodayChip, 0, 1),
    button(HitKind::WeekForwardChip), button(HitKind::SettingsButton), button(HitKind::PinButton),
    button(HitKind::LockButton),      button(HitKind::MinimizeButton), button(HitKind::MaximizeButton),
};

TEST_F(PanelKeys, TabGoesRoundTheHeadersButtonsTheListAndTheCalendar) {
    focus_on(b);
    std::vector<PanelFocus> forwards;
    // One full round is 17 stops: today in the calendar, the 15 header buttons and the list.
    for (std::size_t i = 0; i < std::size(header_order) + 2; ++i) {
        const KeyOutcome outcome = press(PanelKey::Tab);
        EXPECT_EQ(outcome.effects, repaint_only());
        forwards.push_back(*app.panel.focus);
        // The ring stands where the focus is.
        EXPECT_TRUE(focus_rect(app.panel.hit_map, app.store, *app.panel.focus)) << i;
    }
    // Starting from the list, the first Tab reaches the calendar and enters it at today, not at
    // its first day.
    std::vector<PanelFocus> expected{PanelFocus{AreaKey::of_day(friday), std::nullopt}};
    for (const FocusButton& header : header_order) expected.push_back(on(header));
    // The round began on B but comes back to A: the list is entered at its first row and does not
    // remember the task focused before.
    expected.push_back(PanelFocus{list, a});  // the list at its first shown row
    EXPECT_EQ(forwards, expected);

    // Shift + Tab goes back the same way.
    std::vector<PanelFocus> backwards;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        press(PanelKey::BackTab);
        backwards.push_back(*app.panel.focus);
    }
    // Going back starts from the last forward stop, the list, so that one is skipped here and
    // added again at the end. The result runs from the maximize button through the header to today
    // and then the list, again 17 stops.
    std::vector<PanelFocus> reversed(expected.rbegin() + 1, expected.rend());
    reversed.push_back(PanelFocus{list, a});
    EXPECT_EQ(backwards, reversed);
}

TEST_F(PanelKeys, TabWithoutTheCalendarOrWhilePinnedLeavesOutWhatIsNotShown) {
    // absent names the button kinds that Tab must not stop at in that view.
    struct Case {
        const char* name;
        ViewMode view;
        bool pinned;
        std::vector<HitKind> absent;
    };
    const Case cases[] = {
        {"the list alone", ViewMode::ListOnly, false, {HitKind::PeriodChip, HitKind::WeekBackChip}},
        {"pinned", ViewMode::Both, true, {HitKind::MinimizeButton, HitKind::MaximizeButton}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.settings.view = c.view;
        app.settings.pinned = c.pinned;
        paint();
        focus_on(a);
        std::vector<PanelFocus> stops;
        bool round = false;
        // The limit is well above the 17 stops of the full panel, so a Tab that never returns to A
        // ends in the assertion below instead of an endless loop.
        for (int i = 0; i < 30 && !round; ++i) {
            press(PanelKey::Tab);
            stops.push_back(*app.panel.focus);
            round = !stops.back().button && stops.back().task_id == a;
        }
        ASSERT_TRUE(round) << "Tab did not come round";
        for (const PanelFocus& stop : stops) {
            // The area of a button's focus says nothing about the calendar, so stops on buttons
            // and stops on areas are checked separately.
            if (!stop.button) continue;
            for (HitKind kind : c.absent) EXPECT_NE(stop.button->kind, kind);
        }
        const bool has_days = std::any_of(
            stops.begin(), stops.end(), [](const PanelFocus& stop) { return !stop.button && !stop.area.is_undated(); });
        // Checked in both directions: the list alone must have no stop on a day, while the pinned
        // panel must still have one.
        EXPECT_EQ(has_days, c.view != ViewMode::ListOnly);
    }
}

TEST_F(PanelKeys, TheFirstTabOnlyShowsTheRing) {
    app.panel.focus = on(button(HitKind::PeriodChip, 14));
    app.panel.ring_shown = false;
    EXPECT_EQ(press(PanelKey::Tab).effects, repaint_only());
    // The focus held before the ring was hidden is kept, and this first Tab does not step past it
    // to the 21-day chip.
    EXPECT_EQ(app.panel.focus, on(button(HitKind::PeriodChip, 14)));
    EXPECT_TRUE(app.panel.ring_shown);
    // Space on a button whose ring was hidden presses nothing either.
    app.panel.ring_shown = false;
    press(PanelKey::Space);
    // A real press on the 14-day chip would have set the period to 14.
    EXPECT_EQ(app.settings.period_days, 7);
}

TEST_F(PanelKeys, LeftAndRightWalkTheHeadersButtons) {
    app.panel.focus = on(button(HitKind::PeriodChip, 14));
    app.panel.ring_shown = true;
    press(PanelKey::Right);
    EXPECT_EQ(app.panel.focus, on(button(HitKind::PeriodChip, 21)));
    press(PanelKey::Left);
    // Two steps back from 21 pass 14 and stop at 7.
    press(PanelKey::Left);
    EXPECT_EQ(app.panel.focus, on(button(HitKind::PeriodChip, 7)));
    // These keys act on rows and tasks. On a button they are without effect; Delete in particular
    // must not reach into the list, whose area the button's focus carries.
    for (PanelKey key : {PanelKey::Up, PanelKey::Down, PanelKey::Delete}) {
        EXPECT_EQ(press(key).effects, PanelEffects{});
        EXPECT_EQ(app.panel.focus, on(button(HitKind::PeriodChip, 7)));
    }
    // Left and Right stop at both ends of the header, whereas Tab carries on into the list or the
    // calendar.
    app.panel.focus = on(button(HitKind::MaximizeButton));
    press(PanelKey::Right);
    EXPECT_EQ(app.panel.focus, on(button(HitKind::MaximizeButton)));
    app.panel.focus = on(button(HitKind::ViewToggle, 1));
    press(PanelKey::Left);
    EXPECT_EQ(app.panel.focus, on(button(HitKind::ViewToggle, 1)));
}

TEST_F(PanelKeys, EnterAndSpacePressTheFocusedButtonAsAClickDoes) {
    // Each row names a key, the button it is pressed on and a check run on the resulting effects.
    // The checks capture the fixture by reference, so they also see the settings and hit map as
    // they stand after the press.
    struct Case {
        const char* name;
        PanelKey key;
        FocusButton focused;
        std::function<void(const PanelEffects&)> check;
    };
    const Case cases[] = {
        {"Space on the period chip 14", PanelKey::Space, button(HitKind::PeriodChip, 14),
         [&](const PanelEffects& effects) {
             EXPECT_EQ(app.settings.period_days, 14);
             EXPECT_TRUE(effects.save);
         }},
        {"Enter on next", PanelKey::Enter, button(HitKind::WeekForwardChip),
         [&](const PanelEffects& effects) {
             EXPECT_EQ(app.panel.week_offset, 1);
             EXPECT_TRUE(effects.repaint);
         }},
        {"Enter on the list's toggle", PanelKey::Enter, button(HitKind::ViewToggle, 1),
         [&](const PanelEffects& effects) {
             // Both halves were showing, so pressing the list's toggle hides the list and leaves
             // the calendar.
             EXPECT_EQ(app.settings.view, ViewMode::CalendarOnly);
             EXPECT_TRUE(effects.save);
         }},
        {"Space on settings", PanelKey::Space, button(HitKind::SettingsButton),
         [&](const PanelEffects& effects) {
             ASSERT_TRUE(effects.menu);
             EXPECT_EQ(effects.menu->kind, MenuOpening::Kind::Settings);
             EXPECT_EQ(effects.menu->below_button,
                       find_button_region(app.panel.hit_map, button(HitKind::SettingsButton))->rect);
         }},
        {"Enter on pin", PanelKey::Enter, button(HitKind::PinButton),
         [&](const PanelEffects& effects) { EXPECT_EQ(effects.command, WindowCommand::TogglePin); }},
        {"Enter on lock", PanelKey::Enter, button(HitKind::LockButton),
         [&](const PanelEffects& effects) { EXPECT_EQ(effects.command, WindowCommand::ToggleLock); }},
        {"Space on minimize", PanelKey::Space, button(HitKind::MinimizeButton),
         [&](const PanelEffects& effects) {
             EXPECT_EQ(effects.command, WindowCommand::Minimize);
             // At the button's middle on the screen.
             const RectF box = find_button_region(app.panel.hit_map, button(HitKind::MinimizeButton))->rect;
             // The box's coordinates are used without conversion, so this expects panel and screen
             // pixels to coincide in the fixture. The casts drop any fraction of a pixel.
             EXPECT_EQ(effects.command_at, (PointI{static_cast<std::int32_t>((box.left + box.right) / 2),
                                                   static_cast<std::int32_t>((box.top + box.bottom) / 2)}));
         }},
        {"Enter on maximize", PanelKey::Enter, button(HitKind::MaximizeButton),
         [&](const PanelEffects& effects) { EXPECT_EQ(effects.command, WindowCommand::MaximizeOrRestore); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what earlier rows changed: the first leaves a 14-day period, the second a shifted
        // week and the third a panel without its list. The paint then refreshes the hit map before
        // the button is focused.
        app.settings.period_days = 7;
        app.settings.view = ViewMode::Both;
        app.panel.week_offset = 0;
        paint();
        app.panel.focus = on(c.focused);
        app.panel.ring_shown = true;
        const KeyOutcome outcome = press(c.key);
        EXPECT_TRUE(outcome.handled);
        EXPECT_TRUE(outcome.effects.close_editor);
        c.check(outcome.effects);
        // The focus stays on the button.
        EXPECT_EQ(app.panel.focus, on(c.focused));
        // Enter and Space would edit or tick a task in the list; on a button they must leave the
        // tasks alone.
        EXPECT_EQ(texts(), (Texts{{list, {"A", "B"}}}));
    }
}

TEST_F(PanelKeys, TheMenuKeyOnTheHeaderOpensTheSettingsMenu) {
    // Two unrelated buttons show that the menu is the same wherever the focus is in the header,
    // and that it opens below the settings button rather than below the focused one.
    for (const FocusButton& focused : {button(HitKind::PeriodChip, 21), button(HitKind::LockButton)}) {
        app.panel.focus = on(focused);
        app.panel.ring_shown = true;
        const KeyOutcome outcome = press(PanelKey::Menu);
        ASSERT_TRUE(outcome.effects.menu);
        EXPECT_EQ(outcome.effects.menu->kind, MenuOpening::Kind::Settings);
        EXPECT_EQ(outcome.effects.menu->below_button,
                  find_button_region(app.panel.hit_map, button(HitKind::SettingsButton))->rect);
    }
}

}  // namespace
