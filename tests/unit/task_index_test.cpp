// The store finds a task by its id through an index of every id's area and
// position. These tests hold the index against a plain scan of the lists
// after every kind of change, its undo and its redo, after random runs of
// them, and after loading a file whose days come out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "model/data_file.h"
#include "model/task_history.h"
#include "model/task_places.h"
#include "panel/task_drop.h"

namespace {

constexpr DayNumber monday = 20000;
const AreaKey list = AreaKey::undated();
AreaKey day(int n) { return AreaKey::of_day(monday + n); }

// Every task the lists hold is the one its id finds, in the area and at the
// position the store names; every other id finds nothing.
void expect_index_matches_scan(const TaskStore& store, const std::string& when) {
    std::vector<bool> listed(static_cast<std::size_t>(store.last_id()) + 3, false);
    for (const auto& [area, tasks] : store.areas()) {
        ASSERT_FALSE(tasks.empty()) << when;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const std::int32_t id = tasks[i].id;
            ASSERT_EQ(store.find_task(id), &tasks[i]) << when << ": id " << id;
            ASSERT_EQ(store.area_of_task(id), area) << when << ": id " << id;
            ASSERT_EQ(store.index_of_task(id), i) << when << ": id " << id;
            ASSERT_LT(static_cast<std::size_t>(id), listed.size()) << when;
            ASSERT_FALSE(listed[static_cast<std::size_t>(id)]) << when << ": id " << id << " listed twice";
            listed[static_cast<std::size_t>(id)] = true;
        }
    }
    for (std::int32_t id = -1; id < static_cast<std::int32_t>(listed.size()); ++id) {
        if (id >= 0 && listed[static_cast<std::size_t>(id)]) continue;
        ASSERT_EQ(store.find_task(id), nullptr) << when << ": id " << id << " is in no list";
        ASSERT_FALSE(store.area_of_task(id).has_value()) << when << ": id " << id;
        ASSERT_FALSE(store.index_of_task(id).has_value()) << when << ": id " << id;
    }
}

std::int32_t add(TaskStore& store, AreaKey area, const std::string& text, std::int32_t group = 0) {
    return store.add_task(area, end_of_list, text, false, group).value();
}

// Ten tasks in the list, three days of a few tasks each (day 2 left empty, so
// that a change can make an area between others), and a linked pair.
struct Fixture {
    TaskStore store;
    std::vector<std::int32_t> in_list;
    std::int32_t linked_list = 0, linked_day = 0, alone_on_day3 = 0;
    Fixture() {
        for (int i = 0; i < 10; ++i) in_list.push_back(add(store, list, "L" + std::to_string(i)));
        for (int i = 0; i < 4; ++i) add(store, day(0), "D0 " + std::to_string(i));
        for (int i = 0; i < 3; ++i) add(store, day(1), "D1 " + std::to_string(i));
        alone_on_day3 = add(store, day(3), "alone");
        for (int i = 0; i < 3; ++i) add(store, day(4), "D4 " + std::to_string(i));
        linked_list = add(store, list, "Linked", 1);
        linked_day = add(store, day(1), "Linked", 1);
    }
    std::int32_t at(AreaKey area, std::size_t index) const { return store.tasks_of_area(area)[index].id; }
};

struct ChangeCase {
    const char* name;
    std::function<void(Fixture&)> change;
};

const ChangeCase change_cases[] = {
    {"AddFirst", [](Fixture& f) { f.store.add_task(list, 0, "new", false, 0); }},
    {"AddMiddle", [](Fixture& f) { f.store.add_task(list, 5, "new", false, 0); }},
    {"AddLast", [](Fixture& f) { f.store.add_task(list, end_of_list, "new", false, 0); }},
    {"AddOnAnEmptyDayBetweenOthers", [](Fixture& f) { f.store.add_task(day(2), 0, "new", false, 0); }},
    {"AddOnADayBeforeAllOthers", [](Fixture& f) { f.store.add_task(day(-5), 0, "new", false, 0); }},
    {"RemoveFirst", [](Fixture& f) { f.store.remove_task(f.at(list, 0)); }},
    {"RemoveMiddle", [](Fixture& f) { f.store.remove_task(f.at(list, 4)); }},
    {"RemoveLast", [](Fixture& f) { f.store.remove_task(f.at(list, f.store.tasks_of_area(list).size() - 1)); }},
    {"RemoveTheOnlyTaskOfADay", [](Fixture& f) { f.store.remove_task(f.alone_on_day3); }},
    {"RemoveSeveralFromTheFront",
     [](Fixture& f) {
         for (int i = 0; i < 3; ++i) f.store.remove_task(f.at(list, 0));
     }},
    {"TickTheLast", [](Fixture& f) { f.store.toggle_done(f.in_list.back()); }},
    {"TickALinkedCopy", [](Fixture& f) { f.store.toggle_done(f.linked_day); }},
    {"ColourALinkedCopy", [](Fixture& f) { f.store.set_task_colour(f.linked_list, TaskColour::Yellow); }},
    {"EditText", [](Fixture& f) { f.store.set_task_text(f.in_list[7], "edited"); }},
    {"EditPrompt", [](Fixture& f) { f.store.set_task_prompt(f.linked_day, "a prompt"); }},
    {"AssignGroup", [](Fixture& f) { f.store.assign_group(f.in_list[2], 7); }},
    {"MoveUpWithinTheList",
     [](Fixture& f) {
         drop_task(f.store, f.in_list[8], DropTarget{list, 1, 0});
     }},
    {"MoveDownWithinTheList",
     [](Fixture& f) {
         drop_task(f.store, f.in_list[1], DropTarget{list, 9, 0});
     }},
    {"MoveToAnotherDay",
     [](Fixture& f) {
         drop_task(f.store, f.at(day(0), 1), DropTarget{day(4), 1, 0});
     }},
    {"MoveTheOnlyTaskOfADayOntoAnEmptyDay",
     [](Fixture& f) {
         drop_task(f.store, f.alone_on_day3, DropTarget{day(2), 0, 0});
     }},
    {"LinkedCopyOntoADay",
     [](Fixture& f) {
         drop_task(f.store, f.in_list[3], DropTarget{day(0), 2, 0});
     }},
    {"MergeIntoACopyThere",
     [](Fixture& f) {
         drop_task(f.store, f.linked_day, DropTarget{list, 0, 0});
     }},
    {"DayColour", [](Fixture& f) { f.store.set_day_colour(monday + 1, TaskColour::Green); }},
};

class IndexAfterChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(IndexAfterChange, FindsEveryTaskWhereItIsThroughUndoAndRedo) {
    Fixture f;
    TaskHistory history;
    ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(f.store, "before"));
    ASSERT_TRUE(history.record(f.store, [&](TaskStore&) { GetParam().change(f); }));
    ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(f.store, "after the change"));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.undo(f.store));
        ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(f.store, "after undo " + std::to_string(round)));
        ASSERT_TRUE(history.redo(f.store));
        ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(f.store, "after redo " + std::to_string(round)));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, IndexAfterChange, ::testing::ValuesIn(change_cases),
                         [](const ::testing::TestParamInfo<ChangeCase>& param) {
                             return std::string(param.param.name);
                         });

// Random runs of every kind of change, each recorded, with undos and redos
// among them, the index checked against the scan after every operation.
class IndexOverRandomRuns : public ::testing::TestWithParam<unsigned> {};

TEST_P(IndexOverRandomRuns, AgreesWithAScanAfterEveryOperation) {
    std::mt19937 random(GetParam());
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    TaskStore store;
    TaskHistory history;
    const auto any_area = [&] { return pick(3) == 0 ? list : day(static_cast<int>(pick(8))); };
    // An id in use most of the time, now and then one that is gone or never was.
    const auto any_id = [&]() -> std::int32_t {
        if (store.areas().empty() || pick(8) == 0) return static_cast<std::int32_t>(pick(store.last_id() + 3));
        const TaskList& tasks = store.areas().begin()[static_cast<std::ptrdiff_t>(pick(store.areas().size()))].second;
        return tasks[pick(tasks.size())].id;
    };
    const auto any_index = [&] { return pick(4) == 0 ? end_of_list : pick(12); };
    for (int step = 0; step < 1500; ++step) {
        const std::size_t kind = pick(12);
        const std::string when = "step " + std::to_string(step) + ", kind " + std::to_string(kind);
        if (kind == 10) {
            history.undo(store);
        } else if (kind == 11) {
            history.redo(store);
        } else {
            const AreaKey area = any_area();
            const std::int32_t id = any_id();
            const std::size_t index = any_index();
            history.record(store, [&](TaskStore& s) {
                switch (kind) {
                    case 0:
                    case 1:
                        s.add_task(area, index, "t" + std::to_string(step), pick(2) == 0,
                                   pick(3) == 0 ? static_cast<std::int32_t>(1 + pick(4)) : 0);
                        break;
                    case 2:
                    case 3:
                        s.remove_task(id);
                        break;
                    case 4:
                        s.toggle_done(id);
                        break;
                    case 5:
                        s.set_task_colour(id, static_cast<TaskColour>(pick(5)));
                        break;
                    case 6:
                        s.set_task_text(id, "e" + std::to_string(step));
                        break;
                    case 7:
                        s.assign_group(id, static_cast<std::int32_t>(pick(5)));
                        break;
                    default:
                        drop_task(s, id, DropTarget{area, index == end_of_list ? 0 : index, 0});
                        break;
                }
            });
        }
        ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(store, when));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, IndexOverRandomRuns, ::testing::Values(1u, 17u, 2027u, 40404u));

// A file whose days come out of order is read by appending and put in order
// at the end: the tasks of a day's later lines then stand further down.
TEST(IndexAfterLoading, FindsTasksOfDaysThatCameOutOfOrder) {
    const std::string file =
        "TAVOLIN 1\n"
        "task\t2024-03-05\t0\tfifth a\n"
        "task\t2024-03-01\t0\tfirst a\n"
        "task\t-\t0\tundated a\n"
        "task\t2024-03-05\t1\tfifth b\n"
        "task\t2024-03-01\t0\tfirst b\n"
        "task\t2024-03-01\t0\tfirst c\n"
        "task\t-\t0\tundated b\n"
        "task\t2024-03-03\t0\tthird\n";
    auto result = read_data_text(file, false);
    auto* loaded = std::get_if<LoadedData>(&result);
    ASSERT_NE(loaded, nullptr);
    TaskStore& store = loaded->store;
    ASSERT_EQ(store.areas().size(), 4u);
    ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(store, "after loading"));
    // The later lines' tasks, found by id, are the ones the lines named.
    EXPECT_EQ(store.find_task(4)->text, "fifth b");
    EXPECT_EQ(store.index_of_task(4), 1u);
    EXPECT_EQ(store.find_task(6)->text, "first c");
    EXPECT_EQ(store.index_of_task(6), 2u);
    store.remove_task(2);  // "first a"
    ASSERT_NO_FATAL_FAILURE(expect_index_matches_scan(store, "after a removal"));
    EXPECT_EQ(store.index_of_task(6), 1u);
}

// The places themselves: ids near the array go in it, ids far past it in a
// map, and a far id the array later grows over is still found where it was.
using Places = TaskPlaces<int>;

struct PlaceCase {
    const char* name;
    std::vector<std::int32_t> ids;  // claimed in this order, id i at area i % 5, position i % 7
};

const std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

const PlaceCase place_cases[] = {
    {"Ascending", {1, 2, 3, 4, 5, 6}},
    {"WithGaps", {1, 3, 10, 500, 5000}},
    {"FarFirstThenTheArrayGrowsOverIt", {9000, 1, 2, 3, 4000, 8000, 12000, 20000}},
    {"LargestAndNegative", {1, int32_max, -4, 2, int32_max - 1}},
    {"Descending", {100, 99, 50, 3, 0}},
};

class PlacesById : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacesById, FindsEveryClaimedIdAndNothingElse) {
    Places places;
    const auto area_of = [](std::int32_t id) { return static_cast<int>(static_cast<unsigned>(id) % 5); };
    const auto position_of = [](std::int32_t id) { return static_cast<std::size_t>(static_cast<unsigned>(id) % 7); };
    for (const std::int32_t id : GetParam().ids) {
        ASSERT_TRUE(places.claim(id, area_of(id), 3, position_of(id))) << id;
        ASSERT_FALSE(places.claim(id, 0, 0, 0)) << id << " claimed twice";
    }
    for (const std::int32_t id : GetParam().ids) {
        const Places::Place* place = places.find(id);
        ASSERT_NE(place, nullptr) << id;
        EXPECT_EQ(place->area, area_of(id)) << id;
        EXPECT_EQ(place->position, position_of(id)) << id;
        EXPECT_EQ(place->area_index, 3u) << id;
    }
    for (const std::int32_t id : {7, 11, 4001, int32_max - 2, -1}) {
        if (std::find(GetParam().ids.begin(), GetParam().ids.end(), id) == GetParam().ids.end()) {
            EXPECT_EQ(places.find(id), nullptr) << id;
        }
    }
    for (const std::int32_t id : GetParam().ids) {
        places.drop(id);
        EXPECT_EQ(places.find(id), nullptr) << id;
        EXPECT_TRUE(places.claim(id, 1, 0, 2)) << id << " back after it left";
        EXPECT_EQ(places.find(id)->position, 2u) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PlacesById, ::testing::ValuesIn(place_cases),
                         [](const ::testing::TestParamInfo<PlaceCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
