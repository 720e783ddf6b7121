// One step of the undo history (the change recorded, undone and done again)
// on stores of 1,000 and 100,000 tasks. A step keeps only what it touched,
// so its time should not follow the store's size: compare each kind's two
// sizes (the report quotes the ratios). Every iteration leaves the store as
// it found it, and the history never grows past its limit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/task_history.h"
#include "panel/task_drop.h"

namespace {

constexpr DayNumber first_day = 20000;
constexpr int tasks_per_day = 20;

// n tasks: a fiftieth in the list, the rest twenty to a day; every tenth
// task of the list has a linked copy on a day.
TaskStore make_store(std::int64_t n) {
    TaskStore store;
    const std::int64_t in_list = n / 50;
    for (std::int64_t i = 0; i < in_list; ++i) {
        store.add_task(AreaKey::undated(), end_of_list, "List task " + std::to_string(i), false, 0);
    }
    for (std::int64_t i = in_list; i < n; ++i) {
        const auto day = static_cast<DayNumber>(first_day + (i - in_list) / tasks_per_day);
        const std::optional<std::int32_t> id =
            store.add_task(AreaKey::of_day(day), end_of_list, "Day task " + std::to_string(i), i % 3 == 0, 0);
        if (id && i % 7 == 0) store.set_task_prompt(*id, "A prompt of a few words for this task");
    }
    return store;
}

// The task in the middle of the store's days, so that nothing about it is
// at an end of a list.
struct Middle {
    std::int32_t id;
    AreaKey area;
};

Middle middle_of(const TaskStore& store) {
    const auto day = static_cast<DayNumber>(first_day + (store.last_id() / tasks_per_day) / 2);
    const TaskList& tasks = store.tasks_of_area(AreaKey::of_day(day));
    return {tasks[tasks.size() / 2].id, AreaKey::of_day(day)};
}

template <class Change>
void run_step(benchmark::State& state, Change change) {
    TaskStore store = make_store(state.range(0));
    TaskHistory history;
    const Middle middle = middle_of(store);
    for (auto _ : state) {
        history.record(store, [&](TaskStore& s) { change(s, middle); });
        history.undo(store);
        history.redo(store);
        history.undo(store);
        benchmark::ClobberMemory();
    }
    state.counters["tasks"] = static_cast<double>(state.range(0));
}

void bench_tick(benchmark::State& state) {
    run_step(state, [](TaskStore& s, const Middle& m) { s.toggle_done(m.id); });
}

void bench_edit_text(benchmark::State& state) {
    run_step(state, [](TaskStore& s, const Middle& m) { s.set_task_text(m.id, "A new text for the task"); });
}

void bench_delete(benchmark::State& state) {
    run_step(state, [](TaskStore& s, const Middle& m) { s.remove_task(m.id); });
}

void bench_move_to_next_day(benchmark::State& state) {
    run_step(state, [](TaskStore& s, const Middle& m) {
        drop_task(s, m.id, DropTarget{AreaKey::of_day(m.area.day() + 1), 3, 0});
    });
}

void bench_linked_copy(benchmark::State& state) {
    run_step(state, [](TaskStore& s, const Middle&) {
        const std::int32_t first_in_list = s.tasks_of_area(AreaKey::undated()).front().id;
        drop_task(s, first_in_list, DropTarget{AreaKey::of_day(first_day + 1), 0, 0});
    });
}

void bench_add(benchmark::State& state) {
    run_step(state, [](TaskStore& s, const Middle& m) { s.add_task(m.area, end_of_list, "Added", false, 0); });
}

}  // namespace

BENCHMARK(bench_tick)->Arg(1000)->Arg(100000);
BENCHMARK(bench_edit_text)->Arg(1000)->Arg(100000);
BENCHMARK(bench_delete)->Arg(1000)->Arg(100000);
BENCHMARK(bench_move_to_next_day)->Arg(1000)->Arg(100000);
BENCHMARK(bench_linked_copy)->Arg(1000)->Arg(100000);
BENCHMARK(bench_add)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
