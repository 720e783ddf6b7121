// The three-way merge of two versions of 100,000 tasks, as two computers make
// them from one shared version: one ticked a task in a hundred, the other
// renamed one in a hundred, moved one in two hundred to another day and added
// a thousand. The merge runs when another computer's version arrives, so its
// time is what the user waits for once; the report quotes it beside the
// time of reading one of the three files (x_read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/task_merge.h"

namespace {

LoadedData read_back(const TaskStore& store) {
    return std::get<LoadedData>(read_data_text(write_data_text(Settings{}, store)));
}

struct Versions {
    LoadedData base;
    LoadedData ours;
    LoadedData theirs;
    std::string ours_file;
};

const Versions& versions() {
    static const Versions made = [] {
        std::mt19937 random(7);
        TaskStore base;
        std::vector<std::int32_t> ids;
        for (int i = 0; i < 100000; ++i) {
            const bool undated = random() % 10 < 3;
            const AreaKey area =
                undated ? AreaKey::undated() : AreaKey::of_day(20454 + static_cast<int>(random() % 365));
            ids.push_back(*base.add_task(area, end_of_list, "Task number " + std::to_string(i), random() % 4 == 0, 0));
        }
        TaskStore ours = base;
        TaskStore theirs = base;
        for (std::size_t i = 0; i < ids.size(); i += 100) ours.toggle_done(ids[i]);
        for (std::size_t i = 50; i < ids.size(); i += 100) theirs.set_task_text(ids[i], "Renamed " + std::to_string(i));
        for (std::size_t i = 25; i < ids.size(); i += 200) {
            const Task moved = *theirs.find_task(ids[i]);
            theirs.remove_task(ids[i]);
            const auto id =
                *theirs.add_task(AreaKey::of_day(20454 + static_cast<int>(i % 365)), 0, moved.text, moved.done, 0);
            (void)id;
        }
        for (int i = 0; i < 1000; ++i)
            theirs.add_task(AreaKey::undated(), end_of_list, "New " + std::to_string(i), false, 0);
        Versions v{read_back(base), read_back(ours), read_back(theirs), write_data_text(Settings{}, ours)};
        return v;
    }();
    return made;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Merge(benchmark::State& state) {
    const Versions& v = versions();
    std::vector<double> ratios;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto read = read_data_text(v.ours_file);
        const double read_time = seconds_since(start);
        benchmark::DoNotOptimize(read);
        start = std::chrono::steady_clock::now();
        MergedData merged = merge_data(&v.base, v.ours, v.theirs);
        const double merge_time = seconds_since(start);
        benchmark::DoNotOptimize(merged);
        state.SetIterationTime(merge_time);
        ratios.push_back(merge_time / read_time);
        state.counters["kept_both"] = static_cast<double>(merged.kept_both);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["x_read"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_Merge)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
