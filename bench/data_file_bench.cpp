// The data file's reader and writer against the plain hash pass over a file of
// 100,000 tasks. Each benchmark reports its time as a multiple of the hash
// time (x_hash) measured beside it; the read benchmarks also report the
// peak heap use of one load, input buffer included, as a multiple of the file
// size (peak_x_file).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/data_file.h"

namespace {

// Heap use is counted only while a measurement runs, so the timed runs pay
// nothing for it. Sizes come from the allocator (glibc's usable size), so the
// count is of what the heap really holds.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> heap_now{0};
std::atomic<std::int64_t> heap_peak{0};

void* counted_alloc(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) {
        const auto bytes = static_cast<std::int64_t>(malloc_usable_size(block));
        const std::int64_t now = heap_now.fetch_add(bytes) + bytes;
        std::int64_t peak = heap_peak.load();
        while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
        }
    }
    return block;
}

void counted_free(void* pointer) noexcept {
    if (pointer == nullptr) return;
    if (counting.load(std::memory_order_relaxed)) {
        heap_now.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(pointer)));
    }
    std::free(pointer);
}

}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted_alloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* pointer) noexcept { counted_free(pointer); }
void operator delete[](void* pointer) noexcept { counted_free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { counted_free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { counted_free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { counted_free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { counted_free(pointer); }

namespace {

constexpr int task_count = 100000;
constexpr std::size_t series_count = 1000;

std::string words(std::mt19937& random, int min_words, int max_words) {
    static const char* const vocabulary[] = {"call",
                                             "review",
                                             "the",
                                             "budget",
                                             "draft",
                                             "Zusammenfassung",
                                             "send",
                                             "invoice",
                                             "to",
                                             "caf\xC3\xA9",
                                             "meeting",
                                             "notes",
                                             "\xE4\xBC\x9A\xE8\xAD\xB0",
                                             "plan",
                                             "C:\\work\\files",
                                             "report",
                                             "check",
                                             "deploy",
                                             "tab\there"};
    std::string out;
    const int count = min_words + static_cast<int>(random() % static_cast<unsigned>(max_words - min_words + 1));
    for (int i = 0; i < count; ++i) {
        if (i != 0) out += ' ';
        out += vocabulary[random() % std::size(vocabulary)];
    }
    return out;
}

struct Sample {
    Settings settings;
    TaskStore store;
    std::string file;
};

// Tasks spread over the undated list and a year of days; a third carry a
// prompt of a few lines, a tenth of the listed tasks have linked copies on
// days, some tasks and days are coloured, and 1,000 tasks repeat.
const Sample& sample() {
    static const Sample made = [] {
        Sample s;
        std::mt19937 random(12345);
        s.settings.position = PointI{100, 80};
        s.settings.language = "de";
        const DayNumber first_day = 20454;
        int made_tasks = 0;
        while (made_tasks < task_count) {
            const bool undated = random() % 10 < 3;
            const AreaKey area =
                undated ? AreaKey::undated() : AreaKey::of_day(first_day + static_cast<DayNumber>(random() % 365));
            const auto id = *s.store.add_task(area, end_of_list, words(random, 2, 7), random() % 4 == 0, 0);
            ++made_tasks;
            if (random() % 3 == 0) {
                std::string prompt = words(random, 5, 15);
                for (int line = static_cast<int>(random() % 4); line > 0; --line) {
                    prompt += '\n';
                    prompt += words(random, 3, 10);
                }
                s.store.set_task_prompt(id, prompt);
            }
            if (random() % 5 == 0) s.store.set_task_colour(id, static_cast<TaskColour>(1 + random() % 4));
            if (undated && random() % 10 == 0 && made_tasks < task_count) {
                const Task original = *s.store.find_task(id);
                const std::int32_t group = *s.store.next_group();
                s.store.assign_group(id, group);
                const auto copy = *s.store.add_task(AreaKey::of_day(first_day + static_cast<DayNumber>(random() % 365)),
                                                    end_of_list, original.text, original.done, group);
                s.store.set_task_prompt(copy, original.prompt);
                s.store.set_task_colour(copy, original.colour);
                ++made_tasks;
            }
        }
        for (int day = 0; day < 365; day += 3)
            s.store.set_day_colour(first_day + day, static_cast<TaskColour>(1 + day % 4));
        // 1,000 tasks of days repeat, of every rule, each with a few days
        // skipped, ticked and coloured, and some ended.
        std::vector<std::int32_t> dated;
        for (const auto& [area, list] : s.store.areas()) {
            if (area.is_undated()) continue;
            for (const Task& task : list) {
                if (task.group == 0 && random() % 50 == 0) dated.push_back(task.id);
            }
        }
        dated.resize(std::min<std::size_t>(dated.size(), series_count));
        for (const std::int32_t id : dated) {
            const DayNumber first = s.store.area_of_task(id)->day();
            RepeatSeries series;
            series.rule = static_cast<RepeatRule>(1 + random() % 6);
            for (int i = static_cast<int>(random() % 4); i > 0; --i) {
                insert_day(series.skipped, first + static_cast<DayNumber>(1 + random() % 300));
            }
            for (int i = static_cast<int>(random() % 8); i > 0; --i) {
                insert_day(series.ticked, first + static_cast<DayNumber>(1 + random() % 300));
            }
            if (random() % 4 == 0) {
                insert_day_colour(series.coloured, DayColour{first + static_cast<DayNumber>(1 + random() % 300),
                                                             static_cast<TaskColour>(1 + random() % 4)});
            }
            if (random() % 5 == 0) series.until = first + static_cast<DayNumber>(300 + random() % 300);
            s.store.set_task_repeat(id, std::make_shared<const RepeatSeries>(series));
        }
        if (dated.size() != series_count) std::abort();
        s.file = write_data_text(s.settings, s.store);
        return s;
    }();
    return made;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times a hash pass over the same file right before the work,
// so the two meet the same load on the machine; x_hash is the median of the
// iterations' ratios. The work's result is released outside the timing:
// freeing a loaded store is not part of reading it.
template <typename Work>
void timed_loop(benchmark::State& state, const std::string& file, Work work) {
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(fnv1a_64(file));
        const double hash = seconds_since(start);
        state.ResumeTiming();
        std::optional<decltype(work())> result;
        start = std::chrono::steady_clock::now();
        result.emplace(work());
        const double seconds = seconds_since(start);
        benchmark::DoNotOptimize(*result);
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
        ratios.push_back(seconds / hash);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["x_hash"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_HashOnly(benchmark::State& state) {
    timed_loop(state, sample().file, [] { return fnv1a_64(sample().file); });
}
BENCHMARK(BM_HashOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Loads the file once with the heap counted and reports the peak, input
// buffer included, as a multiple of the file size. Nothing the load frees was
// allocated before it, so counting from zero gives the load's own peak.
void report_peak_of_load(benchmark::State& state, const std::string& file) {
    heap_now.store(0);
    heap_peak.store(0);
    counting.store(true);
    auto result = read_data_text(file);
    counting.store(false);
    if (!std::holds_alternative<LoadedData>(result)) state.SkipWithError("the sample does not load");
    const double peak = static_cast<double>(heap_peak.load()) + static_cast<double>(file.size());
    state.counters["peak_x_file"] = peak / static_cast<double>(file.size());
    state.counters["peak_MB"] = peak / 1e6;
}

void BM_Read(benchmark::State& state) {
    const std::string& file = sample().file;
    report_peak_of_load(state, file);
    timed_loop(state, file, [&] { return read_data_text(file); });
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One task copied onto 50,000 days, every copy with its own note and colour:
// each note line changes the whole group so far, which loading must still do
// in linear time. Its x_hash compares with the hash of this file. The days
// come in ascending order, as the writer lists them, or, as a file put
// together by hand may list them, descending.
std::string large_group_file(bool days_descending) {
    std::string body = "TAVOLIN 1\n";
    for (int i = 0; i < 50000; ++i) {
        const DayNumber day = days_descending ? 49999 - i : i;
        body += "copy\t" + format_date_text(day) + "\t0\t1\tdaily stand-up\n";
        body += "cfg\tnote\tagenda " + std::to_string(i) + "\ncfg\tcolor\t" + std::to_string(i % 5) + "\n";
    }
    char check[32];
    std::snprintf(check, sizeof check, "end\t%016llx\n", static_cast<unsigned long long>(fnv1a_64(body)));
    return body + check;
}

void BM_ReadLargeGroup(benchmark::State& state) {
    static const std::string file = large_group_file(false);
    report_peak_of_load(state, file);
    timed_loop(state, file, [&] { return read_data_text(file); });
}
BENCHMARK(BM_ReadLargeGroup)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_ReadLargeGroupDaysDescending(benchmark::State& state) {
    static const std::string file = large_group_file(true);
    report_peak_of_load(state, file);
    timed_loop(state, file, [&] { return read_data_text(file); });
}
BENCHMARK(BM_ReadLargeGroupDaysDescending)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_Write(benchmark::State& state) {
    const Sample& s = sample();
    timed_loop(state, s.file, [&] { return write_data_text(s.settings, s.store); });
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
