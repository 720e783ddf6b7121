/*
 * Paints the panel on a canvas and records in a hit map the region of each control and area it
 * draws. Both entry points empty the map, build a Painter for the one call and compute the layout
 * before anything is drawn. The Painter then works from the background upwards, pushing regions as
 * it goes, and the focus ring and tooltip come late because they are handed the map those steps
 * filled. paint_panel stops at the first text that fails and returns its status. paint_panel_frame
 * draws only the background and header, through a canvas that hides such failures.
 */
#include "render/panel_paint.h"

#include <algorithm>
#include <optional>
#include <string>

#include "dates/date_caption.h"
#include "render/drag_card.h"
#include "render/glyphs.h"
#include "render/panel_focus.h"
#include "render/panel_layout.h"
#include "render/scroll_indicator.h"
#include "render/task_rows.h"
#include "render/tooltip.h"

namespace {

// Leaves the enclosing method with the status when the call fails. The do-while makes it one
// statement, so it can follow an if without braces, as it does in paint().
#define TRY_DRAW(call)                                                      \
    do {                                                                    \
        if (const DrawStatus status_ = (call); status_ < 0) return status_; \
    } while (false)

// The state of one paint. Apart from the palette, the inputs are references, so a Painter must not
// outlive the call that made it. make_painter fills the members by position, so their order here
// and there must agree. layout and undo_chip stay empty until compute_panel_layout and
// place_undo_chip have run.
struct Painter {
    Canvas& canvas;
    const Settings& settings;
    const TaskStore& store;
    const PanelView& view;
    const UiText& texts;
    const Palette palette;
    PanelHitMap& map;
    PanelLayout layout;
    RowPaint rows;
    std::optional<RectF> undo_chip;

    bool pinned_or_locked() const { return settings.pinned || settings.locked; }

    // An area without an entry in the view has not been scrolled and starts at row 0.
    std::uint64_t first_row(AreaKey area) const {
        const auto it = view.first_rows.find(area);
        return it == view.first_rows.end() ? 0 : it->second;
    }
    bool drop_on(AreaKey area) const { return view.drag && view.drag->drop_area == area; }

    // With both parts shown, both toggles are lit. The icons use fixed coordinates that match the
    // toggle boxes' defaults in PanelLayout: the list icon spans x 19 to 31, centred in the box
    // from 12 to 38. Moving a box means moving its icon too. The region's value tells the toggles
    // apart, 1 for the list and 0 for the calendar.
    void paint_view_toggles() {
        const bool list_on = settings.view != ViewMode::CalendarOnly;
        const bool calendar_on = settings.view != ViewMode::ListOnly;
        canvas.fill_rounded_rect(layout.list_toggle, 7, 7, list_on ? palette.active_chip : palette.chip);
        const Colour list_icon = list_on ? palette.primary_text : palette.tertiary_text;
        for (float y : {19.0f, 24.0f, 29.0f}) {
            canvas.fill_rounded_rect({19, y - 1, 21, y + 1}, 1, 1, list_icon);
            canvas.fill_rounded_rect({23, y - 0.75f, 31, y + 0.75f}, 0.7f, 0.7f, list_icon);
        }
        map.push_region(layout.list_toggle, HitKind::ViewToggle, 1);

        canvas.fill_rounded_rect(layout.calendar_toggle, 7, 7, calendar_on ? palette.active_chip : palette.chip);
        const Colour calendar_icon = calendar_on ? palette.primary_text : palette.tertiary_text;
        canvas.draw_rounded_rect({49, 18, 61, 30}, 2.5f, 2.5f, 1.3f, calendar_icon);
        canvas.fill_rect({49, 20.8f, 61, 22.3f}, calendar_icon);
        map.push_region(layout.calendar_toggle, HitKind::ViewToggle, 0);
    }

    // The layout leaves out the badge or title when there is no room, and both when the list is
    // hidden, so this may draw nothing. The badge's region is wider than its chip and takes in the
    // weekday name beside it.
    DrawStatus paint_list_header() {
        if (layout.today_badge) {
            const TodayBadgePlace& badge = *layout.today_badge;
            canvas.fill_rounded_rect(badge.chip, 10, 10, palette.accent);
            TRY_DRAW(canvas.draw_text(std::to_string(civil_from_days(view.today).day), TextFormatId::Semibold,
                                      badge.chip, palette.on_accent, true));
            if (badge.weekday) {
                TRY_DRAW(canvas.draw_text(weekday_name(view.today, texts), TextFormatId::Small, *badge.weekday,
                                          palette.secondary_text, false));
            }
            map.push_region(badge.region, HitKind::TodayChip);
        }
        if (layout.list_title) {
            TRY_DRAW(canvas.draw_text(texts.text(TextId::Tasks), TextFormatId::Semibold, *layout.list_title,
                                      palette.primary_text, false));
        }
        return draw_ok;
    }

    DrawStatus paint_list() {
        TRY_DRAW(paint_list_header());
        if (!layout.list_card) return draw_ok;
        const AreaKey list = AreaKey::undated();
        canvas.fill_rounded_rect(*layout.list_card, 8, 8,
                                 drop_on(list) ? Colour{palette.accent.rgb, 0.16f} : palette.card);
        // The payload 0, 0 stands for the undated list; day cells push 1 and their day's payload
        // instead. focus_rect decodes these values with area_from_payload, so both sides must keep
        // to the same scheme.
        map.push_region(*layout.list_card, HitKind::TaskArea, 0, 0);
        TRY_DRAW(lay_out_task_area(canvas, rows,
                                   {list, layout.list_rows, 3, &store.tasks_of_area(list), first_row(list)}, map));
        draw_scroll_indicator(canvas, palette, list, layout.list_rows, map);
        return draw_ok;
    }

    DrawStatus paint_header_buttons() {
        for (const HeaderButtonPlace& button : layout.header_buttons) {
            switch (button.kind) {
                case HitKind::MinimizeButton:
                case HitKind::MaximizeButton: {
                    const char* glyph_text = button.kind == HitKind::MinimizeButton ? glyph::minimize
                                             : view.fills_work_area                 ? glyph::restore
                                                                                    : glyph::maximize;
                    Colour colour = palette.secondary_text;
                    // Goes with has_region, which the layout clears under the same condition: the
                    // faded button gets no region below. Lock, pin and settings keep theirs, so a
                    // locked panel can still be unlocked.
                    if (pinned_or_locked()) colour.opacity = 0.25f;  // shown, but not available
                    TRY_DRAW(canvas.draw_text(glyph_text, TextFormatId::IconSmall, button.box, colour, true));
                    break;
                }
                default: {
                    const bool on = (button.kind == HitKind::LockButton && settings.locked) ||
                                    (button.kind == HitKind::PinButton && settings.pinned);
                    const char* glyph_text =
                        button.kind == HitKind::LockButton  ? (settings.locked ? glyph::locked : glyph::unlocked)
                        : button.kind == HitKind::PinButton ? (settings.pinned ? glyph::pinned : glyph::pin)
                                                            : glyph::settings;
                    canvas.fill_rounded_rect(button.box, 7, 7, on ? palette.active_chip : palette.chip);
                    TRY_DRAW(canvas.draw_text(glyph_text, TextFormatId::IconRegular, button.box,
                                              on ? palette.primary_text : palette.secondary_text, true));
                    break;
                }
            }
            if (button.has_region) map.push_region(button.box, button.kind);
        }
        return draw_ok;
    }

    DrawStatus paint_calendar_header() {
        for (const ChipPlace& chip : layout.nav_chips) {
            canvas.fill_rounded_rect(chip.box, 7, 7, palette.chip);
            TRY_DRAW(canvas.draw_text(chip.label, TextFormatId::Small, chip.box, palette.secondary_text, true));
            map.push_region(chip.box, chip.kind, chip.a);
        }
        for (const ChipPlace& chip : layout.period_chips) {
            // Only the period chips carry a day count. A period other than 7, 14, 21 or 30 lights
            // none of them.
            const bool current = static_cast<std::int32_t>(chip.a) == settings.period_days;
            canvas.fill_rounded_rect(chip.box, 7, 7, current ? palette.active_chip : palette.chip);
            TRY_DRAW(canvas.draw_text(chip.label, TextFormatId::Small, chip.box,
                                      current ? palette.primary_text : palette.secondary_text, true));
            map.push_region(chip.box, chip.kind, chip.a);
        }
        // One message at a time: a failed save outranks the merge notice, and that outranks the
        // date range. The two notices are drawn at any width, while the range is dropped at 60 DIP
        // or less. The width is what place_undo_chip has left over.
        if (layout.caption) {
            if (view.save_failed) {
                TRY_DRAW(canvas.draw_text(texts.text(TextId::CouldNotSave), TextFormatId::Semibold, *layout.caption,
                                          palette.error, false));
            } else if (view.merged_notice) {
                TRY_DRAW(canvas.draw_text(texts.text(TextId::MergedFromAnotherComputer), TextFormatId::Semibold,
                                          *layout.caption, palette.primary_text, false));
            } else if (layout.caption->width() > 60) {
                // The range includes its last day, hence the minus 1: seven days from day 100 end
                // on day 106.
                const std::string caption =
                    range_caption(layout.first_day, layout.first_day + settings.period_days - 1, view.today, texts);
                TRY_DRAW(
                    canvas.draw_text(caption, TextFormatId::Semibold, *layout.caption, palette.primary_text, false));
            }
        }
        return draw_ok;
    }

    // The "Undo" chip takes the right end of the caption's room; without the
    // calendar, the room left of the today badge (or of the buttons) after
    // the list title. Left out where it does not fit.
    DrawStatus place_undo_chip() {
        // Must run after the layout and before the header is painted, because it shortens the
        // caption to make room. With a caption from 400 to 600 and a label 30 wide, the width is
        // the minimum of 52, the chip covers 548 to 600 and the caption ends at 544.
        if (!view.undo_chip) return draw_ok;
        const std::optional<float> label = canvas.measure_text(texts.text(TextId::Undo), TextFormatId::Small);
        if (!label) return draw_layout_failed;
        const float width = std::max(*label + 20, 52.0f);
        float right = 0;
        float left_limit = 0;
        if (layout.caption) {
            right = layout.caption->right;
            left_limit = layout.caption->left;
        } else {
            // Reached only without the calendar, since the layout sets a caption whenever the
            // calendar is shown. The layout adds the buttons from right to left, so the last one
            // is the leftmost.
            if (layout.header_buttons.empty()) return draw_ok;
            right = layout.header_buttons.back().box.left - 4;
            if (layout.today_badge) right = layout.today_badge->region.left - 4;
            left_limit = layout.calendar_toggle.right + 8;
            if (layout.list_title) {
                // The title's box runs on to the badge or the buttons, so its right edge says
                // nothing about where the words end. The text is measured to find the free room
                // behind it.
                const std::optional<float> title =
                    canvas.measure_text(texts.text(TextId::Tasks), TextFormatId::Semibold);
                if (!title) return draw_layout_failed;
                left_limit = layout.list_title->left + *title + 8;
            }
        }
        // undo_chip then stays empty, paint_undo_chip draws nothing and the caption keeps its full
        // width.
        if (right - width < left_limit) return draw_ok;
        undo_chip = RectF{right - width, layout.list_toggle.top, right, layout.list_toggle.bottom};
        if (layout.caption) layout.caption->right = undo_chip->left - 4;
        return draw_ok;
    }

    DrawStatus paint_undo_chip() {
        if (!undo_chip) return draw_ok;
        canvas.fill_rounded_rect(*undo_chip, 7, 7, palette.chip);
        TRY_DRAW(canvas.draw_text(texts.text(TextId::Undo), TextFormatId::Small, *undo_chip, palette.accent, true));
        // Pushed after the header's other buttons, which makes it the last entry in
        // header_buttons.
        map.push_region(*undo_chip, HitKind::UndoChip);
        return draw_ok;
    }

    DrawStatus paint_days() {
        // Empty in the two-row week, where each cell carries its own weekday name instead.
        for (const WeekdayPlace& name : layout.weekday_row) {
            const Colour colour =
                weekday_colour(palette, weekday_tone(name.day, layout.first_day, settings.period_days, view.today));
            TRY_DRAW(canvas.draw_text(weekday_name(name.day, texts), TextFormatId::Small, name.box, colour, false));
        }
        for (const DayCellPlace& cell : layout.cells) {
            const AreaKey area = AreaKey::of_day(cell.day);
            canvas.fill_rounded_rect(cell.cell, 8, 8, drop_on(area) ? Colour{palette.accent.rgb, 0.3f} : palette.card);
            const TaskColour colour = store.day_colour(cell.day);
            if (has_task_colour(colour)) {
                // Laid over the card at low opacity, so the drop highlight beneath still shows
                // through on a coloured day.
                canvas.fill_rounded_rect(cell.cell, 8, 8, {task_colour_rgb(palette, colour), 0.15f});
            }
            if (cell.weekday) {
                const Colour name_colour =
                    weekday_colour(palette, weekday_tone(cell.day, layout.first_day, settings.period_days, view.today));
                TRY_DRAW(canvas.draw_text(weekday_name(cell.day, texts), TextFormatId::Small, *cell.weekday,
                                          name_colour, false));
            }
            if (cell.today_chip) {
                canvas.fill_rounded_rect(*cell.today_chip, 10, 10, palette.accent);
                TRY_DRAW(canvas.draw_text(cell.label_text, TextFormatId::Semibold, *cell.today_chip, palette.on_accent,
                                          true));
            } else {
                TRY_DRAW(canvas.draw_text(cell.label_text, TextFormatId::Semibold, cell.label,
                                          day_label_colour(palette, cell.day, view.today, colour), false));
            }
            map.push_region(cell.cell, HitKind::TaskArea, 1, area_payload_b(area));
            // On today the chip has already drawn the label, so the row passed on starts at the
            // chip's right edge and has no text. On other days it is the whole label box with its
            // text.
            const DayLabelRow label_row =
                cell.today_chip
                    ? DayLabelRow{{cell.today_chip->right, cell.label.top, cell.label.right, cell.label.bottom}, {}}
                    : DayLabelRow{cell.label, cell.label_text};
            TRY_DRAW(lay_out_task_area(
                canvas, rows,
                {area, cell.rows, layout.day_lines, &store.tasks_of_area(area), first_row(area), label_row}, map));
            draw_scroll_indicator(canvas, palette, area, cell.rows, map);
        }
        // These regions overlap the cells by 1 DIP on either side of the gap. For a column that
        // ends at 100 and a next one that starts at 106, the region runs from 99 to 107. The
        // two-row week has no column_lefts and so no such regions.
        for (const HitRegion& region : column_splitter_regions(layout)) map.push_region(region);
        if (layout.list_splitter) map.push_region(*layout.list_splitter, HitKind::ListSplitter);
        return draw_ok;
    }

    DrawStatus paint_drag_card() {
        if (!view.drag) return draw_ok;
        const Task* task = store.find_task(view.drag->task_id);
        // The dragged task may no longer be in the store; the paint then goes on without a card.
        if (!task) return draw_ok;
        return draw_drag_card(canvas, palette, task->text, view.drag->pointer, view.width, view.height);
    }

    void paint_background() {
        canvas.fill_rounded_rect({0, 0, view.width, view.height}, 14, 14,
                                 {palette.background, background_opacity(pinned_or_locked(), settings.opacity)});
    }

    // The header over the background, on a canvas that lets no text fail.
    void paint_frame() {
        (void)compute_panel_layout(canvas, settings, view, texts, layout);
        (void)place_undo_chip();
        // Neither the rows nor the day cells are painted here, so painter.rows may stay unset and
        // the map ends up with header regions only.
        paint_background();
        paint_view_toggles();
        (void)paint_list_header();
        (void)paint_header_buttons();
        if (layout.calendar_shown) (void)paint_calendar_header();
        (void)paint_undo_chip();
    }

    // Needs rows to be filled in first, as paint_panel does. On a failure the steps already done
    // stay on the canvas and in the map, and the later ones are skipped. The drag card comes last
    // so that it lies above everything else, the tooltip included.
    DrawStatus paint() {
        TRY_DRAW(compute_panel_layout(canvas, settings, view, texts, layout));
        TRY_DRAW(place_undo_chip());
        paint_background();
        paint_view_toggles();
        TRY_DRAW(paint_list());
        TRY_DRAW(paint_header_buttons());
        if (layout.calendar_shown) TRY_DRAW(paint_calendar_header());
        TRY_DRAW(paint_undo_chip());
        if (layout.calendar_shown) TRY_DRAW(paint_days());
        // Has to follow the list and the days: focus_rect finds rows, add rows and cells only once
        // they are in the map.
        if (view.focus_ring) draw_focus_ring(canvas, palette, map, store, *view.focus_ring);
        TRY_DRAW(draw_tooltip(canvas, palette, settings, view, texts, map, store));
        return paint_drag_card();
    }
};

#undef TRY_DRAW

// Passes every call on; a text that cannot be drawn is left out and one that
// cannot be measured counts as empty, so that the frame draws all it can.
class ForgivingCanvas final : public Canvas {
public:
    // Keeps only a reference, so the wrapped canvas must outlive this one.
    explicit ForgivingCanvas(Canvas& canvas) : canvas_(canvas) {}
    void fill_rounded_rect(RectF rect, float radius_x, float radius_y, Colour colour) override {
        canvas_.fill_rounded_rect(rect, radius_x, radius_y, colour);
    }
    void draw_rounded_rect(RectF rect, float radius_x, float radius_y, float stroke, Colour colour) override {
        canvas_.draw_rounded_rect(rect, radius_x, radius_y, stroke, colour);
    }
    void fill_rect(RectF rect, Colour colour) override { canvas_.fill_rect(rect, colour); }
    void fill_ellipse(PointF centre, float radius_x, float radius_y, Colour colour) override {
        canvas_.fill_ellipse(centre, radius_x, radius_y, colour);
    }
    void draw_ellipse(PointF centre, float radius_x, float radius_y, float stroke, Colour colour) override {
        canvas_.draw_ellipse(centre, radius_x, radius_y, stroke, colour);
    }
    DrawStatus draw_text(std::string_view text, TextFormatId format, RectF box, Colour colour, bool centred) override {
        (void)canvas_.draw_text(text, format, box, colour, centred);
        // Reporting success keeps TRY_DRAW from leaving the method, so the shapes and regions that
        // follow a failed text are still made.
        return draw_ok;
    }
    std::optional<float> measure_text(std::string_view text, TextFormatId format) override {
        // A width of 0 lets the layout finish on its minimum sizes: the calendar's "Today" chip
        // becomes 66 wide and the "Undo" chip 52.
        return canvas_.measure_text(text, format).value_or(0.0f);
    }
    std::unique_ptr<TextLayout> create_text_layout(std::string_view text, TextFormatId format, float max_width,
                                                   float max_height) override {
        // Not softened like the two text calls above: a null layout would reach the caller as it
        // is.
        return canvas_.create_text_layout(text, format, max_width, max_height);
    }
    void draw_text_layout(PointF origin, TextLayout& layout, Colour colour) override {
        canvas_.draw_text_layout(origin, layout, colour);
    }
    void draw_text_layout_clipped(PointF origin, TextLayout& layout, Colour colour, float clip_right) override {
        canvas_.draw_text_layout_clipped(origin, layout, colour, clip_right);
    }

private:
    Canvas& canvas_;
};

}  // namespace

// Marks the column that today falls in, provided today is among the shown days. With first 100,
// period 14 and today 109, today is 9 days in, and 9 % 7 is 2, so day 102 gets the accent. The day
// must therefore come from the first seven shown; later ones never match. The differences are
// taken in 64 bits so that distant days do not overflow.
WeekdayTone weekday_tone(DayNumber day, DayNumber first, std::int32_t period, DayNumber today) {
    const std::int64_t since_first = static_cast<std::int64_t>(today) - first;
    if (since_first >= 0 && since_first < period && since_first % 7 == static_cast<std::int64_t>(day) - first) {
        return WeekdayTone::Accent;
    }
    return is_weekend(day) ? WeekdayTone::Tertiary : WeekdayTone::Secondary;
}

Colour weekday_colour(const Palette& palette, WeekdayTone tone) {
    switch (tone) {
        case WeekdayTone::Accent:
            return palette.accent;
        case WeekdayTone::Tertiary:
            return palette.tertiary_text;
        case WeekdayTone::Secondary:
            return palette.secondary_text;
    }
    // Reached only by a value outside the enum.
    return palette.secondary_text;
}

// The day's own colour wins over the dimming of past days and weekends, so a coloured day keeps it
// at full opacity after it has passed.
Colour day_label_colour(const Palette& palette, DayNumber day, DayNumber today, TaskColour day_colour) {
    if (has_task_colour(day_colour)) return {task_colour_rgb(palette, day_colour), 1.0f};
    if (day < today || is_weekend(day)) return palette.tertiary_text;
    return palette.secondary_text;
}

namespace {

Painter make_painter(Canvas& canvas, const Settings& settings, const TaskStore& store, const PanelView& view,
                     PanelHitMap& out) {
    // Texts given by the view take precedence over the current ones. They are held by reference
    // and must last for the whole paint.
    const UiText& texts = view.texts ? *view.texts : current_ui_text();
    return Painter{canvas, settings,
                   store,  view,
                   texts,  paint_palette(settings.theme, settings.pinned || settings.locked, settings.opacity),
                   out,    {},
                   {},     {}};
}

}  // namespace

// Without keys a separate text is used, so no gap is left where they would stand. Otherwise the
// first "{k}" is replaced: "a {k} b" with "Ctrl+Q" gives "a Ctrl+Q b". A text without the marker
// is returned unchanged.
std::string empty_list_hint(const UiText& texts, std::string_view quick_add_keys) {
    if (quick_add_keys.empty()) return std::string(texts.text(TextId::EmptyListHintNoHotkey));
    std::string hint(texts.text(TextId::EmptyListHint));
    if (const std::size_t at = hint.find("{k}"); at != std::string::npos) hint.replace(at, 3, quick_add_keys);
    return hint;
}

void paint_panel_frame(Canvas& canvas, const Settings& settings, const TaskStore& store, const PanelView& view,
                       PanelHitMap& out) {
    // Drops the regions of an earlier paint, which may no longer match what is drawn.
    out = PanelHitMap{};
    ForgivingCanvas forgiving(canvas);
    Painter painter = make_painter(forgiving, settings, store, view, out);
    painter.paint_frame();
}

DrawStatus paint_panel(Canvas& canvas, const Settings& settings, const TaskStore& store, const PanelView& view,
                       PanelHitMap& out) {
    out = PanelHitMap{};
    Painter painter = make_painter(canvas, settings, store, view, out);
    const UiText& texts = painter.texts;
    // Points into the painter itself, so it is set only here, once the painter stands in its final
    // place. Copying or moving the painter afterwards would leave the pointer on the old palette.
    painter.rows.palette = &painter.palette;
    // A named local, so that the string outlives painter.paint() even if rows.texts holds just a
    // view of it.
    const std::string hint = empty_list_hint(texts, view.quick_add_keys);
    painter.rows.texts = {texts.text(TextId::AddTask), texts.text(TextId::MoreBelow), texts.text(TextId::ToTop), hint};
    // While a task is dragged no row counts as hovered (lay_out_task_area checks the drag).
    painter.rows.hovered_task = view.hovered_task;
    painter.rows.hovered_area = view.hovered_area;
    painter.rows.copied_task = view.copied_task;
    // Null when nothing is dragged; otherwise it points into the view, which the caller keeps
    // alive during the paint.
    painter.rows.drag = view.drag ? &*view.drag : nullptr;
    painter.rows.store = &store;
    return painter.paint();
}
