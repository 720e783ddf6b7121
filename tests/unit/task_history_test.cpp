/*
 * Records changes to a task store as steps and checks that undo and redo give back the store
 * exactly. Changes reach the history as callbacks, and whole snapshots taken before and after are
 * compared, with the store's lookup by id checked against its lists. One table of changes feeds
 * two tests: one runs an entry alone on a fresh fixture, the other runs the entries in order on a
 * single store. The rest cover the step limit, dropped redo steps, nested records and the reuse of
 * ids.
 */
#include "model/task_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/data_file.h"
#include "model/settings.h"
#include "panel/task_drop.h"
#include "services/editor_commit.h"

namespace {

constexpr DayNumber monday = 20000;
const AreaKey list = AreaKey::undated();
const AreaKey day_one = AreaKey::of_day(monday);
const AreaKey day_two = AreaKey::of_day(monday + 1);

// Everything a store holds that an undo must give back, ids and counters included.
struct Snapshot {
    AreaMap areas;
    std::map<DayNumber, TaskColour> day_colours;
    // The counters are compared too: an undo that left last_id raised would give the next task a
    // different id.
    std::int32_t last_id = 0;
    std::int32_t highest_group = 0;
    std::string file;  // the data file written from the store
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const TaskStore& store) {
    return {store.areas(), store.day_colours(), store.last_id(), store.highest_group(),
            write_data_text(Settings{}, store)};
}

// Every task is found by its id where it lies, so the store's own index
// survived the way back and forth.
void expect_index_consistent(const TaskStore& store) {
    for (const auto& [area, tasks] : store.areas()) {
        // An area that loses its last task has to leave the map, so an empty list is a failure.
        EXPECT_FALSE(tasks.empty());
        for (const Task& task : tasks) {
            const Task* found = store.find_task(task.id);
            // A fatal assertion leaves only this helper; the test that called it carries on.
            ASSERT_NE(found, nullptr) << task.id;
            EXPECT_EQ(*found, task);
            EXPECT_EQ(store.area_of_task(task.id), area);
        }
    }
}

// Appends a task that is not ticked and returns its id. Group 0 leaves it unlinked; a refused add
// makes value() throw.
std::int32_t add(TaskStore& store, AreaKey area, const char* text, std::int32_t group = 0) {
    return store.add_task(area, end_of_list, text, false, group).value();
}

// A store with a little of everything: plain tasks, a linked pair, a day colour.
struct Fixture {
    TaskStore store;
    // Ids are handed out from 1 in the order of the adds, so a is 1 and on_day is 6.
    std::int32_t a = 0, b = 0, c = 0, linked_list = 0, linked_day = 0, on_day = 0;
    Fixture() {
        a = add(store, list, "A");
        b = add(store, list, "B");
        c = add(store, list, "C");
        linked_list = add(store, list, "Linked", 1);
        linked_day = add(store, day_one, "Linked", 1);
        on_day = add(store, day_one, "Day task");
        // These attributes give the cases something to replace or remove; without them, clearing a
        // prompt or a day colour would be no step.
        store.set_task_prompt(b, "prompt of B");
        store.set_task_colour(c, TaskColour::Green);
        store.set_day_colour(monday + 1, TaskColour::Red);
        store.set_task_repeat(on_day, std::make_shared<const RepeatSeries>(
                                          RepeatSeries{RepeatRule::Weekly, {monday + 14}, {monday + 7}, {}, {}}));
    }
};

// The series of the day task after act.
bool change_series(Fixture& f, RepeatSeries (*act)(const RepeatSeries&, const SeriesStart&)) {
    const Task* found = f.store.find_task(f.on_day);
    if (found == nullptr || found->repeat == nullptr) return false;
    const Task& task = *found;
    // act is a plain function pointer, so only lambdas without captures fit. The stored series is
    // shared as const, so a change builds a new one and replaces the pointer.
    const RepeatSeries after = act(*task.repeat, SeriesStart{monday, task.done, task.colour});
    f.store.set_task_repeat(f.on_day, std::make_shared<const RepeatSeries>(after));
    return true;
}

// Names must still differ once characters other than letters and digits have become underscores,
// since they turn into test names.
struct StepCase {
    const char* name;
    std::function<bool(Fixture&)> change;  // true when it changes the store
};

DropTarget target(AreaKey area, std::size_t index) { return DropTarget{area, index, 0}; }

std::map<AreaKey, std::uint64_t> no_scrolling;

// An entry has to change a fresh fixture and return true, or HistoryStep fails. Order matters as
// well: the long round trip runs them all on one store, where an earlier deletion leaves later
// entries less to act on.
const StepCase step_cases[] = {
    {"add", [](Fixture& f) { return f.store.add_task(day_two, 0, "New", false, 0).has_value(); }},
    {"new task from the editor, long text with prompt",
     [](Fixture& f) {
         return commit_editor_text(f.store, no_scrolling, NewTaskRequest{AreaKey::of_day(monday)},
                                   "Title\r\nmore lines");
     }},
    {"quick add", [](Fixture& f) { return commit_editor_text(f.store, no_scrolling, QuickAddRequest{}, "Q"); }},
    {"edit text of a linked copy",
     [](Fixture& f) { return commit_editor_text(f.store, no_scrolling, TextEditRequest{f.linked_day}, "Renamed"); }},
    {"edit prompt",
     [](Fixture& f) { return commit_editor_text(f.store, no_scrolling, PromptEditRequest{f.b}, "New"); }},
    {"clear prompt", [](Fixture& f) { return commit_editor_text(f.store, no_scrolling, PromptEditRequest{f.b}, ""); }},
    {"tick a linked copy",
     [](Fixture& f) {
         // Ticking one of a linked pair ticks the other, so this one step has to restore two
         // tasks.
         f.store.toggle_done(f.linked_list);
         return true;
     }},
    {"task colour",
     [](Fixture& f) {
         f.store.set_task_colour(f.a, TaskColour::Purple);
         return true;
     }},
    {"day colour set",
     [](Fixture& f) {
         // monday starts without a colour and monday + 1 starts red, so the two cases cover
         // gaining and losing one.
         f.store.set_day_colour(monday, TaskColour::Yellow);
         return true;
     }},
    {"day colour removed",
     [](Fixture& f) {
         f.store.set_day_colour(monday + 1, TaskColour::None);
         return true;
     }},
    {"a day's task repeats",
     [](Fixture& f) {
         f.store.set_task_repeat(
             f.linked_day, std::make_shared<const RepeatSeries>(RepeatSeries{RepeatRule::Monthly, {}, {}, {}, {}}));
         return true;
     }},
    {"one occurrence ticked",
     [](Fixture& f) {
         return change_series(f, [](const RepeatSeries& s, const SeriesStart& start) {
             return with_ticked(s, start, monday + 21, true);
         });
     }},
    {"one occurrence deleted",
     [](Fixture& f) {
         return change_series(
             f, [](const RepeatSeries& s, const SeriesStart& start) { return with_skipped(s, start, monday + 7); });
     }},
    {"a series ended",
     [](Fixture& f) {
         return change_series(
             f, [](const RepeatSeries& s, const SeriesStart& start) { return *ended_after(s, start, monday + 7); });
     }},
    {"a series taken off",
     [](Fixture& f) {
         f.store.set_task_repeat(f.on_day, nullptr);
         return true;
     }},
    {"delete the only task of a day",
     [](Fixture& f) {
         // The fixture puts two tasks on this day, so both must go before its area disappears. The
         // undo then has to make the area again.
         f.store.remove_task(f.on_day);
         f.store.remove_task(f.linked_day);
         return true;
     }},
    {"delete from the middle",
     [](Fixture& f) {
         // b lies between a and c, so the undo must insert it at position 1, not append it.
         f.store.remove_task(f.b);
         return true;
     }},
    {"move within the list", [](Fixture& f) { return drop_task(f.store, f.a, target(list, 3)); }},
    {"move to an empty day", [](Fixture& f) { return drop_task(f.store, f.on_day, target(day_two, 0)); }},
    {"linked copy onto a day", [](Fixture& f) { return drop_task(f.store, f.c, target(day_two, 0)); }},
    {"merge into the copy already there", [](Fixture& f) { return drop_task(f.store, f.linked_day, target(list, 0)); }},
};

class HistoryStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(HistoryStep, UndoGivesBackExactlyWhatWasThereAndRedoDoesItAgain) {
    Fixture f;
    TaskHistory history;
    const Snapshot before = snapshot(f.store);
    bool changed_by_action = false;
    // The callback ignores the store it is handed and works through f, which owns the same one. A
    // case that claims a change without making one fails here.
    ASSERT_TRUE(history.record(f.store, [&](TaskStore&) { changed_by_action = GetParam().change(f); }));
    ASSERT_TRUE(changed_by_action);
    const Snapshot after = snapshot(f.store);
    ASSERT_NE(after, before);
    EXPECT_EQ(history.undo_count(), 1u);

    // The second round undoes a step that was itself redone, so redo must leave behind all that
    // another undo needs.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.undo(f.store));
        EXPECT_EQ(snapshot(f.store), before);
        expect_index_consistent(f.store);
        EXPECT_FALSE(history.can_undo());
        ASSERT_TRUE(history.redo(f.store));
        EXPECT_EQ(snapshot(f.store), after);
        expect_index_consistent(f.store);
        EXPECT_FALSE(history.can_redo());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HistoryStep, ::testing::ValuesIn(step_cases),
                         [](const ::testing::TestParamInfo<StepCase>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p) {
                                 // Test names may hold only letters, digits and underscores. The
                                 // cast is needed because isalnum is undefined for a negative char
                                 // value.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The undone tick leaves one redo step. The changes after it set what is already there or name an
// id not in use, so record returns false and that step must survive.
TEST(TaskHistory, AChangeThatChangesNothingIsNoStepAndKeepsTheRedoSteps) {
    Fixture f;
    TaskHistory history;
    ASSERT_TRUE(history.record(f.store, [&](TaskStore& s) { s.toggle_done(f.a); }));
    ASSERT_TRUE(history.undo(f.store));
    const Snapshot before = snapshot(f.store);
    EXPECT_FALSE(history.record(f.store, [&](TaskStore& s) { s.set_task_text(f.a, "A"); }));
    EXPECT_FALSE(history.record(f.store, [&](TaskStore& s) { s.set_task_colour(f.a, TaskColour::None); }));
    EXPECT_FALSE(history.record(f.store, [&](TaskStore& s) { s.remove_task(9999); }));
    EXPECT_FALSE(history.record(f.store, [&](TaskStore& s) { s.set_day_colour(monday + 1, TaskColour::Red); }));
    EXPECT_EQ(snapshot(f.store), before);
    EXPECT_EQ(history.redo_count(), 1u);
    EXPECT_EQ(history.undo_count(), 0u);
}

// Three ticks and two undos leave one step to undo and two to redo. Recording the colour drops
// those two and adds one, making 1 + 1 = 2.
TEST(TaskHistory, ANewChangeAfterAnUndoDropsTheRedoSteps) {
    Fixture f;
    TaskHistory history;
    history.record(f.store, [&](TaskStore& s) { s.toggle_done(f.a); });
    history.record(f.store, [&](TaskStore& s) { s.toggle_done(f.b); });
    history.record(f.store, [&](TaskStore& s) { s.toggle_done(f.c); });
    ASSERT_TRUE(history.undo(f.store));
    ASSERT_TRUE(history.undo(f.store));
    EXPECT_EQ(history.redo_count(), 2u);
    history.record(f.store, [&](TaskStore& s) { s.set_task_colour(f.a, TaskColour::Red); });
    EXPECT_FALSE(history.can_redo());
    EXPECT_FALSE(history.redo(f.store));
    EXPECT_EQ(history.undo_count(), 2u);
    // Back through the new step and the first tick, never the dropped ones.
    ASSERT_TRUE(history.undo(f.store));
    EXPECT_EQ(f.store.find_task(f.a)->colour, TaskColour::None);
    EXPECT_TRUE(f.store.find_task(f.a)->done);
    ASSERT_TRUE(history.undo(f.store));
    EXPECT_FALSE(f.store.find_task(f.a)->done);
    EXPECT_FALSE(f.store.find_task(f.b)->done);
    EXPECT_FALSE(f.store.find_task(f.c)->done);
    EXPECT_FALSE(history.undo(f.store));
}

TEST(TaskHistory, KeepsTheLastHundredStepsAndDropsTheOldest) {
    TaskStore store;
    TaskHistory history;
    for (int i = 0; i < 150; ++i) {
        history.record(store, [&](TaskStore& s) { s.add_task(list, end_of_list, std::to_string(i), false, 0); });
    }
    EXPECT_EQ(history.undo_count(), TaskHistory::max_steps);
    int undone = 0;
    while (history.undo(store)) ++undone;
    // The literal pins the limit itself; the check against max_steps would also pass with a
    // smaller limit.
    EXPECT_EQ(undone, 100);
    // The first fifty additions are older than the history reaches.
    const TaskList& left = store.tasks_of_area(list);
    // 150 additions less 100 undone leave the texts 0 to 49, and last_id falls back to 50 with
    // them.
    ASSERT_EQ(left.size(), 50u);
    EXPECT_EQ(left.front().text, "0");
    EXPECT_EQ(left.back().text, "49");
    EXPECT_EQ(store.last_id(), 50);
    int redone = 0;
    while (history.redo(store)) ++redone;
    EXPECT_EQ(redone, 100);
    EXPECT_EQ(store.tasks_of_area(list).size(), 150u);
    EXPECT_EQ(store.last_id(), 150);
}

// Dropping an undated task on a day keeps it in the list and puts a linked copy on the day. One
// step therefore covers both the copy and the original's new group number.
TEST(TaskHistory, UndoOfADropThatMadeALinkedCopyRemovesTheCopyAndNothingElse) {
    Fixture f;
    TaskHistory history;
    const Snapshot before = snapshot(f.store);
    ASSERT_TRUE(history.record(f.store, [&](TaskStore& s) { drop_task(s, f.a, target(day_two, 0)); }));
    ASSERT_EQ(f.store.tasks_of_area(day_two).size(), 1u);
    // Taken by value, because the undo removes this task from the store.
    const Task copy = f.store.tasks_of_area(day_two).front();
    EXPECT_EQ(f.store.find_task(f.a)->group, copy.group);
    ASSERT_TRUE(history.undo(f.store));
    EXPECT_EQ(snapshot(f.store), before);
    EXPECT_EQ(f.store.find_task(copy.id), nullptr);
    EXPECT_EQ(f.store.find_task(f.a)->group, 0);
    EXPECT_TRUE(f.store.tasks_of_area(day_two).empty());
    // The group number handed out for the copy is free again.
    EXPECT_EQ(f.store.next_group(), std::optional<std::int32_t>(2));
}

// The tick goes in through the list's task and the text through the day's, so the link must work
// in both directions after the undo.
TEST(TaskHistory, ARestoredCopyBelongsToItsGroupAgain) {
    Fixture f;
    TaskHistory history;
    // The day's copy merges into the list's and comes back.
    history.record(f.store, [&](TaskStore& s) { drop_task(s, f.linked_day, target(list, 0)); });
    ASSERT_EQ(f.store.find_task(f.linked_day), nullptr);
    ASSERT_TRUE(history.undo(f.store));
    f.store.toggle_done(f.linked_list);
    EXPECT_TRUE(f.store.find_task(f.linked_day)->done);
    f.store.set_task_text(f.linked_day, "Both");
    EXPECT_EQ(f.store.find_task(f.linked_list)->text, "Both");
    EXPECT_TRUE(f.store.area_has_group_member(day_one, f.linked_list, 1));
}

TEST(TaskHistory, ALongRoundTripLeavesTheStoreAndItsFileAsTheyWere) {
    Fixture f;
    TaskHistory history;
    std::vector<Snapshot> states{snapshot(f.store)};
    for (const StepCase& step : step_cases) {
        // on_day and linked_day are deleted partway through the table, so later moves of them find
        // no task. A case that makes no step must add no state, or the states would fall out of
        // line with the steps.
        const bool changed = history.record(f.store, [&](TaskStore&) { step.change(f); });
        if (changed) states.push_back(snapshot(f.store));
    }
    ASSERT_GT(states.size(), 10u);
    // states[i] is the store after i steps, so undoing step i must give states[i - 1]. Ending at 1
    // keeps the unsigned index from wrapping.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.undo(f.store));
        ASSERT_EQ(snapshot(f.store), states[i - 1]) << "after undoing step " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.redo(f.store));
        ASSERT_EQ(snapshot(f.store), states[i]) << "after redoing step " << i;
    }
    expect_index_consistent(f.store);
}

// An inner record returns whether its own change did anything but makes no step of its own. One
// undo therefore takes back both ticks, the outer one and the inner one.
TEST(TaskHistory, ARecordInsideAnotherJoinsItsStep) {
    Fixture f;
    TaskHistory history;
    history.record(f.store, [&](TaskStore& s) {
        s.toggle_done(f.a);
        EXPECT_TRUE(history.record(s, [&](TaskStore& inner) { inner.toggle_done(f.b); }));
        EXPECT_FALSE(history.record(s, [](TaskStore&) {}));
    });
    EXPECT_EQ(history.undo_count(), 1u);
    history.undo(f.store);
    EXPECT_FALSE(f.store.find_task(f.a)->done);
    EXPECT_FALSE(f.store.find_task(f.b)->done);
}

TEST(TaskHistory, ClearForgetsEveryStepAndTheStoreWritesNoJournalAfterwards) {
    Fixture f;
    TaskHistory history;
    history.record(f.store, [&](TaskStore& s) { s.toggle_done(f.a); });
    history.record(f.store, [&](TaskStore& s) { s.toggle_done(f.b); });
    history.undo(f.store);
    // Outside record the store holds no journal, so changes made directly on it are not recorded.
    EXPECT_EQ(f.store.journal(), nullptr);
    history.clear();
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.can_redo());
    EXPECT_FALSE(history.undo(f.store));
    EXPECT_FALSE(history.redo(f.store));
}

TEST(TaskHistory, ManyDeletesUndoneAndRedoneKeepEveryIdFindable) {
    // Enough removals that the store's index sheds its marked slots on the way.
    TaskStore store;
    TaskHistory history;
    std::vector<std::int32_t> ids;
    // Even i goes to day_one and odd i to the list, with id i + 1. Removing in this order takes
    // the front task of an area each time, so the tasks behind it shift position.
    for (int i = 0; i < 60; ++i) ids.push_back(add(store, i % 2 ? list : day_one, std::to_string(i).c_str()));
    const Snapshot full = snapshot(store);
    for (int i = 0; i < 50; ++i) history.record(store, [&](TaskStore& s) { s.remove_task(ids[i]); });
    expect_index_consistent(store);
    for (int i = 0; i < 10; ++i) EXPECT_NE(store.find_task(ids[50 + i]), nullptr);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store.find_task(ids[i]), nullptr);
    while (history.undo(store)) {
    }
    EXPECT_EQ(snapshot(store), full);
    expect_index_consistent(store);
    // A new task after the undone adds of others takes the next id once.
    history.record(store, [&](TaskStore& s) { s.remove_task(ids[59]); });
    history.undo(store);
    const std::int32_t next = add(store, list, "next");
    // ids.back() is 60 and its removal was undone, so the next id is 61.
    EXPECT_EQ(next, ids.back() + 1);
    EXPECT_EQ(store.find_task(next)->text, "next");
    expect_index_consistent(store);
}

// kept has id 1 and the recorded adds take 2 and 3, until the undo sets the counter back to 1. Id
// 2 then goes to a task on another day, so the lookup must have forgotten its old place.
TEST(TaskHistory, AnUndoneAddGivesItsIdToTheNextTask) {
    TaskStore store;
    TaskHistory history;
    add(store, list, "kept");
    history.record(store, [&](TaskStore& s) {
        s.add_task(list, end_of_list, "one", false, 0);
        s.add_task(day_one, end_of_list, "two", false, 0);
    });
    ASSERT_TRUE(history.undo(store));
    EXPECT_EQ(store.last_id(), 1);
    const std::int32_t again = add(store, day_two, "again");
    EXPECT_EQ(again, 2);
    EXPECT_EQ(store.area_of_task(again), day_two);
    EXPECT_EQ(store.find_task(3), nullptr);
    EXPECT_EQ(add(store, day_two, "then"), 3);
    expect_index_consistent(store);
}

}  // namespace
