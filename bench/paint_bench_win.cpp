// Paint benchmark: one 1600 x 900 DIP panel with a 30-day period and 20 tasks
// in every day, painted off-screen while the hover moves across the rows.
// Compares the median paint with 5,000 undated tasks against 20: a long list
// must not make a paint much slower than a short one (target ratio <= 1.5).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ui_text.h"
#include "dates/civil_date.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "render/drawing_resources_win.h"
#include "render/hit_map.h"
#include "render/paint_surface_win.h"
#include "render/panel_paint.h"
#include "render/panel_view.h"

namespace {

constexpr int panel_width = 1600;
constexpr int panel_height = 900;
constexpr int paints = 22;
constexpr DayNumber today = 20455;  // Friday 2 January 2026

struct Fixture {
    Settings settings;
    TaskStore store;
};

Fixture make_fixture(int undated) {
    Fixture f;
    f.settings.size = {panel_width, panel_height};
    f.settings.period = 30;
    const DayNumber first = first_shown_day(today, false, 0);
    for (DayNumber day = first; day < first + 30; ++day) {
        for (int i = 0; i < 20; ++i) {
            f.store.add_task(AreaKey::of_day(day), end_of_list, "Day task " + std::to_string(i), i % 3 == 0, 0);
        }
    }
    for (int i = 0; i < undated; ++i) {
        const std::string text = i % 7 == 0 ? "A longer undated task whose text wraps onto a second line in the list"
                                            : "Undated task " + std::to_string(i);
        f.store.add_task(AreaKey::undated(), end_of_list, text, i % 5 == 0, 0);
    }
    return f;
}

// The task ids of the rows that the last paint showed, to move the hover over.
std::vector<std::int32_t> shown_rows(const PanelHitMap& map) {
    std::vector<std::int32_t> ids;
    for (const HitRegion& region : map.regions()) {
        if (region.kind == HitKind::RowText) ids.push_back(static_cast<std::int32_t>(region.a));
    }
    return ids;
}

// One measured panel: its data, its view with the moving hover, and its times.
struct Measured {
    const Fixture& fixture;
    PanelView view;
    std::vector<std::int32_t> rows;
    std::vector<double> times;  // microseconds
};

// One paint, off-screen; false when any step failed.
bool paint_once(const DrawingResources& resources, RenderTargetSlot& slot, Measured& m, int index) {
    if (!m.rows.empty()) m.view.hovered_task = m.rows[static_cast<std::size_t>(index) % m.rows.size()];
    std::vector<std::uint32_t> pixels;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Paint> paint = begin_paint(resources, slot, panel_width, panel_height, 1.0f);
    if (!paint) return false;
    PanelHitMap map;
    if (paint_panel(*paint, m.fixture.settings, m.fixture.store, m.view, map) != draw_ok) return false;
    if (FAILED(end_paint_to_pixels(std::move(paint), pixels))) return false;
    const auto end = std::chrono::steady_clock::now();
    if (m.rows.empty()) {
        m.rows = shown_rows(map);
    } else {
        // The first paint of each finds no hover yet; it is not measured.
        m.times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    pick_language_with_display("en", 0x09);
    DrawingResourcesResult made = create_drawing_resources(current_ui_text());
    if (!made.resources) {
        std::printf("drawing resources failed: 0x%08lx\n", static_cast<unsigned long>(made.error));
        return 1;
    }
    RenderTargetSlot slot;
    const Fixture short_list = make_fixture(20);
    const Fixture long_list = make_fixture(5000);
    PanelView view;
    view.width = panel_width;
    view.height = panel_height;
    view.scale = 1;
    view.today = today;
    Measured short_run{short_list, view, {}, {}};
    Measured long_run{long_list, view, {}, {}};
    // Alternating, so that both see the same state of the machine.
    for (int i = 0; i < paints; ++i) {
        if (!paint_once(*made.resources, slot, short_run, i) || !paint_once(*made.resources, slot, long_run, i)) {
            std::printf("a paint failed\n");
            return 1;
        }
    }
    const double short_median = median(short_run.times);
    const double long_median = median(long_run.times);
    const double ratio = long_median / short_median;
    std::printf("median paint, 20 undated tasks:    %10.0f us\n", short_median);
    std::printf("median paint, 5000 undated tasks:  %10.0f us\n", long_median);
    std::printf("ratio: %.2f (target <= 1.50) %s\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
    return 0;
}
