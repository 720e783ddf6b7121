// Start-up cost: process start to the control window's existence, with a
// 10,000-task data file against an empty folder, same executable, one run.
// Run under Wine from build/win/bin: wine startup_cost_win.exe [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "model/data_file.h"

using namespace e2e;
using Clock = std::chrono::steady_clock;

namespace {
std::string ten_thousand_tasks() {
    Settings settings;
    TaskStore store;
    // A mix like a long-used planner: a long undated list and many days.
    for (int i = 0; i < 10000; ++i) {
        const AreaKey area = i % 4 == 0 ? AreaKey::undated() : AreaKey::of_day(20000 + i / 8);
        const std::string text = "Task number " + std::to_string(i) + " with some words to read";
        store.add_task(area, end_of_list, text, i % 3 == 0, 0);
    }
    return write_data_text(settings, store);
}

// One start: the time until the control window exists; negative on failure.
double one_start_ms(const std::wstring& exe) {
    Process program;
    const auto start = Clock::now();
    if (!program.start(exe)) return -1;
    HWND control = nullptr;
    while (!control && program.running() && Clock::now() - start < 30s) {
        const auto windows = top_level_windows(program.id(), L"TavolinCtl");
        if (!windows.empty()) control = windows.front();
    }
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!control) return -1;
    post_close(control);
    if (program.wait_exit(10s) != std::optional<DWORD>(0)) return -1;
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    auto empty = make_portable_copy();
    auto full = make_portable_copy();
    const std::string data = ten_thousand_tasks();
    if (!write_file(full->data_path(), data)) {
        std::fprintf(stderr, "cannot write the data file\n");
        return 1;
    }
    std::vector<double> empty_ms, full_ms;
    one_start_ms(empty->exe);  // warm the file cache and the system once
    for (int i = 0; i < repetitions; ++i) {
        // Alternating, so that drift of the machine hits both alike.
        const double e = one_start_ms(empty->exe);
        const double f = one_start_ms(full->exe);
        if (e < 0 || f < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        empty_ms.push_back(e);
        full_ms.push_back(f);
    }
    if (full->data_path().empty() || read_file(full->data_path()) != data) {
        std::fprintf(stderr, "the data file changed\n");
        return 1;
    }
    const double e = median(empty_ms), f = median(full_ms);
    std::printf("start-up to control window, median of %d\n", repetitions);
    std::printf("  empty folder:          %8.1f ms\n", e);
    std::printf("  10,000 tasks (%zu KB): %8.1f ms\n", data.size() / 1024, f);
    std::printf("  ratio: %.2f (target <= 1.5)\n", f / e);
    return 0;
}
