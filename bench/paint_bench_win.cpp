// Paint benchmark: one 1600 x 900 DIP panel with a 30-day period and 20 tasks
// in every day, painted off-screen while the hover moves across the rows, and
// again while a task is dragged down the list. Compares the median paint with
// 5,000 undated tasks against 20: a long list must not make a paint much
// slower than a short one (target ratio <= 1.5). Then the pointer moves over
// the long list's panel where nothing under it changes, through the same
// decisions the panel window takes: none of those moves may ask for a paint.
// And a hover repaint of the 30 days x 20 tasks panel, which draws only what
// the hover changed, against a whole repaint of it, in processor time
// (target ratio <= 0.25).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/window_classes_win.h"
#include "dates/civil_date.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "panel/hit_test.h"
#include "panel/panel_frame_win.h"
#include "panel/panel_gestures.h"
#include "panel/panel_step_win.h"
#include "panel/panel_view_model.h"
#include "panel/panel_window_win.h"
#include "render/drawing_resources_win.h"
#include "render/hit_map.h"
#include "render/paint_surface_win.h"
#include "render/panel_paint.h"
#include "render/panel_view.h"
#include "state/app_state.h"
#include "text/ui_text.h"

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
    f.settings.period_days = 30;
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

// A task being dragged: the first list task, its pointer moving down the
// list's rows a few DIP at a time, so that the drop line moves from row to row.
struct Dragged {
    const Fixture& fixture;
    PanelState panel;
    std::vector<double> times;  // microseconds
};

PanelView drag_paint_view(const Dragged& d) {
    PanelView view =
        make_panel_view({d.panel, {0, 0, panel_width, panel_height}, 1, today, false, false, &d.fixture.store});
    view.texts = &current_ui_text();
    return view;
}

bool drag_paint_once(const DrawingResources& resources, RenderTargetSlot& slot, Dragged& d, int index) {
    const bool measured = std::holds_alternative<TaskDragGesture>(d.panel.gesture);
    if (measured) {
        auto& drag = std::get<TaskDragGesture>(d.panel.gesture);
        drag.current = {120, 60 + static_cast<float>(index % 40) * 9};
    }
    std::vector<std::uint32_t> pixels;
    const auto start = std::chrono::steady_clock::now();
    const PanelView view = drag_paint_view(d);
    std::unique_ptr<Paint> paint = begin_paint(resources, slot, panel_width, panel_height, 1.0f);
    if (!paint) return false;
    PanelHitMap map;
    if (paint_panel(*paint, d.fixture.settings, d.fixture.store, view, map) != draw_ok) return false;
    if (FAILED(end_paint_to_pixels(std::move(paint), pixels))) return false;
    const auto end = std::chrono::steady_clock::now();
    d.panel.hit_map = std::move(map);
    if (measured) {
        if (!view.drag) return false;  // the drag must have been painted
        d.times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    } else {
        // The first paint lays out the rows the drag starts from; it is not measured.
        const std::int32_t first = d.fixture.store.tasks_of_area(AreaKey::undated()).at(0).id;
        d.panel.gesture = TaskDragGesture{first, {120, 67}, true, {120, 67}};
    }
    return true;
}

// The pointer over the painted long list where nothing under it changes:
// across one row's text, and a running drag held still. Counts the moves that
// would repaint, through the decisions of the panel window's WM_MOUSEMOVE.
struct StillPointer {
    int moves = 0;
    int repaints = 0;
    double median_ns = 0;
};

StillPointer still_pointer(const Fixture& fixture, const PanelHitMap& map) {
    StillPointer result;
    std::vector<double> times;
    PanelHover shown = hover_at(map, fixture.settings, {41, 58});
    // The moves are over a row, which the hover shows.
    if (!shown.row) return {0, 1, 0};
    for (float y = 58; y < 76; y += 1) {
        for (float x = 41; x < 180; x += 3) {
            const auto start = std::chrono::steady_clock::now();
            const PanelHover hover = hover_at(map, fixture.settings, {x, y});
            const bool repaint = hover_differs(shown, hover);
            shown = hover;
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::nano>(end - start).count());
            ++result.moves;
            if (repaint) ++result.repaints;
        }
    }
    AppState app;
    app.settings = fixture.settings;
    app.panel_rect = {0, 0, panel_width, panel_height};
    app.panel.hit_map = map;
    const std::int32_t first = fixture.store.tasks_of_area(AreaKey::undated()).at(0).id;
    app.panel.gesture = TaskDragGesture{first, {120, 67}, true, {300, 200}};
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const bool repaint = move_gesture(app, {300, 200}, {300, 200}).repaint;
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::nano>(end - start).count());
        ++result.moves;
        if (repaint) ++result.repaints;
    }
    result.median_ns = median(times);
    return result;
}

// The same moves through the panel window's own procedure, in this process:
// a real panel over the long list, WM_MOUSEMOVE sent to it, and every paint
// seen as the hit map being replaced by the new paint's.
struct WindowMoves {
    bool ok = false;
    int still_moves = 0, still_paints = 0;  // within one row, and a drag held still
    int row_moves = 0, row_paints = 0;      // from row to row: each must paint
    double median_us = 0;                   // one move with nothing changing
};

const void* painted_map() {
    return read_app([](AppState& app) { return static_cast<const void*>(app.panel.hit_map.regions().data()); })
        .value_or(nullptr);
}

LPARAM client_point(int x, int y) { return MAKELPARAM(x, y); }

WindowMoves window_moves(const Fixture& fixture) {
    WindowMoves result;
    // The classes outlive the panel window.
    const std::variant<WindowClasses, WindowClassFailure> classes = register_window_classes(GetModuleHandleW(nullptr));
    if (!std::holds_alternative<WindowClasses>(classes)) return result;
    DrawingResourcesResult drawing = create_drawing_resources(current_ui_text());
    if (!drawing.resources) return result;
    auto state = std::make_unique<AppState>();
    state->settings = fixture.settings;
    state->settings.position = PointI{0, 0};
    state->store = fixture.store;
    state->today = today;
    // The panel paints and presents through the window side of its steps, as at start-up.
    state->window_side = &panel_window_side();
    state->drawing = OwnedOpaque<DrawingResources>(drawing.resources.release(),
                                                   [](DrawingResources* resources) { delete resources; });
    if (install_app(std::move(state))) return result;  // handed back: a state was already there
    create_panel();
    HWND panel = static_cast<HWND>(read_app([](AppState& app) { return app.panel_window; }).value_or(nullptr));
    if (panel == nullptr || painted_map() == nullptr) {
        take_out_app();
        return result;
    }
    // One move, and whether the panel painted for it.
    std::vector<double> times;
    auto move = [&](UINT message, int x, int y, bool timed) {
        const void* before = painted_map();
        const auto start = std::chrono::steady_clock::now();
        SendMessageW(panel, message, 0, client_point(x, y));
        const auto end = std::chrono::steady_clock::now();
        if (timed) times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        return painted_map() != before;
    };
    // Onto the first list row: its hover is painted.
    move(WM_MOUSEMOVE, 60, 60, false);
    for (int y = 56; y < 78; y += 2) {
        for (int x = 41; x < 180; x += 3) {
            ++result.still_moves;
            if (move(WM_MOUSEMOVE, x, y, true)) ++result.still_paints;
        }
    }
    // The middles of the next rows shown (a row of two lines is taller).
    const std::vector<int> row_middles =
        read_app([](AppState& app) {
            std::vector<int> middles;
            for (const RowSlot& slot : app.panel.hit_map.row_slots()) {
                if (slot.area.is_undated() && middles.size() < 13) {
                    middles.push_back(static_cast<int>((slot.rect.top + slot.rect.bottom) / 2));
                }
            }
            return middles;
        }).value_or(std::vector<int>{});
    for (std::size_t k = 1; k < row_middles.size(); ++k) {
        ++result.row_moves;
        if (move(WM_MOUSEMOVE, 120, row_middles[k], false)) ++result.row_paints;
    }
    // A task dragged to a day and held there.
    move(WM_LBUTTONDOWN, 120, 67, false);
    ++result.row_moves;
    if (move(WM_MOUSEMOVE, 400, 300, false)) ++result.row_paints;
    for (int i = 0; i < 100; ++i) {
        ++result.still_moves;
        if (move(WM_MOUSEMOVE, 400, 300, true)) ++result.still_paints;
    }
    SendMessageW(panel, WM_KEYDOWN, VK_ESCAPE, 0);
    with_app([](AppState& app) { app.panel_window = nullptr; });
    DestroyWindow(panel);
    take_out_app();
    result.median_us = median(times);
    result.ok = true;
    return result;
}
// The process's processor time so far, user and kernel, in milliseconds: the
// renderer's own threads are counted with the window's.
double process_cpu_ms() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ms = [](FILETIME t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// A hover repaint against a whole repaint of the same panel, through the
// panel window's own paint and present: the pointer moves from row to row of
// the list and each move repaints what it changed; in between, the same
// hover change is painted whole, as every hover was before the panel kept
// its image. Alternating, so that both see the same state of the machine.
struct HoverRepaints {
    bool ok = false;
    int hovers = 0, partial = 0;          // partial: hover repaints drawn in part
    double hover_cpu = 0, whole_cpu = 0;  // milliseconds per repaint
    double hover_wall = 0, whole_wall = 0;
};

HoverRepaints hover_repaints(const Fixture& fixture, int rounds) {
    HoverRepaints result;
    const std::variant<WindowClasses, WindowClassFailure> classes = register_window_classes(GetModuleHandleW(nullptr));
    if (!std::holds_alternative<WindowClasses>(classes)) return result;
    DrawingResourcesResult drawing = create_drawing_resources(current_ui_text());
    if (!drawing.resources) return result;
    auto state = std::make_unique<AppState>();
    state->settings = fixture.settings;
    state->settings.position = PointI{0, 0};
    state->store = fixture.store;
    state->today = today;
    state->window_side = &panel_window_side();
    state->drawing = OwnedOpaque<DrawingResources>(drawing.resources.release(),
                                                   [](DrawingResources* resources) { delete resources; });
    if (install_app(std::move(state))) return result;
    create_panel();
    HWND panel = static_cast<HWND>(read_app([](AppState& app) { return app.panel_window; }).value_or(nullptr));
    const std::vector<int> row_middles =
        read_app([](AppState& app) {
            std::vector<int> middles;
            for (const RowSlot& slot : app.panel.hit_map.row_slots()) {
                if (slot.area.is_undated()) {
                    middles.push_back(static_cast<int>((slot.rect.top + slot.rect.bottom) / 2));
                }
            }
            return middles;
        }).value_or(std::vector<int>{});
    if (panel == nullptr || row_middles.size() < 2) {
        take_out_app();
        return result;
    }
    using clock = std::chrono::steady_clock;
    double hover_wall = 0, whole_wall = 0;
    for (int i = 0; i < rounds; ++i) {
        const int y = row_middles[static_cast<std::size_t>(i) % row_middles.size()];
        const int next_y = row_middles[static_cast<std::size_t>(i + 1) % row_middles.size()];
        // The hover onto a row, painted whole.
        double cpu = process_cpu_ms();
        auto start = clock::now();
        std::optional<PanelFrame> frame;
        with_app([&](AppState& app) {
            app.panel.hover = hover_at(app.panel.hit_map, app.settings, {120.0f, static_cast<float>(y)});
            frame = paint_panel_frame(app);
        });
        present_panel_frame(std::move(frame));
        whole_wall += std::chrono::duration<double, std::milli>(clock::now() - start).count();
        result.whole_cpu += process_cpu_ms() - cpu;
        // The pointer onto the next row: the window repaints what changed.
        cpu = process_cpu_ms();
        start = clock::now();
        SendMessageW(panel, WM_MOUSEMOVE, 0, MAKELPARAM(120, next_y));
        hover_wall += std::chrono::duration<double, std::milli>(clock::now() - start).count();
        result.hover_cpu += process_cpu_ms() - cpu;
        ++result.hovers;
        const bool in_part = read_app([](AppState& app) {
                                 const PanelImage* image = kept_panel_image(app);
                                 return image != nullptr && image->repainted && !image->repainted->empty();
                             }).value_or(false);
        if (in_part) ++result.partial;
    }
    with_app([](AppState& app) { app.panel_window = nullptr; });
    DestroyWindow(panel);
    take_out_app();
    result.hover_cpu /= rounds;
    result.whole_cpu /= rounds;
    result.hover_wall = hover_wall / rounds;
    result.whole_wall = whole_wall / rounds;
    result.ok = true;
    return result;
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

    Dragged short_drag{short_list, {}, {}};
    Dragged long_drag{long_list, {}, {}};
    for (int i = 0; i < paints; ++i) {
        if (!drag_paint_once(*made.resources, slot, short_drag, i) ||
            !drag_paint_once(*made.resources, slot, long_drag, i)) {
            std::printf("a paint with a drag failed\n");
            return 1;
        }
    }
    const double short_drag_median = median(short_drag.times);
    const double long_drag_median = median(long_drag.times);
    const double drag_ratio = long_drag_median / short_drag_median;
    std::printf("median paint with a task dragged, 20 undated tasks:    %10.0f us\n", short_drag_median);
    std::printf("median paint with a task dragged, 5000 undated tasks:  %10.0f us\n", long_drag_median);
    std::printf("drag ratio: %.2f (target <= 1.50) %s\n", drag_ratio, drag_ratio <= 1.5 ? "met" : "MISSED");

    const StillPointer still = still_pointer(long_list, long_drag.panel.hit_map);
    std::printf("pointer moves with nothing changing under them: %d, repaints: %d (target 0) %s\n", still.moves,
                still.repaints, still.repaints == 0 ? "met" : "MISSED");
    std::printf("median decision per move: %.0f ns (a paint costs %.0f times as much)\n", still.median_ns,
                long_median * 1000 / still.median_ns);

    // Before the panel kept its image, a hover repaint was the whole repaint
    // (a ratio of 1); now it draws the tiles of the rows it changed.
    const HoverRepaints hovers = hover_repaints(short_list, paints);
    if (!hovers.ok) {
        std::printf("the panel window for the hover repaints could not be made\n");
        return 1;
    }
    const double cpu_ratio = hovers.hover_cpu / hovers.whole_cpu;
    std::printf("whole repaint, 30 days x 20 tasks:  cpu %8.1f ms, wall %8.1f ms\n", hovers.whole_cpu,
                hovers.whole_wall);
    std::printf("hover repaint, 30 days x 20 tasks:  cpu %8.1f ms, wall %8.1f ms (%d of %d drawn in part)\n",
                hovers.hover_cpu, hovers.hover_wall, hovers.partial, hovers.hovers);
    std::printf("hover repaint / whole repaint, cpu: %.2f, wall: %.2f (target cpu <= 0.25) %s\n", cpu_ratio,
                hovers.hover_wall / hovers.whole_wall, cpu_ratio <= 0.25 ? "met" : "MISSED");

    const WindowMoves window = window_moves(long_list);
    if (!window.ok) {
        std::printf("the panel window could not be made\n");
        return 1;
    }
    std::printf("panel window, moves with nothing changing: %d, paints: %d (target 0) %s\n", window.still_moves,
                window.still_paints, window.still_paints == 0 ? "met" : "MISSED");
    std::printf("panel window, moves onto another row or a drag's new place: %d, paints: %d (each must paint) %s\n",
                window.row_moves, window.row_paints, window.row_paints == window.row_moves ? "met" : "MISSED");
    std::printf("panel window, median move with nothing changing: %.1f us (a paint costs %.0f times as much)\n",
                window.median_us, long_median / window.median_us);
    return 0;
}
