// The cost of one panel paint over a cheap canvas, as a hover repaint sees it:
// measuring only the rows that decide the picture against measuring them all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "render/panel_paint.h"
#include "render/task_rows.h"
#include "text/ui_text.h"

namespace {

// Fixed metrics, no recording: what is left is the paint's own work.
class CheapLayout final : public TextLayout {
public:
    // Keeps the text's length in bytes but not the text, so a layout can outlive the string view
    // it was made from.
    CheapLayout(std::size_t length, float max_width) : length_(length), max_width_(max_width) {}
    std::optional<TextMetrics> metrics() const override {
        // The added one keeps this at 1 or more for a width from 0 to 7, so the division below has
        // no zero divisor and the loop in line_ends moves forward.
        const auto per_line = static_cast<std::size_t>(max_width_ / 7) + 1;
        // Rounds up: at a width of 70 a line holds 11 bytes, so 25 bytes give (25 + 10) / 11 = 3
        // lines and a height of 48.
        const std::size_t lines = (length_ + per_line - 1) / per_line;
        return TextMetrics{max_width_, static_cast<float>(lines) * 16, static_cast<std::uint32_t>(lines)};
    }
    // The limit is accepted but not kept, so metrics() reports the full height afterwards too.
    DrawStatus set_max_height(float) override { return draw_ok; }
    DrawStatus set_no_wrap() override { return draw_ok; }
    DrawStatus set_strikethrough(bool) override { return draw_ok; }
    // Must break lines as metrics() counts them: 25 bytes at 11 a line end at 11, 22 and 25. Empty
    // text differs, with one end at 0 here but zero lines there.
    std::optional<std::vector<std::size_t>> line_ends() const override {
        const auto per_line = static_cast<std::size_t>(max_width_ / 7) + 1;
        std::vector<std::size_t> ends;
        for (std::size_t end = per_line; end < length_; end += per_line) ends.push_back(end);
        ends.push_back(length_);
        return ends;
    }

private:
    std::size_t length_;
    float max_width_;
};

class CheapCanvas final : public Canvas {
public:
    void fill_rounded_rect(RectF, float, float, Colour) override {}
    void draw_rounded_rect(RectF, float, float, float, Colour) override {}
    void fill_rect(RectF, Colour) override {}
    void fill_ellipse(PointF, float, float, Colour) override {}
    void draw_ellipse(PointF, float, float, float, Colour) override {}
    DrawStatus draw_text(std::string_view, TextFormatId, RectF, Colour, bool) override { return draw_ok; }
    // Uses the same 7 units a byte as CheapLayout, so single-line widths and wrapped layouts
    // agree.
    std::optional<float> measure_text(std::string_view text, TextFormatId) override {
        return static_cast<float>(text.size()) * 7;
    }
    std::unique_ptr<TextLayout> create_text_layout(std::string_view text, TextFormatId, float max_width,
                                                   float) override {
        // One heap allocation for each layout, which counts in the measured time.
        return std::make_unique<CheapLayout>(text.size(), max_width);
    }
    void draw_text_layout(PointF, TextLayout&, Colour) override {}
    void draw_text_layout_clipped(PointF, TextLayout&, Colour, float) override {}
};

// Returns the list by value, because the store that holds the tasks ends with this function.
TaskList many_tasks(std::size_t count) {
    TaskStore store;
    for (std::size_t i = 0; i < count; ++i) {
        store.add_task(AreaKey::undated(), end_of_list, "a task with a fairly ordinary text " + std::to_string(i),
                       i % 3 == 0, 0);
    }
    return store.tasks_of_area(AreaKey::undated());
}

// Tasks, paint and canvas are built once before the loop, so the two measuring modes differ only
// in the last argument of the timed call.
void rows(benchmark::State& state, RowMeasuring measuring) {
    const TaskList tasks = many_tasks(static_cast<std::size_t>(state.range(0)));
    const Palette& palette = theme_palette(Theme::Dark);
    const RowPaint paint{&palette, {"+ add", "{n} more", "to top", {}}, {}, {}, {}, nullptr, nullptr};
    CheapCanvas canvas;
    for (auto _ : state) {
        // A fresh map for each paint, so that hits from earlier iterations don't pile up; making
        // it is part of the timed work.
        PanelHitMap map;
        const DrawStatus status =
            lay_out_task_area(canvas, paint, {AreaKey::undated(), {18, 54, 234, 482}, 3, &tasks, 0}, map, measuring);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(map);
    }
}

void BM_ListRowsAsNeeded(benchmark::State& state) { rows(state, RowMeasuring::AsNeeded); }
void BM_ListRowsEvery(benchmark::State& state) { rows(state, RowMeasuring::Every); }
BENCHMARK(BM_ListRowsAsNeeded)->Arg(20)->Arg(200)->Arg(2000);
BENCHMARK(BM_ListRowsEvery)->Arg(20)->Arg(200)->Arg(2000);

void BM_WholePanel(benchmark::State& state) {
    TaskStore store;
    const DayNumber today = 20455;
    for (int i = 0; i < state.range(0); ++i) {
        store.add_task(AreaKey::undated(), end_of_list, "list task " + std::to_string(i), false, 0);
        for (int d = -5; d <= 25; ++d) {
            // Only the first 20 rounds fill the 31 days, giving 620 day tasks at either size: 20
            // against 2000 changes the undated list alone.
            if (i < 20) store.add_task(AreaKey::of_day(today + d), end_of_list, "day task", false, 0);
        }
    }
    Settings settings;
    settings.period_days = 30;
    PanelView view;
    view.width = 1040;
    view.height = 460;
    view.today = today;
    view.texts = &ui_text_record(0);
    CheapCanvas canvas;
    for (auto _ : state) {
        PanelHitMap map;
        benchmark::DoNotOptimize(paint_panel(canvas, settings, store, view, map));
    }
}
BENCHMARK(BM_WholePanel)->Arg(20)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
