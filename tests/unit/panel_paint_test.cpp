#include "render/panel_paint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "recording_canvas.h"
#include "render/glyphs.h"

namespace {

constexpr DayNumber friday = 20455;         // 2 January 2026
constexpr DayNumber sunday_before = 20450;  // first shown day in English

class PanelPaintTest : public testing::Test {
protected:
    Settings settings;
    TaskStore store;
    PanelView view;
    RecordingCanvas canvas;
    PanelHitMap map;

    void SetUp() override {
        settings.list = 240;
        view.width = 800;
        view.height = 500;
        view.today = friday;
        view.texts = &ui_text_record(0);
    }
    void paint() {
        canvas = RecordingCanvas{};
        ASSERT_EQ(paint_panel(canvas, settings, store, view, map), draw_ok);
    }
    Palette palette() const { return paint_palette(settings.theme, settings.pin || settings.lock, settings.opacity); }
    std::vector<HitKind> kinds() const {
        std::vector<HitKind> out;
        for (const HitRegion& region : map.regions()) out.push_back(region.kind);
        return out;
    }
    std::size_t count(HitKind kind) const {
        const std::vector<HitKind> all = kinds();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), kind));
    }
    const CanvasCall* text_call(std::string_view text) const { return canvas.first_text(text); }
};

TEST_F(PanelPaintTest, RegionsFollowTheLayoutOrder) {
    store.add_task(AreaKey::undated(), end_of_list, "list task", false, 0);
    store.add_task(AreaKey::of_day(friday), end_of_list, "day task", false, 0);
    view.width = 1040;  // wide enough for the "Today" chip
    paint();
    using K = HitKind;
    std::vector<HitKind> expected{K::ViewToggle,      K::ViewToggle,    K::TodayChip,    K::TaskArea,
                                  K::RowText,         K::RowDoneToggle, K::AddRow,       K::MaximizeButton,
                                  K::MinimizeButton,  K::LockButton,    K::PinButton,    K::SettingsButton,
                                  K::WeekForwardChip, K::TodayChip,     K::WeekBackChip, K::PeriodChip,
                                  K::PeriodChip,      K::PeriodChip,    K::PeriodChip};
    for (int day = 0; day < 7; ++day) {
        expected.push_back(K::TaskArea);
        if (sunday_before + day == friday) {
            expected.push_back(K::RowText);
            expected.push_back(K::RowDoneToggle);
        }
    }
    for (int i = 0; i < 6; ++i) expected.push_back(K::ColumnSplitter);
    expected.push_back(K::ListSplitter);
    EXPECT_EQ(kinds(), expected);
    EXPECT_EQ(map.regions()[0], (HitRegion{{12, 11, 38, 37}, K::ViewToggle, 1, 0}));
    EXPECT_EQ(map.regions()[1], (HitRegion{{42, 11, 68, 37}, K::ViewToggle, 0, 0}));
    // The list's rows and the day's rows both leave their slots and add rows.
    ASSERT_EQ(map.row_slots().size(), 2u);
    EXPECT_EQ(map.row_slots()[1].area, AreaKey::of_day(friday));
    EXPECT_EQ(map.add_row_rects().size(), 8u);
    // The splitter lies above the list's rows and the first column.
    const HitRegion* splitter = map.find_region({240.5f, 200});
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->kind, K::ListSplitter);
}

TEST_F(PanelPaintTest, BackgroundOpacityAndLegibility) {
    settings.opacity = 40;
    paint();
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(canvas.calls[0].rect, (RectF{0, 0, 800, 500}));
    EXPECT_EQ(canvas.calls[0].radius_x, 14);
    EXPECT_EQ(canvas.calls[0].colour, (Colour{0x151515, 1.0f}));
    ASSERT_NE(text_call("30"), nullptr);
    EXPECT_EQ(text_call("30")->colour, (Colour{0xC4C8D0, 0.85f}));

    settings.pin = true;
    paint();
    EXPECT_EQ(canvas.calls[0].colour, (Colour{0x151515, 0.4f}));
    EXPECT_EQ(text_call("30")->colour, (Colour{0xC4C8D0, 1.0f}));
    // A Saturday's weekday name is tertiary text: firmer too.
    EXPECT_EQ(text_call("Sat")->colour, (Colour{0xC4C8D0, 0.8f}));
}

TEST_F(PanelPaintTest, PinnedPanelDimsMinimizeAndMaximizeAndTakesTheirRegions) {
    paint();
    EXPECT_EQ(text_call(glyph::minimize)->colour, palette().secondary_text);
    ASSERT_NE(map.find_region({785, 24}), nullptr);
    EXPECT_EQ(map.find_region({785, 24})->kind, HitKind::MaximizeButton);

    for (int which = 0; which < 2; ++which) {
        settings.pin = which == 0;
        settings.lock = which == 1;
        paint();
        EXPECT_EQ(text_call(glyph::minimize)->colour.opacity, 0.25f);
        EXPECT_EQ(text_call(glyph::maximize)->colour.opacity, 0.25f);
        EXPECT_EQ(map.find_region({785, 24}), nullptr);
        EXPECT_EQ(map.find_region({755, 24}), nullptr);
        EXPECT_EQ(count(HitKind::LockButton), 1u);
    }
    // The active chip and the "on" glyphs.
    ASSERT_NE(text_call(glyph::locked), nullptr);
    EXPECT_EQ(text_call(glyph::locked)->colour, palette().primary_text);
    EXPECT_EQ(text_call(glyph::pin)->colour, palette().secondary_text);
}

struct ChipCase {
    const char* label;
    bool active;  // the active chip with primary text, else the chip with secondary text
    TextFormatId format;
};

TEST_F(PanelPaintTest, HeaderChipsShowWhatIsOn) {
    view.width = 1040;  // wide enough for the "Today" chip
    settings.period = 14;
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "pinned");
        settings.lock = locked;
        settings.pin = !locked;
        paint();
        const ChipCase cases[] = {
            {locked ? glyph::locked : glyph::unlocked, locked, TextFormatId::IconRegular},
            {locked ? glyph::pin : glyph::pinned, !locked, TextFormatId::IconRegular},
            {glyph::settings, false, TextFormatId::IconRegular},
            {"14", true, TextFormatId::Small},
            {"30", false, TextFormatId::Small},
            {"7", false, TextFormatId::Small},
            {"\u203A", false, TextFormatId::Small},
            {"Today", false, TextFormatId::Small},
            {"\u2039", false, TextFormatId::Small},
        };
        for (const ChipCase& c : cases) {
            SCOPED_TRACE(c.label);
            const auto text = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                           [&](const CanvasCall& call) { return call.text == c.label; });
            ASSERT_NE(text, canvas.calls.end());
            ASSERT_NE(text, canvas.calls.begin());
            EXPECT_EQ(text->colour, c.active ? palette().primary_text : palette().secondary_text);
            EXPECT_EQ(text->format, c.format);
            EXPECT_TRUE(text->centred);
            // The chip is drawn right before its label, in the same box.
            const CanvasCall& chip = *(text - 1);
            EXPECT_EQ(chip.op, CanvasOp::FillRoundedRect);
            EXPECT_EQ(chip.rect, text->rect);
            EXPECT_EQ(chip.radius_x, 7);
            EXPECT_EQ(chip.colour, c.active ? palette().active_chip : palette().chip);
        }
    }
}

TEST_F(PanelPaintTest, MaximizeShowsRestoreWhileTheWorkAreaIsFilled) {
    view.fills_work_area = true;
    paint();
    EXPECT_NE(text_call(glyph::restore), nullptr);
    EXPECT_EQ(text_call(glyph::maximize), nullptr);
}

TEST_F(PanelPaintTest, CaptionShowsTheRangeOrTheSaveFailure) {
    view.width = 1040;
    paint();
    const CanvasCall* caption = text_call("Dec 28 \u2013 Jan 3, 2026");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->colour, palette().primary_text);
    EXPECT_EQ(caption->format, TextFormatId::Semibold);
    EXPECT_FALSE(caption->centred);

    view.save_failed = true;
    paint();
    EXPECT_EQ(text_call("Dec 28 \u2013 Jan 3, 2026"), nullptr);
    ASSERT_NE(text_call("Could not save!"), nullptr);
    EXPECT_EQ(text_call("Could not save!")->colour, palette().error);

    // A caption box of 60 or less shows no range, but still the failure.
    view.width = 700;  // box 256 .. 316
    paint();
    EXPECT_NE(text_call("Could not save!"), nullptr);
    view.save_failed = false;
    paint();
    EXPECT_EQ(text_call("Dec 28 \u2013 Jan 3, 2026"), nullptr);
}

struct ToneCase {
    DayNumber day;
    DayNumber first;
    std::int32_t period;
    DayNumber today;
    WeekdayTone tone;
};

TEST(WeekdayRule, AccentsTodaysColumnWhileTodayIsShown) {
    const ToneCase cases[] = {
        {friday, sunday_before, 7, friday, WeekdayTone::Accent},
        {friday - 1, sunday_before, 7, friday, WeekdayTone::Secondary},
        {sunday_before, sunday_before, 7, friday, WeekdayTone::Tertiary},
        {sunday_before + 6, sunday_before, 7, friday, WeekdayTone::Tertiary},  // Saturday
        // Today in the second week: its weekday column is accented.
        {friday, sunday_before, 14, friday + 7, WeekdayTone::Accent},
        // Paged forward: today is not shown, nothing is accented.
        {friday + 7, sunday_before + 7, 7, friday, WeekdayTone::Secondary},
        {friday, sunday_before, 7, sunday_before + 7, WeekdayTone::Secondary},  // today after the period
        {friday, sunday_before, 7, sunday_before - 2, WeekdayTone::Secondary},  // today before it
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.first << " " << c.period << " " << c.today);
        EXPECT_EQ(weekday_tone(c.day, c.first, c.period, c.today), c.tone);
    }
}

TEST_F(PanelPaintTest, WeekdayRowAndDayLabels) {
    paint();
    // The first "Fri" is the header badge's; the second is the weekday row's.
    ASSERT_EQ(canvas.calls_with_text("Fri").size(), 2u);
    EXPECT_EQ(canvas.calls_with_text("Fri")[1].colour, palette().accent);
    EXPECT_EQ(text_call("Thu")->colour, palette().secondary_text);
    EXPECT_EQ(text_call("Sun")->colour, palette().tertiary_text);
    // Today's label in its chip, a past day and a weekend day dimmed.
    const CanvasCall* today = text_call("2");
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->centred);
    EXPECT_EQ(today->colour, palette().on_accent);
    EXPECT_EQ(text_call("31")->colour, palette().tertiary_text);
    EXPECT_EQ(text_call("3")->colour, palette().tertiary_text);

    view.week_offset = 1;
    paint();
    EXPECT_EQ(canvas.calls_with_text("Fri")[1].colour, palette().secondary_text);
    EXPECT_EQ(text_call("5")->colour, palette().secondary_text);  // Monday 5 January, still to come
}

TEST_F(PanelPaintTest, TodayBadgeInTheHeader) {
    paint();
    // list 240: the badge's chip at 210 .. 238, "Fri" to its left.
    const auto calls = canvas.calls_with_text("2");
    ASSERT_EQ(calls.size(), 2u);  // the badge and today's cell
    EXPECT_EQ(calls[0].rect, (RectF{210, 14, 238, 34}));
    EXPECT_EQ(calls[0].format, TextFormatId::Semibold);
    EXPECT_EQ(calls[0].colour, palette().on_accent);
    const auto names = canvas.calls_with_text("Fri");
    ASSERT_EQ(names.size(), 2u);  // the badge and the weekday row
    EXPECT_EQ(names[0].rect, (RectF{185, 14, 210, 34}));
    EXPECT_EQ(names[0].colour, palette().secondary_text);
    ASSERT_NE(text_call("Tasks"), nullptr);
    EXPECT_EQ(text_call("Tasks")->rect, (RectF{75, 8, 179, 40}));
}

TEST_F(PanelPaintTest, ColouredDayIsTintedAndLabelled) {
    settings.theme = 1;
    store.set_day_colour(friday - 1, 2);
    store.set_day_colour(friday, 3);
    paint();
    bool tinted = false;
    for (const CanvasCall& call : canvas.calls) {
        if (call.colour == Colour{0xFFC45C, 0.15f}) tinted = true;
    }
    EXPECT_TRUE(tinted);
    EXPECT_EQ(text_call("Jan 1")->colour, (Colour{0xFFC45C, 1.0f}));
    // Today keeps the accent chip over its colour.
    EXPECT_EQ(canvas.calls_with_text("2")[1].colour, palette().on_accent);
}

TEST_F(PanelPaintTest, ViewTogglesShowWhatIsShown) {
    const struct {
        std::uint8_t view;
        bool list_on, calendar_on;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.view});
        settings.view = c.view;
        paint();
        EXPECT_EQ(canvas.calls[1].rect, (RectF{12, 11, 38, 37}));
        EXPECT_EQ(canvas.calls[1].colour, c.list_on ? palette().active_chip : palette().chip);
        EXPECT_EQ(canvas.calls[2].colour, c.list_on ? palette().primary_text : palette().tertiary_text);
        // After the list icon's six pieces: the calendar chip, its outline and its bar.
        EXPECT_EQ(canvas.calls[8].rect, (RectF{42, 11, 68, 37}));
        EXPECT_EQ(canvas.calls[8].colour, c.calendar_on ? palette().active_chip : palette().chip);
        EXPECT_EQ(canvas.calls[9].op, CanvasOp::DrawRoundedRect);
        EXPECT_EQ(canvas.calls[10].op, CanvasOp::FillRect);
        EXPECT_EQ(canvas.calls[10].colour, c.calendar_on ? palette().primary_text : palette().tertiary_text);
    }
}

TEST_F(PanelPaintTest, DropTargetsAreHighlighted) {
    const std::int32_t id = *store.add_task(AreaKey::undated(), end_of_list, "moving", false, 0);
    PanelDrag drag;
    drag.task_id = id;
    drag.drop_area = AreaKey::of_day(friday);
    drag.faded = drag_row_faded(true, drag.drop_area);
    drag.pointer = {500, 200};
    view.drag = drag;
    paint();
    EXPECT_FALSE(drag.faded);  // a list task dropped on a day is copied
    bool day_lit = false;
    for (const CanvasCall& call : canvas.calls) {
        if (call.colour == Colour{palette().accent.rgb, 0.3f}) day_lit = true;
        EXPECT_NE(call.colour, (Colour{palette().accent.rgb, 0.16f}));
    }
    EXPECT_TRUE(day_lit);
    // The dragged card comes last, right of and below the pointer.
    ASSERT_GE(canvas.calls.size(), 2u);
    const CanvasCall& card = canvas.calls[canvas.calls.size() - 2];
    EXPECT_EQ(card.rect, (RectF{510, 208, 510 + 42 + 20, 236}));
    EXPECT_EQ(card.colour, (Colour{palette().drag_card, 0.97f}));
    EXPECT_EQ(canvas.calls.back().layout.text, "moving");
    EXPECT_EQ(canvas.calls.back().point, (PointF{520, 213}));

    drag.drop_area = AreaKey::undated();
    drag.faded = drag_row_faded(true, drag.drop_area);
    view.drag = drag;
    paint();
    bool list_lit = false;
    for (const CanvasCall& call : canvas.calls) {
        if (call.colour == Colour{palette().accent.rgb, 0.16f}) list_lit = true;
    }
    EXPECT_TRUE(list_lit);
    EXPECT_EQ(text_call("moving")->colour.opacity, 0.3f);
}

TEST_F(PanelPaintTest, FailedTextCallFailsThePaint) {
    for (long at : {0L, 5L, 20L}) {
        SCOPED_TRACE(at);
        canvas = RecordingCanvas{};
        canvas.fail_draw_text_at = at;
        EXPECT_LT(paint_panel(canvas, settings, store, view, map), 0);
    }
    canvas = RecordingCanvas{};
    store.add_task(AreaKey::undated(), end_of_list, "t", false, 0);
    canvas.fail_layout_at = 0;
    EXPECT_LT(paint_panel(canvas, settings, store, view, map), 0);
}

TEST_F(PanelPaintTest, ScrolledListShowsFromItsFirstRow) {
    for (int i = 0; i < 30; ++i) store.add_task(AreaKey::undated(), end_of_list, "task " + std::to_string(i), false, 0);
    view.first_rows[AreaKey::undated()] = 5;
    paint();
    ASSERT_FALSE(map.row_slots().empty());
    EXPECT_EQ(map.row_slots()[0].row, 5u);
    EXPECT_NE(text_call("task 5"), nullptr);
    EXPECT_EQ(text_call("task 4"), nullptr);
    ASSERT_NE(map.find_area_scroll(AreaKey::undated()), nullptr);
}

}  // namespace
