#include "render/panel_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dates/date_caption.h"
#include "render/draw_failure.h"
#include "render/layout_rules.h"

namespace {

constexpr float control_top = 11;
constexpr float control_bottom = 37;
constexpr float margin = 12;

RectF control_box(float right, float width) { return {right - width, control_top, right, control_bottom}; }

// The header controls of the calendar, from the right edge leftwards. Sets
// the buttons, chips and caption box, and gives the x where the header
// buttons end.
// list_edge: where the list's part of the header ends at the most (the list
// width beside the calendar; in the stacked layout, what its title and badge need).
DrawStatus lay_out_calendar_header(Canvas& canvas, const Settings& settings, const UiText& texts, float list_edge,
                                   PanelLayout& out, float& buttons_end, float& today_chip_width, bool& today_dropped) {
    const float w = out.width;
    const bool pinned_or_locked = settings.pinned || settings.locked;
    float x = w - margin;
    if (settings.view != ViewMode::ListOnly) {
        out.header_buttons.push_back({HitKind::MaximizeButton, control_box(x, 26), !pinned_or_locked});
        x -= 30;
    }
    // A list-only panel 232 DIP wide or narrower has no minimize button.
    if (!(settings.view == ViewMode::ListOnly && w - margin <= 220)) {
        out.header_buttons.push_back({HitKind::MinimizeButton, control_box(x, 26), !pinned_or_locked});
        x -= 30;
    }
    if (settings.view != ViewMode::ListOnly) x -= 6;
    for (HitKind kind : {HitKind::LockButton, HitKind::PinButton, HitKind::SettingsButton}) {
        out.header_buttons.push_back({kind, control_box(x, 26), true});
        x -= 30;
    }
    buttons_end = x;
    if (!out.calendar_shown) return draw_ok;

    const std::optional<float> today_width = canvas.measure_text(texts.text(TextId::Today), TextFormatId::Small);
    if (!today_width) return draw_layout_failed;
    today_chip_width = std::max(*today_width + 20, 66.0f);
    today_dropped = settings.view == ViewMode::Both && (w - 384 - today_chip_width) - (list_edge + 18) <= 150;

    x -= 8;
    out.nav_chips.push_back({HitKind::WeekForwardChip, 0, control_box(x, 26), "\u203A"});
    x -= 30;
    if (!today_dropped) {
        out.nav_chips.push_back(
            {HitKind::TodayChip, 0, control_box(x, today_chip_width), std::string(texts.text(TextId::Today))});
        x -= today_chip_width + 4;
    }
    out.nav_chips.push_back({HitKind::WeekBackChip, 0, control_box(x, 26), "\u2039"});
    x -= 30;

    x -= 8;
    for (std::uint32_t days : {30u, 21u, 14u, 7u}) {
        out.period_chips.push_back({HitKind::PeriodChip, days, control_box(x, 30), std::to_string(days)});
        x -= 34;
    }
    const float caption_left = settings.view == ViewMode::CalendarOnly ? 78 : list_edge + 16;
    out.caption = RectF{caption_left, 8, x - 4, 40};
    return draw_ok;
}

// The widths of the list title and of today's short weekday name.
struct ListHeaderTexts {
    float title = 0;    // m1
    float weekday = 0;  // m2
    // Where title and badge end when both are shown in full.
    float natural_end() const { return 75 + title + 8 + weekday + 7 + 30; }
};

DrawStatus measure_list_header(Canvas& canvas, const PanelView& view, const UiText& texts, ListHeaderTexts& out) {
    const std::optional<float> m1 = canvas.measure_text(texts.text(TextId::Tasks), TextFormatId::Semibold);
    if (!m1) return draw_layout_failed;
    const std::optional<float> m2 = canvas.measure_text(weekday_name(view.today, texts), TextFormatId::Small);
    if (!m2) return draw_layout_failed;
    out = {*m1, *m2};
    return draw_ok;
}

void lay_out_list_header(const Settings& settings, const ListHeaderTexts& measured, float list_edge, PanelLayout& out,
                         float buttons_end, float today_chip_width, bool today_dropped) {
    const float w = out.width;
    const float list = out.list_width;
    float t = list;
    if (settings.view == ViewMode::ListOnly) {
        t = buttons_end;
    } else if (out.stacked) {
        t = std::min(list_edge, today_dropped ? w - 380 : w - 384 - today_chip_width);
    }
    const float m1 = measured.title;
    const float m2 = measured.weekday;

    // The badge gives way to the title first, then the title gives way.
    const float a = t - 30;
    const float with_title = 75 + m1 + 8;
    const float d = a >= with_title ? with_title : 75;
    if (a >= d) {
        TodayBadgePlace badge;
        badge.chip = {a, 14, a + 28, 34};
        float left = a;
        if (a - m2 - 7 >= d) {
            left = a - m2 - 7;
            badge.weekday = RectF{left, 14, a, 34};
        }
        badge.region = {left - 4, control_top, a + 28, control_bottom};
        out.today_badge = badge;
        t = left - 6;
    }
    if (m1 <= t - 75) out.list_title = RectF{75, 8, t, 40};

    if (out.stacked) {
        const float height = std::max(60.0f, std::min(out.height - 298, static_cast<float>(settings.list_height)));
        out.list_card = RectF{margin, header_height, w - margin, header_height + height};
    } else {
        const float right = out.calendar_shown ? list : w - margin;
        out.list_card = RectF{margin, header_height, right, out.height - margin};
    }
    out.list_rows = {out.list_card->left + 6, out.list_card->top + 6, out.list_card->right - 6,
                     out.list_card->bottom - 6};
}

// Column weights from the settings; a file may carry any numbers, so negative
// weights count as nothing and an all-zero set shares equally.
std::array<double, 7> column_weights(const Settings& settings) {
    std::array<double, 7> weights{};
    double sum = 0;
    for (std::size_t c = 0; c < 7; ++c) {
        weights[c] = std::max<double>(settings.column_weights[c], 0);
        sum += weights[c];
    }
    if (sum <= 0) weights.fill(1);
    return weights;
}

// The seven column widths: the room shared by weight, but no column below
// min_column_width while the room allows it (weights stored on a wider panel,
// or read from a file, may ask for less). Less room than that is shared
// equally, and no room gives empty columns rather than negative ones.
std::array<float, 7> column_widths(const std::array<double, 7>& weights, float room) {
    std::array<float, 7> widths{};
    if (!(room > 0)) return widths;  // also a size that is not a number
    if (room < 7 * min_column_width) {
        widths.fill(room / 7);
        return widths;
    }
    // Columns that would fall short are raised to the minimum, one round at a
    // time, and the rest of the room is shared by weight among the others.
    std::array<bool, 7> raised{};
    for (int round = 0; round < 7; ++round) {
        double rest = room;
        double weight_sum = 0;
        for (std::size_t c = 0; c < 7; ++c) {
            if (raised[c]) {
                rest -= min_column_width;
            } else {
                weight_sum += weights[c];
            }
        }
        bool changed = false;
        for (std::size_t c = 0; c < 7; ++c) {
            if (raised[c]) {
                widths[c] = min_column_width;
                continue;
            }
            widths[c] = weight_sum > 0 ? static_cast<float>(weights[c] * rest / weight_sum) : 0.0f;
            if (widths[c] < min_column_width) {
                raised[c] = true;
                changed = true;
            }
        }
        if (!changed) break;
    }
    return widths;
}

DrawStatus lay_out_days(Canvas& canvas, const Settings& settings, const PanelView& view, const UiText& texts,
                        PanelLayout& out) {
    const float w = out.width;
    const float h = out.height;
    const float x0 = out.calendar_left;
    const float t0 = out.calendar_top;
    const float cw = (w - margin) - x0;
    const std::int32_t period = settings.period_days > 0 ? settings.period_days : 7;
    out.first_day = first_shown_day(view.today, texts.week_starts_sunday != 0, view.week_offset);

    out.two_row_week =
        out.portrait && settings.layout != ListLayout::Left && period <= 7 && (h - margin) - t0 - 24 > cw / 7 * 1.7f;

    std::array<float, 7> lefts{};
    std::array<float, 7> widths{};
    if (!out.two_row_week) {
        widths = column_widths(column_weights(settings), cw - 36);
        float left = x0;
        for (std::size_t c = 0; c < 7; ++c) {
            lefts[c] = left;
            left += widths[c] + 6;
        }
        out.column_lefts.assign(lefts.begin(), lefts.end());
        for (std::size_t c = 0; c < 7; ++c) {
            const DayNumber day = out.first_day + static_cast<DayNumber>(c);
            out.weekday_row.push_back({day, c, {lefts[c] + 10, t0, lefts[c] + widths[c], t0 + 20}});
        }
    }

    const int rows = out.two_row_week ? 2 : (period + 6) / 7;
    const float cells_top = out.two_row_week ? t0 : t0 + 24;
    const float cell_height = ((h - margin) - cells_top + 6) / static_cast<float>(rows) - 6;
    // Clamped before the cast, with a degenerate size (not a number) giving one line.
    const float lines = (cell_height - 36) / 52;
    out.day_lines = lines >= 4 ? 4u : lines >= 1 ? static_cast<std::uint32_t>(lines) : 1u;

    for (std::int32_t k = 0; k < period; ++k) {
        const DayNumber day = out.first_day + k;
        float left = 0, width = 0;
        int row = 0;
        if (out.two_row_week) {
            if (k < 4) {
                left = x0 + static_cast<float>(k) * (cw + 6) / 4;
                width = (cw + 6) / 4 - 6;
            } else {
                left = x0 + static_cast<float>(k - 4) * (cw + 6) / 3;
                width = (cw + 6) / 3 - 6;
                row = 1;
            }
        } else {
            left = lefts[static_cast<std::size_t>(k % 7)];
            width = widths[static_cast<std::size_t>(k % 7)];
            row = k / 7;
        }
        const float top = cells_top + static_cast<float>(row) * (cell_height + 6);
        DayCellPlace cell;
        cell.day = day;
        cell.index = static_cast<std::size_t>(k);
        cell.cell = {left, top, left + width, top + cell_height};
        cell.rows = {left + 4, top + 30, left + width - 4, top + cell_height - 4};
        const float right = left + width;
        if (out.two_row_week) {
            const std::optional<float> name = canvas.measure_text(weekday_name(day, texts), TextFormatId::Small);
            if (!name) return draw_layout_failed;
            cell.weekday = RectF{std::max(left + 38, right - *name - 10), top + 6, right, top + 26};
        }
        const CivilDate date = civil_from_days(day);
        cell.label_text = date.day == 1 ? day_caption(day, texts) : std::to_string(date.day);
        cell.label = {left + 10, top + 6, right - 4, top + 26};
        if (day == view.today) {
            float chip = 28;
            if (date.day == 1) {
                const std::optional<float> label = canvas.measure_text(cell.label_text, TextFormatId::Semibold);
                if (!label) return draw_layout_failed;
                chip = std::max(*label + 12, 48.0f);
            }
            cell.today_chip = RectF{left + 6, top + 6, left + 6 + chip, top + 26};
        }
        out.cells.push_back(std::move(cell));
    }
    return draw_ok;
}

}  // namespace

std::string_view weekday_name(DayNumber day, const UiText& texts) {
    return texts.text(weekday_short(static_cast<unsigned>(weekday_index(day))));
}

DrawStatus compute_panel_layout(Canvas& canvas, const Settings& settings, const PanelView& view, const UiText& texts,
                                PanelLayout& out) {
    out = PanelLayout{};
    out.width = view.width;
    out.height = view.height;
    out.list_shown = settings.view != ViewMode::CalendarOnly;
    out.calendar_shown = settings.view != ViewMode::ListOnly;
    out.stacked = is_stacked(settings, view.width, view.height);
    out.portrait = view.width < 1.15f * view.height;
    out.list_width = laid_list_width(settings, view.width);

    ListHeaderTexts list_texts;
    if (out.list_shown) {
        if (const DrawStatus status = measure_list_header(canvas, view, texts, list_texts); status < 0) return status;
    }
    // Stacked, the list lies below the whole header: its part of the header is
    // only as wide as its title and badge need, not the list's width.
    const float list_edge = out.stacked ? list_texts.natural_end() : out.list_width;
    float buttons_end = 0, today_chip_width = 0;
    bool today_dropped = false;
    if (const DrawStatus status = lay_out_calendar_header(canvas, settings, texts, list_edge, out, buttons_end,
                                                          today_chip_width, today_dropped);
        status < 0) {
        return status;
    }
    if (out.list_shown) {
        lay_out_list_header(settings, list_texts, list_edge, out, buttons_end, today_chip_width, today_dropped);
    }

    const float list = out.list_width;
    if (!out.list_shown) {
        out.calendar_left = margin;
        out.calendar_top = header_height;
    } else if (out.stacked) {
        out.calendar_left = margin;
        out.calendar_top = out.list_card->bottom + 8;
    } else {
        out.calendar_left = list + 8;
        out.calendar_top = header_height;
    }

    if (out.calendar_shown) {
        if (const DrawStatus status = lay_out_days(canvas, settings, view, texts, out); status < 0) return status;
    }

    if (out.list_shown && out.calendar_shown) {
        const float bottom = out.list_card->bottom;
        out.list_splitter = out.stacked ? RectF{margin, bottom - 2, out.width - margin, bottom + 9}
                                        : RectF{list - 1, header_height, list + 9, out.height - margin};
    }
    return draw_ok;
}

std::vector<HitRegion> column_splitter_regions(const PanelLayout& layout) {
    std::vector<HitRegion> regions;
    for (std::size_t i = 0; i + 1 < layout.column_lefts.size(); ++i) {
        const float x = layout.column_lefts[i + 1];
        regions.push_back({{x - 7, layout.calendar_top, x + 1, layout.height - margin}, HitKind::ColumnSplitter, 0, i});
    }
    return regions;
}
