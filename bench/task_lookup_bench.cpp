// A change of one task by its id, at the first, middle and last place of a
// list of 2,000 tasks. Finding the task should cost the same wherever it is
// in its list: compare each kind's last place with its first (the report
// quotes the ratios). Each iteration leaves the task as it found it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/task_history.h"

namespace {

constexpr std::int64_t list_size = 2000;

TaskStore make_list() {
    TaskStore store;
    for (std::int64_t i = 0; i < list_size; ++i) {
        store.add_task(AreaKey::undated(), end_of_list, "List task " + std::to_string(i), i % 3 == 0, 0);
    }
    return store;
}

std::int32_t task_at(const TaskStore& store, std::int64_t place) {
    return store.tasks_of_area(AreaKey::undated())[static_cast<std::size_t>(place)].id;
}

template <class Change>
void run_change(benchmark::State& state, Change change) {
    TaskStore store = make_list();
    const std::int32_t id = task_at(store, state.range(0));
    for (auto _ : state) {
        change(store, id);
        benchmark::ClobberMemory();
    }
    state.counters["place"] = static_cast<double>(state.range(0));
}

void bench_tick_at(benchmark::State& state) {
    run_change(state, [](TaskStore& s, std::int32_t id) {
        s.toggle_done(id);
        s.toggle_done(id);
    });
}

void bench_colour_at(benchmark::State& state) {
    run_change(state, [](TaskStore& s, std::int32_t id) {
        s.set_task_colour(id, TaskColour::Green);
        s.set_task_colour(id, TaskColour::None);
    });
}

void bench_edit_text_at(benchmark::State& state) {
    run_change(state, [](TaskStore& s, std::int32_t id) {
        s.set_task_text(id, "A new text for the task");
        s.set_task_text(id, "An old text for the task");
    });
}

// As the user's tick is: recorded in the history, then undone.
void bench_recorded_tick_at(benchmark::State& state) {
    TaskHistory history;
    run_change(state, [&history](TaskStore& s, std::int32_t id) {
        history.record(s, [id](TaskStore& inner) { inner.toggle_done(id); });
        history.undo(s);
    });
}

void places(benchmark::internal::Benchmark* bench) { bench->Arg(0)->Arg(list_size / 2)->Arg(list_size - 1); }

}  // namespace

BENCHMARK(bench_tick_at)->Apply(places);
BENCHMARK(bench_colour_at)->Apply(places);
BENCHMARK(bench_edit_text_at)->Apply(places);
BENCHMARK(bench_recorded_tick_at)->Apply(places);

BENCHMARK_MAIN();
