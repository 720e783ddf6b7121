// The save and the look at the data file, through the POSIX file system in a
// folder of the system's temporary folder. Each benchmark reports its time as
// a multiple of a measurement made beside it in the same iteration, so both
// meet the same load on the machine; the figure is the median of the
// iterations' ratios:
// - BM_Save: the whole save of a store (composing, writing, flushing, the
//   backup) over a plain write of the same bytes without flushing (x_write).
// - BM_ClickSave: the user-interface thread's share of a tick's step at
//   100,000 tasks over composing the text alone (x_compose).
// - BM_LookAtOwnSave: a look at the data file just saved, once with its size
//   and last-write time as the save left them and once touched (the same
//   bytes, another time), over a full read of it (x_read).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/data_file.h"
#include "model/data_store.h"
#include "state/app_state.h"
#include "state/data_file_sync.h"
#include "state/save_all.h"
#include "state/save_queue.h"
#include "state/step_runner.h"

namespace {

std::string words(std::mt19937& random, int min_words, int max_words) {
    static const char* const vocabulary[] = {
        "call",    "review", "the",         "budget",  "draft", "Zusammenfassung",          "send",
        "invoice", "to",     "caf\xC3\xA9", "meeting", "notes", "\xE4\xBC\x9A\xE8\xAD\xB0", "plan",
        "report",  "check",  "deploy"};
    std::string out;
    const int count = min_words + static_cast<int>(random() % static_cast<unsigned>(max_words - min_words + 1));
    for (int i = 0; i < count; ++i) {
        if (i != 0) out += ' ';
        out += vocabulary[random() % std::size(vocabulary)];
    }
    return out;
}

// Tasks over the undated list and a year of days, a third with a prompt.
TaskStore store_of(int task_count) {
    TaskStore store;
    std::mt19937 random(12345);
    for (int made = 0; made < task_count; ++made) {
        const bool undated = random() % 10 < 3;
        const AreaKey area =
            undated ? AreaKey::undated() : AreaKey::of_day(20454 + static_cast<DayNumber>(random() % 365));
        const auto id = *store.add_task(area, end_of_list, words(random, 2, 7), random() % 4 == 0, 0);
        if (random() % 3 == 0) store.set_task_prompt(id, words(random, 5, 15) + "\n" + words(random, 3, 10));
        if (random() % 5 == 0) store.set_task_colour(id, static_cast<TaskColour>(1 + random() % 4));
    }
    return store;
}

const TaskStore& sample(int task_count) {
    static std::map<int, TaskStore> made;
    auto found = made.find(task_count);
    if (found == made.end()) found = made.emplace(task_count, store_of(task_count)).first;
    return found->second;
}

// A folder of its own for each run, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        path_ = std::filesystem::temp_directory_path() / ("tavolin-save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

const BenchFolder& folder() {
    static const BenchFolder made;
    return made;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The state of a running program over the sample, its data file saved once
// and followed, as after start-up.
std::unique_ptr<AppState> saved_state(int task_count, const std::string& name) {
    auto app = std::make_unique<AppState>();
    app->store = sample(task_count);
    app->data_path = folder().file(name);
    app->files = &system_file_system();
    app->data_file_stamp = no_data_file;
    save_all(*app);
    return app;
}

// Each save has a change to write: the first task's done mark turns over.
void tick_first_task(AppState& app) {
    app.store.toggle_done(app.store.tasks_of_area(app.store.areas().begin()->first).front().id);
}

void write_plainly(const std::string& path, const std::string& text) {
    FileSystem& files = system_file_system();
    auto created = files.create_file(path);
    if (auto* file = std::get_if<std::unique_ptr<OutputFile>>(&created)) {
        benchmark::DoNotOptimize(write_all(**file, text));
        benchmark::DoNotOptimize((*file)->close());
    }
}

void BM_Save(benchmark::State& state) {
    const int task_count = static_cast<int>(state.range(0));
    std::unique_ptr<AppState> app = saved_state(task_count, "Tavolin-data.txt");
    const std::string plain = folder().file("plain.txt");
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        tick_first_task(*app);
        const std::string text = write_data_text(app->settings, app->store);
        auto start = std::chrono::steady_clock::now();
        write_plainly(plain, text);
        const double plain_seconds = seconds_since(start);
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        save_all(*app);
        ratios.push_back(seconds_since(start) / plain_seconds);
        if (app->save_failed) state.SkipWithError("the save failed");
    }
    state.counters["x_write"] = median(ratios);
    state.counters["file_MB"] = static_cast<double>(write_data_text(app->settings, app->store).size()) / 1e6;
}
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A click's handler: the tick's step through the step runner, as the panel
// runs it, with the save's file work on the writer's thread. The
// user-interface thread's share is the step's time on it; the writer is
// waited for, and its outcome taken, outside the timing.
void BM_ClickSave(benchmark::State& state) {
    SaveWriter writer(system_file_system(), nullptr);
    std::unique_ptr<AppState> saved = saved_state(100000, "Tavolin-click.txt");
    saved->save_queue = &writer.queue();
    if (install_app(std::move(saved)) != nullptr) state.SkipWithError("a state was installed");
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        double compose_seconds = 0;
        with_app([&](AppState& app) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(write_data_text(app.settings, app.store));
            compose_seconds = seconds_since(start);
        });
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        run_step(StepScope::of_program(), [](AppState& app) {
            tick_first_task(app);
            return save_and_repaint();
        });
        ratios.push_back(seconds_since(start) / compose_seconds);
        state.PauseTiming();
        if (!writer.queue().wait_until_written(std::chrono::seconds(10))) state.SkipWithError("the save never ended");
        with_app([&](AppState& app) {
            for (SaveOutcome& outcome : writer.queue().take_outcomes())
                (void)take_save_outcome(app, std::move(outcome));
            if (app.save_failed) state.SkipWithError("the save failed");
        });
        state.ResumeTiming();
    }
    state.counters["x_compose"] = median(ratios);
    take_out_app();
}
BENCHMARK(BM_ClickSave)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// touched: the file's last-write time is moved on, its bytes left as they are.
void look_at_own_save(benchmark::State& state, bool touched) {
    std::unique_ptr<AppState> app = saved_state(100000, "Tavolin-look.txt");
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        if (touched) {
            std::filesystem::last_write_time(app->data_path, std::filesystem::file_time_type::clock::now());
        }
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(read_data_file(*app->files, app->data_path));
        const double read_seconds = seconds_since(start);
        state.ResumeTiming();
        start = std::chrono::steady_clock::now();
        const DataFileLook look = look_at_data_file(*app, false);
        ratios.push_back(seconds_since(start) / read_seconds);
        if (look.reloaded || look.effects.save) state.SkipWithError("the look took our own save for theirs");
    }
    state.counters["x_read"] = median(ratios);
}

void BM_LookAtOwnSave(benchmark::State& state) { look_at_own_save(state, false); }
// A look that reads nothing takes microseconds beside the full read paused
// around it: a fixed count of iterations, or the timing would run for ever.
BENCHMARK(BM_LookAtOwnSave)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LookAtOwnSaveTouched(benchmark::State& state) { look_at_own_save(state, true); }
BENCHMARK(BM_LookAtOwnSaveTouched)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
