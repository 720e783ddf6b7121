#include "render/panel_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dates/date_caption.h"
#include "panel/panel_geometry.h"
#include "render/draw_failure.h"

namespace {

constexpr std::size_t text_tasks = 37;
constexpr std::size_t text_today = 38;

constexpr float control_top = 11;
constexpr float control_bottom = 37;
constexpr float margin = 12;

RectF control_box(float right, float width) { return {right - width, control_top, right, control_bottom}; }

// The header controls of the calendar, from the right edge leftwards. Sets
// the buttons, chips and caption box, and gives the x where the header
// buttons end.
DrawStatus lay_out_calendar_header(Canvas& canvas, const Settings& settings, const UiText& texts, PanelLayout& out,
                                   float& buttons_end, float& today_chip_width, bool& today_dropped) {
    const float w = out.width;
    const bool pinned_or_locked = settings.pin || settings.lock;
    float x = w - margin;
    if (settings.view != 1) {
        out.header_buttons.push_back({HitKind::MaximizeButton, control_box(x, 26), !pinned_or_locked});
        x -= 30;
    }
    // A list-only panel 232 DIP wide or narrower has no minimize button.
    if (!(settings.view == 1 && w - margin <= 220)) {
        out.header_buttons.push_back({HitKind::MinimizeButton, control_box(x, 26), !pinned_or_locked});
        x -= 30;
    }
    if (settings.view != 1) x -= 6;
    for (HitKind kind : {HitKind::LockButton, HitKind::PinButton, HitKind::SettingsButton}) {
        out.header_buttons.push_back({kind, control_box(x, 26), true});
        x -= 30;
    }
    buttons_end = x;
    if (!out.calendar_shown) return draw_ok;

    const std::optional<float> today_width = canvas.measure_text(texts.text(text_today), TextFormatId::Small);
    if (!today_width) return draw_layout_failed;
    today_chip_width = std::max(*today_width + 20, 66.0f);
    today_dropped =
        settings.view == 0 && (w - 384 - today_chip_width) - (static_cast<float>(settings.list) + 18) <= 150;

    x -= 8;
    out.nav_chips.push_back({HitKind::WeekForwardChip, 0, control_box(x, 26), "\u203A"});
    x -= 30;
    if (!today_dropped) {
        out.nav_chips.push_back(
            {HitKind::TodayChip, 0, control_box(x, today_chip_width), std::string(texts.text(text_today))});
        x -= today_chip_width + 4;
    }
    out.nav_chips.push_back({HitKind::WeekBackChip, 0, control_box(x, 26), "\u2039"});
    x -= 30;

    x -= 8;
    for (std::uint32_t days : {30u, 21u, 14u, 7u}) {
        out.period_chips.push_back({HitKind::PeriodChip, days, control_box(x, 30), std::to_string(days)});
        x -= 34;
    }
    const float caption_left = settings.view == 2 ? 78 : static_cast<float>(settings.list) + 16;
    out.caption = RectF{caption_left, 8, x - 4, 40};
    return draw_ok;
}

DrawStatus lay_out_list_header(Canvas& canvas, const Settings& settings, const PanelView& view, const UiText& texts,
                               PanelLayout& out, float buttons_end, float today_chip_width, bool today_dropped) {
    const float w = out.width;
    const auto list = static_cast<float>(settings.list);
    float t = list;
    if (settings.view == 1) {
        t = buttons_end;
    } else if (out.stacked) {
        t = std::min(list, today_dropped ? w - 380 : w - 384 - today_chip_width);
    }

    const std::optional<float> m1 = canvas.measure_text(texts.text(text_tasks), TextFormatId::Semibold);
    if (!m1) return draw_layout_failed;
    const std::optional<float> m2 = canvas.measure_text(weekday_name(view.today, texts), TextFormatId::Small);
    if (!m2) return draw_layout_failed;

    // The badge gives way to the title first, then the title gives way.
    const float a = t - 30;
    const float with_title = 75 + *m1 + 8;
    const float d = a >= with_title ? with_title : 75;
    if (a >= d) {
        TodayBadgePlace badge;
        badge.chip = {a, 14, a + 28, 34};
        float left = a;
        if (a - *m2 - 7 >= d) {
            left = a - *m2 - 7;
            badge.weekday = RectF{left, 14, a, 34};
        }
        badge.region = {left - 4, control_top, a + 28, control_bottom};
        out.today_badge = badge;
        t = left - 6;
    }
    if (*m1 <= t - 75) out.list_title = RectF{75, 8, t, 40};

    if (out.stacked) {
        const float height = std::max(60.0f, std::min(out.height - 298, static_cast<float>(settings.listh)));
        out.list_card = RectF{margin, header_height, w - margin, header_height + height};
    } else {
        const float right = out.calendar_shown ? list : w - margin;
        out.list_card = RectF{margin, header_height, right, out.height - margin};
    }
    out.list_rows = {out.list_card->left + 6, out.list_card->top + 6, out.list_card->right - 6,
                     out.list_card->bottom - 6};
    return draw_ok;
}

// Column weights from the settings; a file may carry any numbers, so negative
// weights count as nothing and an all-zero set shares equally.
std::array<double, 7> column_weights(const Settings& settings) {
    std::array<double, 7> weights{};
    double sum = 0;
    for (std::size_t c = 0; c < 7; ++c) {
        weights[c] = std::max<double>(settings.cols[c], 0);
        sum += weights[c];
    }
    if (sum <= 0) weights.fill(1);
    return weights;
}

DrawStatus lay_out_days(Canvas& canvas, const Settings& settings, const PanelView& view, const UiText& texts,
                        PanelLayout& out) {
    const float w = out.width;
    const float h = out.height;
    const float x0 = out.calendar_left;
    const float t0 = out.calendar_top;
    const float cw = (w - margin) - x0;
    const std::int32_t period = settings.period > 0 ? settings.period : 7;
    out.first_day = first_shown_day(view.today, texts.week_starts_sunday != 0, view.week_offset);

    out.two_row_week = out.portrait && settings.layout != 1 && period <= 7 && (h - margin) - t0 - 24 > cw / 7 * 1.7f;

    std::array<float, 7> lefts{};
    std::array<float, 7> widths{};
    if (!out.two_row_week) {
        const std::array<double, 7> weights = column_weights(settings);
        double sum = 0;
        for (double weight : weights) sum += weight;
        float left = x0;
        for (std::size_t c = 0; c < 7; ++c) {
            lefts[c] = left;
            widths[c] = static_cast<float>(weights[c] * static_cast<double>(cw - 36) / sum);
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
    return texts.text(12 + static_cast<std::size_t>(weekday_index(day)));
}

DrawStatus compute_panel_layout(Canvas& canvas, const Settings& settings, const PanelView& view, const UiText& texts,
                                PanelLayout& out) {
    out = PanelLayout{};
    out.width = view.width;
    out.height = view.height;
    out.list_shown = settings.view != 2;
    out.calendar_shown = settings.view != 1;
    out.stacked = is_stacked(settings, view.width, view.height);
    out.portrait = view.width < 1.15f * view.height;

    float buttons_end = 0, today_chip_width = 0;
    bool today_dropped = false;
    if (const DrawStatus status =
            lay_out_calendar_header(canvas, settings, texts, out, buttons_end, today_chip_width, today_dropped);
        status < 0) {
        return status;
    }
    if (out.list_shown) {
        if (const DrawStatus status =
                lay_out_list_header(canvas, settings, view, texts, out, buttons_end, today_chip_width, today_dropped);
            status < 0) {
            return status;
        }
    }

    const auto list = static_cast<float>(settings.list);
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
