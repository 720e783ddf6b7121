#include "render/task_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/task_store.h"
#include "paint_fixture.h"
#include "render/glyphs.h"
#include "render/shown_text.h"

namespace {

// Regular text in the recording canvas: 7 DIP per character, 16 DIP lines.
std::string chars(std::size_t count) { return std::string(count, 'x'); }

Task make_task(std::int32_t id, std::string text, std::string prompt = {}, TaskColour colour = TaskColour::None,
               bool done = false) {
    Task task;
    task.id = id;
    task.text = std::move(text);
    task.prompt = std::move(prompt);
    task.colour = colour;
    task.done = done;
    return task;
}

TaskList short_tasks(std::size_t count) {
    TaskList tasks;
    for (std::size_t i = 0; i < count; ++i) tasks.push_back(make_task(static_cast<std::int32_t>(i + 1), "task"));
    return tasks;
}

constexpr DayNumber some_day = friday;

class TaskRows : public PaintFixture {
protected:
    RowPaint rows_paint{
        &theme_palette(Theme::Dark), {"+ add", "{n} more \u2193", "\u2191 to top", {}}, {}, {}, {}, nullptr, nullptr};

    DrawStatus run(AreaKey area, RectF rect, std::uint32_t lines, const TaskList& tasks, std::uint64_t first = 0,
                   RowMeasuring measuring = RowMeasuring::AsNeeded) {
        return lay_out_task_area(canvas, rows_paint, {area, rect, lines, &tasks, first}, map, measuring);
    }
};

TEST_F(TaskRows, EmptyListShowsOnlyAddAtTheTop) {
    const TaskList none;
    ASSERT_EQ(run(AreaKey::undated(), {18, 54, 218, 300}, 3, none), draw_ok);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].text, "+ add");
    EXPECT_EQ(canvas.calls[0].rect, (RectF{24, 54, 218, 80}));
    EXPECT_EQ(canvas.calls[0].colour, palette().tertiary_text);
    ASSERT_EQ(map.regions().size(), 1u);
    EXPECT_EQ(map.regions()[0], (HitRegion{{18, 54, 218, 80}, HitKind::AddRow, 0, 0}));
    EXPECT_EQ(map.add_row_rect(AreaKey::undated()), (RectF{18, 54, 218, 80}));
    EXPECT_TRUE(map.area_scrolls().empty());
    EXPECT_TRUE(map.row_slots().empty());
}

TEST_F(TaskRows, EmptyDayShowsAddOnlyWhileHovered) {
    const TaskList none;
    const AreaKey day = AreaKey::of_day(some_day);
    ASSERT_EQ(run(day, {100, 100, 200, 200}, 1, none), draw_ok);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_TRUE(map.regions().empty());
    EXPECT_EQ(map.add_row_rect(day), (RectF{100, 100, 200, 126}));

    rows_paint.hovered_area = day;
    canvas = RecordingCanvas{};
    map = PanelHitMap{};
    ASSERT_EQ(run(day, {100, 100, 200, 200}, 1, none), draw_ok);
    ASSERT_NE(canvas.first_text("+ add"), nullptr);
    ASSERT_EQ(map.regions().size(), 1u);
    EXPECT_EQ(map.regions()[0], (HitRegion{{100, 100, 200, 126}, HitKind::AddRow, 1, some_day}));
}

struct FitCase {
    const char* name;
    bool list;
    std::uint32_t lines;
    std::size_t length;  // characters; 24 fit on a line of the 200-wide area
    // A cut text: the characters of the lines before the last (0: none) and
    // of the last line with the one after it, which its trimming ends in "…".
    std::size_t head, tail;
    float row_height;
};

// A row shows whole lines only: a text longer than its lines is drawn as the
// lines before the last, wrapped, and the last line alone, unwrapped, so that
// it ends in "…" and nothing of a further line shows below it.
TEST_F(TaskRows, TextIsWrappedToItsLineLimit) {
    const FitCase cases[] = {
        {"one line is at least 26 high", true, 3, 10, 0, 0, 26},
        {"two lines", true, 3, 30, 0, 0, 40},
        {"five lines in the list show three", true, 3, 110, 48, 48, 56},
        {"five lines in a one-line day do not wrap", false, 1, 110, 0, 48, 26},
        {"five lines in a two-line day", false, 2, 110, 24, 48, 40},
        {"one line more than the limit", true, 3, 90, 48, 42, 56},
        {"exactly the limit is untouched", false, 2, 48, 0, 0, 40},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        const std::string text = chars(c.length);
        const TaskList tasks{make_task(1, text)};
        const AreaKey area = c.list ? AreaKey::undated() : AreaKey::of_day(some_day);
        ASSERT_EQ(run(area, {0, 0, 200, 1000}, c.lines, tasks), draw_ok);
        std::vector<const CanvasCall*> parts;
        for (const CanvasCall& call : canvas.calls) {
            if (call.op == CanvasOp::DrawTextLayout) parts.push_back(&call);
        }
        for (const CanvasCall* part : parts) {
            EXPECT_EQ(part->layout.max_width, 170);
            EXPECT_FLOAT_EQ(part->layout.max_height, 1000);  // no line is cut through
        }
        if (c.tail == 0) {
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_EQ(parts[0]->layout.text, text);
            EXPECT_FALSE(parts[0]->layout.no_wrap);
            EXPECT_EQ(parts[0]->point, (PointF{24, 4}));
        } else {
            ASSERT_EQ(parts.size(), c.head > 0 ? 2u : 1u);
            const CanvasCall* tail = parts.back();
            if (c.head > 0) {
                EXPECT_EQ(parts[0]->layout.text, text.substr(0, c.head));
                EXPECT_FALSE(parts[0]->layout.no_wrap);
                EXPECT_EQ(parts[0]->point, (PointF{24, 4}));
            }
            EXPECT_EQ(tail->layout.text, text.substr(c.head, c.tail));
            EXPECT_TRUE(tail->layout.no_wrap);
            // Right under the head's lines, and wider than a line: trimmed.
            EXPECT_EQ(tail->point, (PointF{24, 4 + 16.0f * static_cast<float>(c.head / 24)}));
            EXPECT_GT(7.0f * static_cast<float>(c.tail), 170);
        }
        ASSERT_EQ(map.row_slots().size(), 1u);
        EXPECT_FLOAT_EQ(map.row_slots()[0].rect.bottom, c.row_height);
    }
}

TEST_F(TaskRows, EmptyAreaNeverShowsAFooter) {
    const TaskList none;
    const AreaKey day = AreaKey::of_day(some_day);
    rows_paint.hovered_area = day;
    // Lower than nothing: the top lies below the bottom.
    ASSERT_EQ(run(day, {0, 40, 100, 39.5f}, 1, none, 3), draw_ok);
    EXPECT_EQ(region_of(HitKind::DayFooter), nullptr);
    EXPECT_TRUE(map.area_scrolls().empty());
    EXPECT_EQ(canvas.first_text("\u2191 to top"), nullptr);
    EXPECT_EQ(map.add_row_rect(day), (RectF{0, 40, 100, 66}));
}

TEST_F(TaskRows, FooterCountsTheHiddenRowsAndScrollsOn) {
    const TaskList tasks = short_tasks(10);
    // 26-DIP rows from 54; the list keeps 26 for "+ add" and 18 for the footer.
    ASSERT_EQ(run(AreaKey::undated(), {18, 54, 218, 214}, 3, tasks), draw_ok);
    EXPECT_EQ(map.row_slots().size(), 4u);
    ASSERT_NE(canvas.first_text("6 more \u2193"), nullptr);
    EXPECT_EQ(canvas.first_text("6 more \u2193")->rect, (RectF{42, 170, 218, 188}));
    EXPECT_EQ(canvas.first_text("6 more \u2193")->colour, (Colour{palette().accent.rgb, 0.9f}));
    ASSERT_NE(region_of(HitKind::ListFooter), nullptr);
    EXPECT_EQ(*region_of(HitKind::ListFooter), (HitRegion{{18, 170, 218, 188}, HitKind::ListFooter, 0, 4}));
    ASSERT_EQ(map.area_scrolls().size(), 1u);
    EXPECT_EQ(map.area_scrolls()[0], (AreaScroll{AreaKey::undated(), 0, 10}));
    EXPECT_EQ(map.add_row_rect(AreaKey::undated()), (RectF{18, 188, 218, 214}));
}

struct ScrollCase {
    std::uint64_t first;
    float bottom;
    std::vector<std::uint64_t> shown;
    std::string footer;
    std::uint64_t target;
};

TEST_F(TaskRows, WhichRowsShowFromTheScrollPosition) {
    const TaskList tasks = short_tasks(10);
    const ScrollCase cases[] = {
        {0, 254, {0, 1, 2, 3, 4, 5}, "4 more \u2193", 6},
        {4, 254, {4, 5, 6, 7, 8, 9}, "\u2191 to top", 0},
        {9, 254, {9}, "\u2191 to top", 0},   // the last row
        {50, 254, {9}, "\u2191 to top", 0},  // beyond the last row: the last row alone
        {3, 150, {3, 4}, "5 more \u2193", 5},
        {2, 100, {}, "8 more \u2193", 3},                 // nothing fits: the target still moves on
        {0, 400, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "", 0},  // everything fits: no footer
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.bottom);
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        ASSERT_EQ(run(AreaKey::undated(), {18, 54, 218, c.bottom}, 3, tasks, c.first), draw_ok);
        std::vector<std::uint64_t> shown;
        for (const RowSlot& slot : map.row_slots()) shown.push_back(slot.row);
        EXPECT_EQ(shown, c.shown);
        const HitRegion* footer = region_of(HitKind::ListFooter);
        if (c.footer.empty()) {
            EXPECT_EQ(footer, nullptr);
            EXPECT_TRUE(map.area_scrolls().empty());
        } else {
            ASSERT_NE(footer, nullptr);
            EXPECT_EQ(footer->b, c.target);
            EXPECT_NE(canvas.first_text(c.footer), nullptr);
            ASSERT_EQ(map.area_scrolls().size(), 1u);
            EXPECT_EQ(map.area_scrolls()[0].first_row, std::min<std::uint64_t>(c.first, 9));
        }
    }
}

TEST_F(TaskRows, HalfADipOfSlackLetsARowFit) {
    const TaskList tasks = short_tasks(10);
    // With the footer the rows end at B - 44; four 26-DIP rows need 104.
    const struct {
        float bottom;
        std::size_t shown;
    } cases[] = {{148, 4}, {147.5f, 4}, {147.4f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        map = PanelHitMap{};
        ASSERT_EQ(run(AreaKey::undated(), {0, 0, 200, c.bottom}, 3, tasks), draw_ok);
        EXPECT_EQ(map.row_slots().size(), c.shown);
    }
}

TEST_F(TaskRows, DayFooterCarriesTheDayNumber) {
    const TaskList tasks = short_tasks(5);
    const AreaKey day = AreaKey::of_day(some_day);
    ASSERT_EQ(run(day, {0, 0, 200, 80}, 1, tasks), draw_ok);
    const HitRegion* footer = region_of(HitKind::DayFooter);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->a, static_cast<std::uint32_t>(some_day));
    EXPECT_EQ(footer->rect, (RectF{0, 62, 200, 80}));
    EXPECT_EQ(map.row_slots().size(), 2u);
    // Under the footer there is no room for "+ add": the corner chip's place is recorded.
    EXPECT_EQ(map.add_row_rect(day), (RectF{0, 54, 200, 80}));
}

TEST_F(TaskRows, FullDayShowsTheCornerChipWhenHovered) {
    const TaskList tasks = short_tasks(2);
    const AreaKey day = AreaKey::of_day(some_day);
    rows_paint.hovered_area = day;
    ASSERT_EQ(run(day, {10, 20, 110, 80}, 1, tasks), draw_ok);
    EXPECT_EQ(map.add_row_rect(day), (RectF{10, 54, 110, 80}));
    ASSERT_FALSE(map.regions().empty());
    EXPECT_EQ(map.regions().back(), (HitRegion{{86, 55, 110, 77}, HitKind::AddRow, 1, some_day}));
    const CanvasCall* plus = canvas.first_text("+");
    ASSERT_NE(plus, nullptr);
    EXPECT_TRUE(plus->centred);
    EXPECT_EQ(plus->format, TextFormatId::Semibold);

    // An area lower than an add row puts it at the area's top.
    map = PanelHitMap{};
    ASSERT_EQ(run(day, {10, 20, 110, 30}, 1, TaskList{}), draw_ok);
    EXPECT_EQ(map.add_row_rect(day), (RectF{10, 20, 110, 46}));
}

TEST_F(TaskRows, RowDrawsTintMarkTextAndRegionsInOrder) {
    const TaskList tasks{make_task(7, "milk", {}, TaskColour::Yellow)};
    ASSERT_EQ(run(AreaKey::undated(), {18, 54, 218, 300}, 3, tasks), draw_ok);
    ASSERT_GE(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0].op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(canvas.calls[0].rect, (RectF{18, 55, 218, 79}));
    EXPECT_EQ(canvas.calls[0].colour, (Colour{palette().task_colours[1], 0.17f}));
    EXPECT_EQ(canvas.calls[1].op, CanvasOp::DrawEllipse);
    EXPECT_EQ(canvas.calls[1].point, (PointF{30, 67}));
    EXPECT_EQ(canvas.calls[1].stroke, 1.7f);
    EXPECT_EQ(canvas.calls[1].colour, (Colour{palette().task_colours[1], 1.0f}));
    EXPECT_EQ(canvas.calls[2].op, CanvasOp::DrawTextLayout);
    EXPECT_EQ(canvas.calls[2].colour, palette().primary_text);
    EXPECT_EQ(kinds(), (std::vector<HitKind>{HitKind::RowText, HitKind::RowDoneToggle, HitKind::AddRow}));
    EXPECT_EQ(map.regions()[0], (HitRegion{{40, 54, 218, 80}, HitKind::RowText, 7}));
    EXPECT_EQ(map.regions()[1], (HitRegion{{18, 54, 40, 80}, HitKind::RowDoneToggle, 7}));
    EXPECT_EQ(map.row_slots()[0], (RowSlot{AreaKey::undated(), 0, {18, 54, 218, 80}}));
}

struct DoneCase {
    TaskColour colour;
    std::uint32_t mark_rgb;
    float tint_opacity;  // 0: no tint
};

TEST_F(TaskRows, DoneTaskIsStruckThroughDimmedAndFilled) {
    const DoneCase cases[] = {{TaskColour::None, palette().accent.rgb, 0},
                              {TaskColour::Purple, palette().task_colours[3], 0.07f}};
    for (const DoneCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        const TaskList tasks{make_task(3, "done thing", {}, c.colour, true)};
        ASSERT_EQ(run(AreaKey::undated(), {0, 0, 200, 300}, 3, tasks), draw_ok);
        std::size_t i = 0;
        if (c.tint_opacity > 0) {
            EXPECT_EQ(canvas.calls[i].colour, (Colour{c.mark_rgb, c.tint_opacity}));
            ++i;
        }
        EXPECT_EQ(canvas.calls[i].op, CanvasOp::FillEllipse);
        EXPECT_EQ(canvas.calls[i].colour, (Colour{c.mark_rgb, 0.8f}));
        EXPECT_EQ(canvas.calls[i].radius_x, 4);
        const CanvasCall* text = canvas.first_text("done thing");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->layout.strikethrough);
        EXPECT_EQ(text->colour, palette().tertiary_text);
    }
}

TEST_F(TaskRows, UncolouredOpenTaskHasAThinSecondaryCircle) {
    const TaskList tasks{make_task(3, "plain")};
    ASSERT_EQ(run(AreaKey::undated(), {0, 0, 200, 300}, 3, tasks), draw_ok);
    EXPECT_EQ(canvas.calls[0].op, CanvasOp::DrawEllipse);
    EXPECT_EQ(canvas.calls[0].stroke, 1.3f);
    EXPECT_EQ(canvas.calls[0].colour, palette().secondary_text);
}

struct ButtonCase {
    const char* name;
    float width;
    bool prompt;
    bool hovered;
    // Each button with its slot counted from the row's right end.
    std::vector<std::pair<HitKind, int>> buttons;
};

// Delete stands rightmost on every hovered row, with a prompt or without, and
// the copy-prompt button keeps one place hovered or not: nothing moves under
// the pointer, and no press meant for one button lands on another.
TEST_F(TaskRows, RowButtonsDependOnWidthPromptAndHover) {
    using K = HitKind;
    const ButtonCase cases[] = {
        {"wide, no prompt, hovered", 200, false, true, {{K::RowDeleteButton, 0}, {K::RowPromptButton, 1}}},
        {"narrow, no prompt, hovered", 129, false, true, {{K::RowDeleteButton, 0}}},
        {"wide, prompt, hovered",
         130,
         true,
         true,
         {{K::RowDeleteButton, 0}, {K::RowCopyPromptButton, 1}, {K::RowPromptButton, 2}}},
        {"narrow, prompt, hovered", 100, true, true, {{K::RowDeleteButton, 0}, {K::RowCopyPromptButton, 1}}},
        {"prompt, not hovered", 200, true, false, {{K::RowCopyPromptButton, 1}}},
        {"narrow, prompt, not hovered", 100, true, false, {{K::RowCopyPromptButton, 1}}},
        {"no prompt, not hovered", 200, false, false, {}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        rows_paint.hovered_task = c.hovered ? std::optional<std::int32_t>(5) : std::nullopt;
        const TaskList tasks{make_task(5, "t", c.prompt ? "a prompt" : "")};
        ASSERT_EQ(run(AreaKey::undated(), {10, 0, 10 + c.width, 300}, 3, tasks), draw_ok);
        std::vector<std::pair<HitKind, int>> buttons;
        for (const HitRegion& region : map.regions()) {
            if (region.kind == HitKind::RowText || region.kind == HitKind::RowDoneToggle ||
                region.kind == HitKind::AddRow) {
                continue;
            }
            const float right = 10 + c.width - 4;
            const int slot = static_cast<int>(std::lround((right - region.rect.right) / 19));
            buttons.emplace_back(region.kind, slot);
            EXPECT_EQ(region.rect, (RectF{right - 19 * slot - 17, 4, right - 19 * slot, 21}));
            EXPECT_EQ(region.a, 5u);
        }
        EXPECT_EQ(buttons, c.buttons);
        // Plates on a hovered row only, one per button.
        std::size_t plates = 0;
        for (const CanvasCall& call : canvas.calls) {
            if (call.op == CanvasOp::FillRoundedRect && call.colour == Colour{palette().menu_background, 1.0f}) {
                ++plates;
                EXPECT_EQ(call.radius_x, 5);
            }
        }
        EXPECT_EQ(plates, c.hovered ? c.buttons.size() : 0u);
        // A row with a prompt keeps its text clear of the copy button: it ends
        // 2 DIP before that button's plate (at the right end less 4 + 2 x 19).
        ASSERT_FALSE(canvas.created_layouts.empty());
        const LayoutState& measured = canvas.created_layouts.front();
        EXPECT_EQ(measured.max_width, c.width - 30 - (c.prompt ? 38 : 0));
        if (c.prompt) {
            EXPECT_LE(10 + 24 + measured.max_width, 10 + c.width - 4 - 38 - 2);
        }
    }
}

TEST_F(TaskRows, HoveredRowIsHighlightedUnderItsButtons) {
    rows_paint.hovered_task = 5;
    const TaskList tasks{make_task(5, "t")};
    ASSERT_EQ(run(AreaKey::undated(), {10, 0, 210, 300}, 3, tasks), draw_ok);
    EXPECT_EQ(canvas.calls[0].op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(canvas.calls[0].rect, (RectF{10, 0, 210, 26}));
    EXPECT_EQ(canvas.calls[0].colour, palette().hover);
    // The delete button lies over the row text: it is found first.
    const HitRegion* found = map.find_region({200, 10});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->kind, HitKind::RowDeleteButton);
    const HitRegion* text = map.find_region({150, 10});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->kind, HitKind::RowText);
    const CanvasCall* glyph = canvas.first_text(glyph::remove);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->colour, palette().error);
    EXPECT_EQ(glyph->format, TextFormatId::IconSmall);
    EXPECT_TRUE(glyph->centred);
}

TEST_F(TaskRows, CopiedFeedbackShowsTheCheckMark) {
    const TaskList tasks{make_task(5, "t", "p"), make_task(6, "u", "q")};
    rows_paint.copied_task = 5;
    ASSERT_EQ(run(AreaKey::undated(), {10, 0, 210, 300}, 3, tasks), draw_ok);
    ASSERT_EQ(canvas.calls_with_text(glyph::check_mark).size(), 1u);
    EXPECT_EQ(canvas.first_text(glyph::check_mark)->colour, palette().accent);
    EXPECT_EQ(canvas.first_text(glyph::check_mark)->rect.top, 4);  // the first row
    ASSERT_EQ(canvas.calls_with_text(glyph::copy_prompt).size(), 1u);
    EXPECT_EQ(canvas.first_text(glyph::copy_prompt)->colour, palette().secondary_text);
}

TEST_F(TaskRows, DraggedTaskIsFadedAndNoRowIsHovered) {
    const TaskList tasks{make_task(5, "dragged"), make_task(6, "other")};
    PanelDrag drag;
    drag.task_id = 5;
    drag.faded = true;
    drag.drop_area = AreaKey::undated();
    drag.insertion_y = 26;
    rows_paint.drag = &drag;
    rows_paint.hovered_task = 6;
    ASSERT_EQ(run(AreaKey::undated(), {10, 0, 210, 300}, 3, tasks), draw_ok);
    EXPECT_EQ(canvas.first_text("dragged")->colour, (Colour{palette().primary_text.rgb, 0.3f}));
    EXPECT_EQ(canvas.first_text("other")->colour, palette().primary_text);
    for (const CanvasCall& call : canvas.calls) EXPECT_NE(call.colour, palette().hover);
    for (const HitRegion& region : map.regions()) EXPECT_NE(region.kind, HitKind::RowDeleteButton);
    ASSERT_FALSE(canvas.calls.empty());
    const CanvasCall& line = canvas.calls.back();
    EXPECT_EQ(line.op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(line.rect, (RectF{14, 24.75f, 206, 27.25f}));
    EXPECT_EQ(line.colour, palette().accent);

    // Not faded (a copy onto a day), and no drop line in an area that is not the target.
    canvas = RecordingCanvas{};
    drag.faded = false;
    drag.drop_area = AreaKey::of_day(some_day);
    ASSERT_EQ(run(AreaKey::undated(), {10, 0, 210, 300}, 3, tasks), draw_ok);
    EXPECT_EQ(canvas.first_text("dragged")->colour, palette().primary_text);
    EXPECT_EQ(canvas.calls.back().op, CanvasOp::DrawText);  // "+ add" is last
}

TEST_F(TaskRows, ARowThatCannotBeLaidOutIsLeftOut) {
    const TaskList tasks = short_tasks(3);
    canvas.fail_layout_at = 1;
    ASSERT_EQ(run(AreaKey::undated(), {0, 0, 200, 300}, 3, tasks), draw_ok);
    ASSERT_EQ(map.row_slots().size(), 2u);
    EXPECT_EQ(map.row_slots()[0].row, 0u);
    EXPECT_EQ(map.row_slots()[1].row, 2u);
    EXPECT_EQ(map.row_slots()[1].rect.top, 26);  // straight under the first
    EXPECT_EQ(map.add_row_rect(AreaKey::undated()), (RectF{0, 52, 200, 78}));
}

TEST_F(TaskRows, AFailingDrawingCallEndsTheArea) {
    const TaskList tasks = short_tasks(3);
    canvas.fail_draw_text_at = 0;  // "+ add"
    EXPECT_LT(run(AreaKey::undated(), {0, 0, 200, 300}, 3, tasks), 0);
}

struct NarrowCase {
    float width;
    bool prompt;
    float text_width;
};

// A day column narrower than the row's margins leaves the text no room, but
// the layout is still made (DirectWrite refuses a negative width).
TEST_F(TaskRows, NarrowAreaLaysOutItsTextInNoRoomAtAll) {
    const NarrowCase cases[] = {
        {36, false, 6}, {36, true, 0}, {30, false, 0}, {20, false, 0}, {0, true, 0}, {-8, false, 0},
    };
    for (const NarrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.prompt ? " with a prompt" : ""));
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        const TaskList tasks{make_task(1, "a task", c.prompt ? "p" : "")};
        ASSERT_EQ(run(AreaKey::of_day(some_day), {100, 0, 100 + c.width, 100}, 1, tasks), draw_ok);
        // A text cut short is laid out again in its shown parts, all as wide.
        ASSERT_GE(canvas.created_layouts.size(), 1u);
        for (const LayoutState& created : canvas.created_layouts) EXPECT_EQ(created.max_width, c.text_width);
        EXPECT_EQ(map.row_slots().size(), 1u);
    }
}

// A text of any length keeps its row: the layout gets the start that can
// show, and the store keeps the whole text.
TEST_F(TaskRows, AVeryLongTextIsLaidOutOnlyAsFarAsARowCanShow) {
    struct LongCase {
        const char* name;
        std::string text;
        std::size_t laid_out;  // bytes given to the layout
    };
    const LongCase cases[] = {
        {"short", "a task", 6},
        {"at the limit", chars(max_shown_characters), max_shown_characters},
        {"100,000 characters", chars(100000), max_shown_characters},
        {"a two-byte character first", std::string(100000, 'x').replace(0, 2, "\u00e9"), max_shown_characters + 1},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        store = TaskStore{};
        ASSERT_TRUE(store.add_task(AreaKey::undated(), end_of_list, c.text, false, 0));
        ASSERT_EQ(run(AreaKey::undated(), {0, 0, 300, 400}, 3, store.tasks_of_area(AreaKey::undated())), draw_ok);
        ASSERT_GE(canvas.created_layouts.size(), 1u);
        EXPECT_EQ(canvas.created_layouts[0].text, c.text.substr(0, c.laid_out));
        // The shown parts of a cut text come out of that start, and are short.
        for (std::size_t k = 1; k < canvas.created_layouts.size(); ++k) {
            EXPECT_NE(c.text.substr(0, c.laid_out).find(canvas.created_layouts[k].text), std::string::npos);
            EXPECT_LE(canvas.created_layouts[k].text.size(), 200u);
        }
        EXPECT_EQ(store.tasks_of_area(AreaKey::undated()).front().text, c.text);
        EXPECT_EQ(map.row_slots().size(), 1u);
    }
}

struct LabelRowCase {
    const char* name;
    std::size_t tasks;
    std::uint64_t first;
    float bottom;                      // the area runs from 0 to here
    std::optional<float> label_right;  // the label row from 0 to here; none: no label row
    std::vector<std::uint64_t> shown;
    std::string in_label_row;  // empty: nothing there
    std::string footer;        // in the area; empty: none
    std::uint64_t target;
};

// The label row holds "31" (16 DIP in semibold), so the footer's text beside it
// starts at 22 at the least; "1 more ↓" is 48 wide in the small format.
TEST_F(TaskRows, AFooterThatWouldHideTheOnlyRowMovesBesideTheDayNumber) {
    const LabelRowCase cases[] = {
        {"two tasks, room for one", 2, 0, 36.4f, 100, {0}, "1 more \u2193", "", 1},
        {"six tasks, room for one", 6, 0, 36.4f, 100, {0}, "5 more \u2193", "", 1},
        {"the whole text does not fit: the count", 2, 0, 36.4f, 60, {0}, "+1", "", 1},
        {"not even the count fits", 2, 0, 36.4f, 25, {0}, "", "", 1},
        {"scrolled to the last", 2, 1, 36.4f, 100, {1}, "\u2191 to top", "", 0},
        {"room for the footer and a row", 3, 0, 50, 100, {0}, "", "2 more \u2193", 1},
        {"no room for a row at all", 2, 0, 20, 100, {}, "", "2 more \u2193", 1},
        {"without a label row", 2, 0, 36.4f, std::nullopt, {}, "", "2 more \u2193", 1},
    };
    const AreaKey day = AreaKey::of_day(some_day);
    for (const LabelRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        const TaskList tasks = short_tasks(c.tasks);
        TaskAreaInput input{day, {0, 0, 120, c.bottom}, 1, &tasks, c.first};
        if (c.label_right) input.label_row = DayLabelRow{{0, -24, *c.label_right, -4}, "31"};
        ASSERT_EQ(lay_out_task_area(canvas, rows_paint, input, map), draw_ok);
        std::vector<std::uint64_t> shown;
        for (const RowSlot& slot : map.row_slots()) shown.push_back(slot.row);
        EXPECT_EQ(shown, c.shown);
        const HitRegion* footer = region_of(HitKind::DayFooter);
        if (c.in_label_row.empty() && c.footer.empty()) {
            EXPECT_EQ(footer, nullptr);
        } else {
            ASSERT_NE(footer, nullptr);
            EXPECT_EQ(footer->b, c.target);
        }
        if (!c.in_label_row.empty()) {
            const CanvasCall* text = canvas.first_text(c.in_label_row);
            ASSERT_NE(text, nullptr);
            const float width = test_canvas::text_width(c.in_label_row, TextFormatId::Small);
            EXPECT_EQ(text->rect, (RectF{*c.label_right - width - 1, -24, *c.label_right, -4}));
            EXPECT_EQ(footer->rect, text->rect);
        }
        if (!c.footer.empty()) {
            const CanvasCall* text = canvas.first_text(c.footer);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->rect.bottom, c.bottom);
        }
        // The wheel can still scroll the day.
        EXPECT_NE(map.find_area_scroll(day), nullptr);
    }
}

TEST_F(TaskRows, TheListKeepsItsFooterUnderItsRows) {
    const TaskList tasks = short_tasks(2);
    TaskAreaInput input{AreaKey::undated(), {0, 0, 120, 62.4f}, 3, &tasks, 0};
    input.label_row = DayLabelRow{{0, -24, 100, -4}, "31"};
    ASSERT_EQ(lay_out_task_area(canvas, rows_paint, input, map), draw_ok);
    EXPECT_TRUE(map.row_slots().empty());
    ASSERT_NE(region_of(HitKind::ListFooter), nullptr);
    EXPECT_EQ(region_of(HitKind::ListFooter)->rect.top, 62.4f - 26 - 18);
}

struct HoverClipCase {
    float width;
    bool prompt;
    std::size_t buttons;
};

// On the hovered row the text ends in "…" where the plate of its leftmost
// button begins, whatever the width; a row not hovered is not cut.
TEST_F(TaskRows, HoveredRowTextEndsBeforeItsButtons) {
    const HoverClipCase cases[] = {
        {200, false, 2}, {129, false, 1}, {200, true, 3}, {100, true, 2}, {60, false, 1}, {40, true, 2},
    };
    for (const HoverClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.prompt ? " with a prompt" : ""));
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        rows_paint.hovered_task = 5;
        const std::string text = chars(60);  // longer than any of the widths
        const TaskList tasks{make_task(5, text, c.prompt ? "p" : ""), make_task(6, text)};
        ASSERT_EQ(run(AreaKey::undated(), {10, 0, 10 + c.width, 300}, 3, tasks), draw_ok);
        float plates_left = 10 + c.width;
        std::size_t plates = 0;
        for (const CanvasCall& call : canvas.calls) {
            if (call.op == CanvasOp::FillRoundedRect && call.colour == Colour{palette().menu_background, 1.0f} &&
                call.rect.top < 26) {
                plates_left = std::min(plates_left, call.rect.left);
                ++plates;
            }
        }
        EXPECT_EQ(plates, c.buttons);
        // The hovered row's first line, beside the buttons, is laid out alone
        // to end 2 DIP before the leftmost plate, unwrapped so that its
        // trimming ends it in "…", and clipped there; the lines below keep
        // their breaks, below the buttons. The other row is not cut.
        std::size_t hovered_parts = 0, other_parts = 0;
        std::string hovered_text;
        const float first_row_bottom = map.row_slots().at(0).rect.bottom;
        for (const CanvasCall& call : canvas.calls) {
            if (call.op != CanvasOp::DrawTextLayout) continue;
            if (call.point.y < first_row_bottom) {
                hovered_text += call.layout.text;
                if (hovered_parts++ == 0) {
                    EXPECT_EQ(call.point.y, 4);
                    EXPECT_TRUE(call.layout.no_wrap);
                    EXPECT_EQ(call.layout.max_width, std::max(plates_left - 2 - call.point.x, 0.0f));
                    EXPECT_EQ(call.clip_right, plates_left);
                } else {
                    EXPECT_GE(call.point.y, 4 + 16);  // under the buttons' line
                    EXPECT_FALSE(std::isfinite(call.clip_right));
                }
            } else {
                ++other_parts;
                EXPECT_FALSE(std::isfinite(call.clip_right));
            }
        }
        EXPECT_GE(hovered_parts, 1u);
        EXPECT_GE(other_parts, 1u);
        // The parts run on from each other: the text's start, in order.
        EXPECT_EQ(text.rfind(hovered_text, 0), 0u) << hovered_text;
    }
}

TEST(FooterText, FillsInTheCount) {
    EXPECT_EQ(footer_more_text("{n} more \u2193", 6), "6 more \u2193");
    EXPECT_EQ(footer_more_text("noch {n}, {n}", 12), "noch 12, 12");
    EXPECT_EQ(footer_more_text("none", 3), "none");
}

// Measuring only what decides the picture must draw and record exactly what
// measuring every task does.
TEST_F(TaskRows, MeasuringAsNeededMatchesMeasuringEverything) {
    std::mt19937 random(12345);
    std::size_t saved = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const std::size_t count = random() % 40;
        TaskList tasks;
        for (std::size_t i = 0; i < count; ++i) {
            tasks.push_back(make_task(static_cast<std::int32_t>(i + 1), chars(1 + random() % 90),
                                      random() % 4 == 0 ? "p" : "", static_cast<TaskColour>(random() % 5),
                                      random() % 2 == 1));
        }
        const bool list = random() % 2 == 0;
        const AreaKey area = list ? AreaKey::undated() : AreaKey::of_day(some_day + static_cast<int>(round));
        const float top = static_cast<float>(random() % 60);
        const RectF rect{10, top, 10 + static_cast<float>(80 + random() % 200),
                         top + static_cast<float>(random() % 500) + 0.25f * static_cast<float>(random() % 4)};
        const std::uint32_t lines = list ? 3 : 1 + random() % 4;
        const std::uint64_t first = random() % 3 == 0 ? random() % 50 : 0;
        rows_paint.hovered_task =
            count > 0 && random() % 2 ? std::optional<std::int32_t>(1 + random() % count) : std::nullopt;
        rows_paint.hovered_area = random() % 2 ? std::optional<AreaKey>(area) : std::nullopt;

        TaskAreaInput input{area, rect, lines, &tasks, first};
        // Days have a label row where a footer that would hide their only row goes.
        if (!list) input.label_row = DayLabelRow{{rect.left + 10, rect.top - 24, rect.right, rect.top - 4}, "12"};

        RecordingCanvas every;
        PanelHitMap every_map;
        ASSERT_EQ(lay_out_task_area(every, rows_paint, input, every_map, RowMeasuring::Every), draw_ok);
        RecordingCanvas needed;
        PanelHitMap needed_map;
        ASSERT_EQ(lay_out_task_area(needed, rows_paint, input, needed_map), draw_ok);

        ASSERT_EQ(needed.calls, every.calls);
        ASSERT_TRUE(needed_map == every_map);
        EXPECT_GE(every.created_layouts.size(), count);
        EXPECT_LE(needed.created_layouts.size(), every.created_layouts.size());
        saved += every.created_layouts.size() - needed.created_layouts.size();
    }
    EXPECT_GT(saved, 0u);  // the cases do reach the early stop
}

TEST_F(TaskRows, LongListMeasuresOnlyUpToTheFirstRowThatDoesNotFit) {
    const TaskList tasks = short_tasks(1000);
    ASSERT_EQ(run(AreaKey::undated(), {0, 0, 200, 300}, 3, tasks, 500), draw_ok);
    // From row 500: (300 - 44) / 26 = 9 rows fit, the tenth ends the loop.
    EXPECT_EQ(map.row_slots().size(), 9u);
    EXPECT_EQ(canvas.created_layouts.size(), 10u);
}

}  // namespace

namespace {

// A day column at its narrowest still shows the footer's words: the text
// moves left of the rows' text rather than be trimmed; a wide one keeps it
// under the text.
TEST_F(TaskRows, TheFooterKeepsItsWordsInANarrowColumn) {
    const struct {
        float width;
        float left;  // of the footer's box
    } cases[] = {
        {72, 72 - 54 - 1},  // "37 more ↓": 9 characters of 6 DIP
        {200, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        canvas = RecordingCanvas{};
        map = PanelHitMap{};
        const TaskList tasks = short_tasks(40);
        ASSERT_EQ(run(AreaKey::of_day(some_day), {0, 0, c.width, 100}, 1, tasks), draw_ok);
        // Three rows of 26 DIP fit over the footer: 37 are hidden.
        const CanvasCall* footer = canvas.first_text("37 more \u2193");
        ASSERT_NE(footer, nullptr);
        EXPECT_FLOAT_EQ(footer->rect.left, c.left);
        EXPECT_GE(footer->rect.width(), test_canvas::text_width("37 more \u2193", TextFormatId::Small));
    }
}

}  // namespace
