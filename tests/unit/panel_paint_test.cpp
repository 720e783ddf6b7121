#include "render/panel_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "paint_fixture.h"
#include "render/glyphs.h"

namespace {

class PanelPaintTest : public PaintFixture {
protected:
    void SetUp() override { settings.list_width = 240; }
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

    settings.pinned = true;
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
        settings.pinned = which == 0;
        settings.locked = which == 1;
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
    settings.period_days = 14;
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "pinned");
        settings.locked = locked;
        settings.pinned = !locked;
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
    settings.layout = ListLayout::Top;  // stacked: the list's title and badge end at 178
    view.width = 634;                   // box 194 .. 250
    paint();
    EXPECT_NE(text_call("Could not save!"), nullptr);
    view.save_failed = false;
    paint();
    EXPECT_EQ(text_call("Dec 28 \u2013 Jan 3, 2026"), nullptr);
}

TEST_F(PanelPaintTest, CaptionSaysAMergeTookPlaceUnlessASaveFailed) {
    view.width = 1040;
    view.merged_notice = true;
    paint();
    EXPECT_EQ(text_call("Dec 28 \u2013 Jan 3, 2026"), nullptr);
    ASSERT_NE(text_call("Merged changes from another computer"), nullptr);
    EXPECT_EQ(text_call("Merged changes from another computer")->colour, palette().primary_text);
    // A failed save is what the user must know first.
    view.save_failed = true;
    paint();
    EXPECT_EQ(text_call("Merged changes from another computer"), nullptr);
    EXPECT_NE(text_call("Could not save!"), nullptr);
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
    view.width = 912;  // side by side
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
    settings.theme = Theme::Blue;
    store.set_day_colour(friday - 1, TaskColour::Yellow);
    store.set_day_colour(friday, TaskColour::Green);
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
        ViewMode view;
        bool list_on, calendar_on;
    } cases[] = {
        {ViewMode::Both, true, true}, {ViewMode::ListOnly, true, false}, {ViewMode::CalendarOnly, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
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
}

TEST_F(PanelPaintTest, ARowThatCannotBeLaidOutIsLeftOut) {
    store.add_task(AreaKey::undated(), end_of_list, "first", false, 0);
    store.add_task(AreaKey::undated(), end_of_list, "second", false, 0);
    store.add_task(AreaKey::of_day(friday), end_of_list, "on the day", false, 0);
    canvas = RecordingCanvas{};
    canvas.fail_layout_at = 0;  // "first"
    ASSERT_EQ(paint_panel(canvas, settings, store, view, map), draw_ok);
    EXPECT_EQ(text_call("first"), nullptr);
    EXPECT_NE(text_call("second"), nullptr);
    EXPECT_NE(text_call("on the day"), nullptr);
    ASSERT_EQ(map.row_slots().size(), 2u);
    EXPECT_EQ(map.row_slots()[0].row, 1u);
    EXPECT_EQ(map.row_slots()[0].rect.top, 54);  // the row left out takes no room
}

struct NarrowCase {
    const char* name;
    std::array<std::int32_t, 7> cols;
    float width, height;
};

// Columns narrower than a row's text margin, a tiny panel, the smallest
// panel: every day has a task (some with a prompt, which takes more room)
// and the paint still succeeds with every row's text laid out.
TEST_F(PanelPaintTest, NarrowColumnsAndTinyPanelsStillPaint) {
    const NarrowCase cases[] = {
        {"one column takes all", {1, 0, 0, 0, 0, 0, 0}, 800, 500},
        {"a tiny panel", {100, 100, 100, 100, 100, 100, 100}, 100, 100},
        {"the smallest panel", {100, 100, 100, 100, 100, 100, 100}, 510, 280},
        {"narrower than the gaps", {1, 0, 0, 0, 0, 0, 0}, 60, 60},
    };
    for (int k = 0; k < 7; ++k) {
        const std::int32_t id = *store.add_task(AreaKey::of_day(sunday_before + k), end_of_list, "day task", false, 0);
        if (k % 2 == 0) store.set_task_prompt(id, "a prompt");
    }
    const std::int32_t listed = *store.add_task(AreaKey::undated(), end_of_list, "list task", false, 0);
    store.set_task_prompt(listed, "a prompt");
    for (const NarrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.column_weights = c.cols;
        view.width = c.width;
        view.height = c.height;
        paint();
        // Each task's whole text once; a cut one again in the parts it shows.
        std::size_t whole = 0;
        for (const LayoutState& created : canvas.created_layouts) {
            whole += created.text == "day task" || created.text == "list task" ? 1 : 0;
        }
        EXPECT_EQ(whole, 8u);
        for (const LayoutState& created : canvas.created_layouts) {
            EXPECT_EQ(created.text.empty(), false);  // none was refused
            EXPECT_GE(created.max_width, 0);
        }
        EXPECT_EQ(count(HitKind::SettingsButton), 1u);
    }
}

TEST_F(PanelPaintTest, TheFallbackFrameShowsTheBackgroundAndTheHeader) {
    store.add_task(AreaKey::undated(), end_of_list, "a task", false, 0);
    view.width = 1040;
    canvas = RecordingCanvas{};
    canvas.fail_every_text = true;
    EXPECT_LT(paint_panel(canvas, settings, store, view, map), 0);

    canvas = RecordingCanvas{};
    canvas.fail_every_text = true;
    paint_panel_frame(canvas, settings, store, view, map);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].rect, (RectF{0, 0, 1040, 500}));
    EXPECT_EQ(canvas.calls[0].colour, (Colour{palette().background, 1.0f}));
    // The header's controls with their regions; nothing below the header.
    using K = HitKind;
    EXPECT_EQ(kinds(),
              (std::vector<HitKind>{K::ViewToggle, K::ViewToggle, K::TodayChip, K::MaximizeButton, K::MinimizeButton,
                                    K::LockButton, K::PinButton, K::SettingsButton, K::WeekForwardChip, K::TodayChip,
                                    K::WeekBackChip, K::PeriodChip, K::PeriodChip, K::PeriodChip, K::PeriodChip}));
    for (std::size_t i = 1; i < canvas.calls.size(); ++i) EXPECT_LE(canvas.calls[i].rect.bottom, 48) << i;

    // Where texts can be drawn, the frame has them too, at the places of the whole paint.
    paint();
    const CanvasCall whole_caption = *text_call("Dec 28 – Jan 3, 2026");
    canvas = RecordingCanvas{};
    paint_panel_frame(canvas, settings, store, view, map);
    ASSERT_NE(text_call("Dec 28 – Jan 3, 2026"), nullptr);
    EXPECT_EQ(*text_call("Dec 28 – Jan 3, 2026"), whole_caption);
    EXPECT_NE(text_call("Tasks"), nullptr);
    EXPECT_EQ(text_call("a task"), nullptr);
    EXPECT_NE(map.find_region({25, 24}), nullptr);
}

// At the default size a 30-day cell has room for one row: a day with two
// tasks shows its first, and the count of the other beside its number.
TEST_F(PanelPaintTest, AThirtyDayCellShowsItsFirstTask) {
    settings = Settings{};
    settings.period_days = 30;
    view.width = static_cast<float>(settings.size.width);
    view.height = static_cast<float>(settings.size.height);
    const DayNumber day = friday - 2;  // 31 December
    store.add_task(AreaKey::of_day(day), end_of_list, "first of two", false, 0);
    store.add_task(AreaKey::of_day(day), end_of_list, "second of two", false, 0);
    store.add_task(AreaKey::of_day(friday), end_of_list, "today one", false, 0);
    store.add_task(AreaKey::of_day(friday), end_of_list, "today two", false, 0);
    paint();
    EXPECT_NE(text_call("first of two"), nullptr);
    EXPECT_EQ(text_call("second of two"), nullptr);
    EXPECT_NE(text_call("today one"), nullptr);
    const std::vector<CanvasCall> counts = canvas.calls_with_text("1 more ↓");
    ASSERT_EQ(counts.size(), 2u);
    const CanvasCall* label = text_call("31");
    ASSERT_NE(label, nullptr);
    // Right-aligned in the label row, after the label.
    EXPECT_EQ(counts[0].rect.top, label->rect.top);
    EXPECT_EQ(counts[0].rect.right, label->rect.right);
    EXPECT_GE(counts[0].rect.left, label->rect.left + test_canvas::text_width("31", TextFormatId::Semibold));
    EXPECT_EQ(counts[0].colour, (Colour{palette().accent.rgb, 0.9f}));
    // Clicking it scrolls the day on, as the footer would.
    const HitRegion* footer = map.find_region({counts[0].rect.right - 2, counts[0].rect.top + 5});
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->kind, HitKind::DayFooter);
    EXPECT_EQ(footer->a, static_cast<std::uint32_t>(day));
    EXPECT_EQ(footer->b, 1u);
    EXPECT_NE(map.find_area_scroll(AreaKey::of_day(day)), nullptr);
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

// --- the "Undo" chip ---

TEST_F(PanelPaintTest, TheUndoChipTakesTheRightEndOfTheCaptionsRoom) {
    view.width = 1040;
    lay_out(1040, 500);
    ASSERT_TRUE(layout.caption);
    const RectF room = *layout.caption;
    paint();
    EXPECT_EQ(region_of(HitKind::UndoChip), nullptr);
    EXPECT_EQ(text_call("Undo"), nullptr);
    const CanvasCall full_caption = *text_call("Dec 28 \u2013 Jan 3, 2026");

    view.undo_chip = true;
    paint();
    const HitRegion* chip = region_of(HitKind::UndoChip);
    ASSERT_NE(chip, nullptr);
    // Four characters of 6 DIP and 10 on either side, but never under 52.
    EXPECT_EQ(chip->rect, (RectF{room.right - 52, 11, room.right, 37}));
    const auto label = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                    [](const CanvasCall& call) { return call.text == "Undo"; });
    ASSERT_NE(label, canvas.calls.end());
    EXPECT_EQ(label->rect, chip->rect);
    EXPECT_EQ(label->format, TextFormatId::Small);
    EXPECT_EQ(label->colour, palette().accent);
    EXPECT_TRUE(label->centred);
    const CanvasCall& fill = *(label - 1);
    EXPECT_EQ(fill.op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(fill.rect, chip->rect);
    EXPECT_EQ(fill.radius_x, 7);
    EXPECT_EQ(fill.colour, palette().chip);
    // The caption keeps clear of the chip; the press there finds the chip.
    const CanvasCall* caption = text_call("Dec 28 \u2013 Jan 3, 2026");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->rect.left, full_caption.rect.left);
    EXPECT_EQ(caption->rect.right, chip->rect.left - 4);
    EXPECT_EQ(map.find_region({chip->rect.left + 2, 24})->kind, HitKind::UndoChip);
    // Everything else of the header is where it was.
    EXPECT_EQ(count(HitKind::PeriodChip), 4u);
    EXPECT_EQ(count(HitKind::UndoChip), 1u);
}

TEST_F(PanelPaintTest, TheUndoChipGrowsWithItsTranslation) {
    view.width = 1040;
    view.undo_chip = true;
    lay_out(1040, 500);
    const float right = layout.caption->right;
    view.texts = &ui_text_record(3);  // German: "Rückgängig", ten characters
    paint();
    ASSERT_NE(region_of(HitKind::UndoChip), nullptr);
    EXPECT_EQ(region_of(HitKind::UndoChip)->rect, (RectF{right - 80, 11, right, 37}));
    EXPECT_NE(text_call("R\u00FCckg\u00E4ngig"), nullptr);
}

TEST_F(PanelPaintTest, WithoutTheCalendarTheUndoChipSitsBeforeTheTodayBadge) {
    settings.view = ViewMode::ListOnly;
    view.width = 420;
    view.undo_chip = true;
    lay_out(420, 500);
    ASSERT_TRUE(layout.today_badge);
    ASSERT_TRUE(layout.list_title);
    const float right = layout.today_badge->region.left - 4;
    paint();
    const HitRegion* chip = region_of(HitKind::UndoChip);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->rect, (RectF{right - 52, 11, right, 37}));
    // Clear of the title "Tasks" (five characters of 8 DIP from x 75).
    EXPECT_GE(chip->rect.left, 75 + 40 + 8);
}

TEST_F(PanelPaintTest, AnUndoChipWithoutRoomIsLeftOut) {
    // A caption's room of 52 DIP (194 .. 246) still takes the chip; one of 51 does not.
    settings.layout = ListLayout::Top;
    view.width = 630;
    view.undo_chip = true;
    paint();
    ASSERT_NE(region_of(HitKind::UndoChip), nullptr);
    EXPECT_EQ(region_of(HitKind::UndoChip)->rect, (RectF{194, 11, 246, 37}));
    view.width = 629;
    paint();
    EXPECT_EQ(region_of(HitKind::UndoChip), nullptr);
    // A narrow list-only panel has no room beside its title and badge.
    settings.view = ViewMode::ListOnly;
    view.width = 232;
    paint();
    EXPECT_EQ(region_of(HitKind::UndoChip), nullptr);
    EXPECT_EQ(text_call("Undo"), nullptr);
}

TEST_F(PanelPaintTest, TheFallbackFrameShowsTheUndoChipToo) {
    view.width = 1040;
    view.undo_chip = true;
    paint();
    const HitRegion whole = *region_of(HitKind::UndoChip);
    canvas = RecordingCanvas{};
    canvas.fail_every_text = true;
    paint_panel_frame(canvas, settings, store, view, map);
    ASSERT_NE(region_of(HitKind::UndoChip), nullptr);
    EXPECT_EQ(*region_of(HitKind::UndoChip), whole);
}

}  // namespace

namespace {

// The empty list says how to add a task, naming the quick-add hotkey in
// effect; a list with a task, or a day, shows no hint.
TEST_F(PanelPaintTest, AnEmptyListShowsHowToAddATask) {
    const struct {
        const char* name;
        std::string keys;
        bool list_task;
        const char* hint;  // none: no hint drawn
    } cases[] = {
        {"with a hotkey", "Ctrl + Shift + Space", false, "or press Ctrl + Shift + Space anywhere"},
        {"without one", "", false, "Click \u201C+ add\u201D to add a task"},
        {"a task in the list", "Ctrl + Shift + Space", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = TaskStore{};
        store.add_task(AreaKey::of_day(friday), end_of_list, "a day's task", false, 0);
        if (c.list_task) store.add_task(AreaKey::undated(), end_of_list, "list task", false, 0);
        view.quick_add_keys = c.keys;
        view.width = 912;
        paint();
        std::vector<const CanvasCall*> hints;
        for (const CanvasCall& call : canvas.calls) {
            const bool hint = call.text.rfind("or press", 0) == 0 || call.text.rfind("Click", 0) == 0;
            if (call.op == CanvasOp::DrawText && hint) hints.push_back(&call);
        }
        if (!c.hint) {
            EXPECT_TRUE(hints.empty());
            continue;
        }
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints[0]->text, c.hint);
        // One line under "+ add", inside the list's card, in the quiet colour.
        const CanvasCall* add = text_call("+ add");
        ASSERT_NE(add, nullptr);
        EXPECT_FLOAT_EQ(hints[0]->rect.top, add->rect.bottom);
        EXPECT_FLOAT_EQ(hints[0]->rect.height(), 18);
        EXPECT_GE(hints[0]->rect.left, 18);    // the list's rows begin at 18
        EXPECT_LE(hints[0]->rect.right, 234);  // and end at 234
        EXPECT_EQ(hints[0]->format, TextFormatId::Small);
        EXPECT_EQ(hints[0]->colour, palette().tertiary_text);
    }
}

// Every language's hint names the hotkey near its start, so that a narrow
// list's trimming never takes the keys away, and without a hotkey names that
// language's own "+ add".
TEST(EmptyListHint, EveryLanguageNamesTheHotkeyOrItsAddRow) {
    for (std::size_t language = 0; language < language_count; ++language) {
        const UiText& texts = ui_text_record(language);
        SCOPED_TRACE(texts.text(TextId::LanguageCode));
        const std::string with = empty_list_hint(texts, "Win + Alt + N");
        const std::size_t keys = with.find("Win + Alt + N");
        ASSERT_NE(keys, std::string::npos) << with;
        EXPECT_LE(utf8_to_utf16(with.substr(0, keys)).size(), 9u) << with;
        EXPECT_EQ(with.find("{k}"), std::string::npos) << with;
        const std::string without = empty_list_hint(texts, "");
        EXPECT_NE(without.find(texts.text(TextId::AddTask)), std::string::npos) << without;
        EXPECT_EQ(without.find('{'), std::string::npos) << without;
    }
}

}  // namespace
