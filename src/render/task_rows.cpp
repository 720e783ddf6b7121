#include "render/task_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/glyphs.h"
#include "render/shown_text.h"

namespace {

constexpr float min_row_height = 26;
constexpr float footer_height = 18;
constexpr float add_row_height = 26;
constexpr float button_step = 19;
// A row's buttons stand in fixed slots counted from its right end: delete in
// the rightmost on every row, the copy-prompt button (shown on each row with a
// prompt, hovered or not) in the next, and the prompt button after them where
// the area is wide. Nothing moves under the pointer as a row becomes hovered.
constexpr std::size_t delete_slot = 0;
constexpr std::size_t copy_slot = 1;
// The link mark of a task with linked copies stands before its text, which
// moves right by this much.
constexpr float link_room = 15;
// The room a row keeps clear of its text for the always-shown copy-prompt button.
constexpr float copy_room = 4 + button_step * (copy_slot + 1) - 6 + 2;
constexpr float wide_area = 130;   // from this width a hovered row shows both extra buttons
constexpr float label_gap = 6;     // between a day's label and the footer text beside it
constexpr float hint_height = 18;  // the empty list's hint under its "+ add"

// A row whose text could not be laid out has no layout and no height: it is
// left out of the area, which still shows the others. A text longer than the
// row's lines shows whole lines only: the lines before the last as they wrap
// (head), and the last one alone (tail), unwrapped, so that the format's
// trimming ends it with "…".
struct MeasuredRow {
    std::unique_ptr<TextLayout> layout;
    std::unique_ptr<TextLayout> tail;
    float tail_top = 0;  // below the origin
    float height = 0;
    bool cut = false;     // the row does not show the whole text
    bool linked = false;  // the task has linked copies
    // What a hovered row lays out again: the text given to the layout, the
    // layout's width, and for a text cut by its lines where its head and its
    // tail end and where its first line ends (bytes).
    std::string_view text;
    float width = 0;
    bool cut_by_lines = false;
    std::size_t first_end = 0, head_end = 0, tail_end = 0;
};

bool has_linked_copies(const RowPaint& paint, const Task& task) {
    return task.group != 0 && paint.store != nullptr && paint.store->group_places(task.group).copies >= 2;
}

Colour with_opacity(std::uint32_t rgb, float opacity) { return Colour{rgb, opacity}; }
Colour with_opacity(Colour colour, float opacity) { return Colour{colour.rgb, opacity}; }

// Where the button in a slot ends on the right.
float slot_right(float row_right, std::size_t slot) { return row_right - 4 - button_step * static_cast<float>(slot); }

// Lays out one task's text to at most max_lines lines and gives the row height.
DrawStatus measure_row(Canvas& canvas, const RowPaint& paint, const Task& task, const TaskAreaInput& input,
                       MeasuredRow& out) {
    const float area_width = input.rect.width();
    float width = area_width - 30;
    if (!task.prompt.empty()) width -= copy_room;  // the always-shown copy-prompt button
    out.linked = has_linked_copies(paint, task);
    if (out.linked) width -= link_room;
    // A narrow column leaves no room for the text, but never less than none.
    width = std::max(width, 0.0f);
    const std::string_view text = shown_text(task.text);
    std::unique_ptr<TextLayout> layout = canvas.create_text_layout(text, TextFormatId::Regular, width, 1000);
    if (!layout) return draw_layout_failed;
    const std::optional<TextMetrics> metrics = layout->metrics();
    if (!metrics) return draw_layout_failed;
    float height = metrics->height;
    out.cut = text.size() < task.text.size();
    const std::uint32_t lines = metrics->line_count;
    out.text = text;
    out.width = width;
    if (lines > input.max_lines && lines > 0) {
        out.cut = true;
        const std::optional<std::vector<std::size_t>> ends = layout->line_ends();
        if (!ends || ends->size() <= input.max_lines) return draw_layout_failed;
        out.cut_by_lines = true;
        out.first_end = ends->front();
        // The last line shown with the next one after it: more than its width,
        // so it always ends in the ellipsis, and no more to lay out.
        const std::size_t head_end = input.max_lines >= 2 ? (*ends)[input.max_lines - 2] : 0;
        const std::size_t tail_end = (*ends)[input.max_lines];
        if (!(head_end < tail_end && tail_end <= text.size())) return draw_layout_failed;
        std::unique_ptr<TextLayout> tail =
            canvas.create_text_layout(text.substr(head_end, tail_end - head_end), TextFormatId::Regular, width, 1000);
        if (!tail) return draw_layout_failed;
        if (const DrawStatus status = tail->set_no_wrap(); status < 0) return status;
        const std::optional<TextMetrics> tail_metrics = tail->metrics();
        if (!tail_metrics) return draw_layout_failed;
        if (head_end > 0) {
            layout = canvas.create_text_layout(text.substr(0, head_end), TextFormatId::Regular, width, 1000);
            if (!layout) return draw_layout_failed;
            const std::optional<TextMetrics> head_metrics = layout->metrics();
            if (!head_metrics) return draw_layout_failed;
            out.tail_top = head_metrics->height;
        } else {
            layout.reset();
        }
        out.tail = std::move(tail);
        out.head_end = head_end;
        out.tail_end = tail_end;
        height = out.tail_top + tail_metrics->height;
    }
    if (task.done) {
        for (TextLayout* part : {layout.get(), out.tail.get()}) {
            if (part == nullptr) continue;
            if (const DrawStatus status = part->set_strikethrough(true); status < 0) return status;
        }
    }
    out.layout = std::move(layout);
    out.height = std::max(height + 8, min_row_height);
    return draw_ok;
}

// One laid-out part of a row's text and how far below the text's top it stands.
struct TextPart {
    TextLayout* layout;
    float top;
};

// A hovered row's text laid out again so that its first line, the one beside
// the buttons, ends in "…" before them (first_width wide) while the lines
// below keep their breaks. Nothing when a layout fails: the row is then drawn
// as measured, cut at the buttons.
struct HoveredText {
    std::vector<std::unique_ptr<TextLayout>> owned;
    std::vector<TextPart> parts;
    bool first_trimmed = false;  // the first line loses its end to the buttons
};

std::optional<HoveredText> lay_out_hovered_text(Canvas& canvas, MeasuredRow& row, float first_width, bool done) {
    HoveredText out;
    const auto make = [&](std::string_view text, float width, bool no_wrap) -> TextLayout* {
        std::unique_ptr<TextLayout> layout = canvas.create_text_layout(text, TextFormatId::Regular, width, 1000);
        if (!layout) return nullptr;
        if (no_wrap && layout->set_no_wrap() < 0) return nullptr;
        if (done && layout->set_strikethrough(true) < 0) return nullptr;
        out.owned.push_back(std::move(layout));
        return out.owned.back().get();
    };
    std::size_t first_end = row.first_end;
    if (!row.cut_by_lines) {
        if (!row.layout) return std::nullopt;
        const std::optional<std::vector<std::size_t>> ends = row.layout->line_ends();
        if (!ends || ends->empty()) return std::nullopt;
        first_end = ends->front();
    } else if (!row.layout) {
        first_end = row.tail_end;  // one line shown: the first is the tail
    }
    const std::string_view first_text = row.text.substr(0, first_end);
    TextLayout* first = make(first_text, std::max(first_width, 0.0f), true);
    if (first == nullptr) return std::nullopt;
    const std::optional<float> natural = canvas.measure_text(first_text, TextFormatId::Regular);
    out.first_trimmed = natural && *natural > first_width;
    const std::optional<TextMetrics> first_metrics = first->metrics();
    if (!first_metrics) return std::nullopt;
    out.parts.push_back({first, 0});
    const float below = first_metrics->height;
    if (!row.cut_by_lines) {
        if (first_end < row.text.size()) {
            TextLayout* rest = make(row.text.substr(first_end), row.width, false);
            if (rest == nullptr) return std::nullopt;
            out.parts.push_back({rest, below});
        }
    } else if (row.layout) {
        if (row.head_end > first_end) {
            TextLayout* middle = make(row.text.substr(first_end, row.head_end - first_end), row.width, false);
            if (middle == nullptr) return std::nullopt;
            out.parts.push_back({middle, below});
        }
        out.parts.push_back({row.tail.get(), row.tail_top});
    }
    return out;
}

struct RowButton {
    HitKind kind;
    const char* glyph;
    Colour colour;
    bool plate;
    std::size_t slot;
};

DrawStatus draw_row(Canvas& canvas, const RowPaint& paint, const TaskAreaInput& input, PanelHitMap& map,
                    const Task& task, std::uint64_t index, float y, MeasuredRow& row) {
    const Palette& palette = *paint.palette;
    const float s = input.rect.left;
    const float r = input.rect.right;
    const float h = row.height;
    const RectF box{s, y, r, y + h};
    const auto id = static_cast<std::uint32_t>(task.id);
    const bool hovered = !paint.drag && paint.hovered_task == task.id;
    const bool coloured = has_task_colour(task.colour);
    const std::uint32_t task_rgb = task_colour_rgb(palette, task.colour);

    map.push_row_slot(RowSlot{input.area, index, box});

    if (coloured) {
        canvas.fill_rounded_rect({s, y + 1, r, y + h - 1}, 6, 6, with_opacity(task_rgb, task.done ? 0.07f : 0.17f));
    }
    if (hovered) canvas.fill_rounded_rect(box, 6, 6, palette.hover);

    const PointF centre{s + 12, y + 13};
    if (task.done) {
        canvas.fill_ellipse(centre, 4, 4, with_opacity(coloured ? task_rgb : palette.accent.rgb, 0.8f));
    } else if (coloured) {
        canvas.draw_ellipse(centre, 4, 4, 1.7f, with_opacity(task_rgb, 1.0f));
    } else {
        canvas.draw_ellipse(centre, 4, 4, 1.3f, palette.secondary_text);
    }

    const RowButton copy_button{
        HitKind::RowCopyPromptButton, paint.copied_task == task.id ? glyph::check_mark : glyph::copy_prompt,
        paint.copied_task == task.id ? palette.accent : palette.secondary_text, hovered, copy_slot};
    const bool wide = r - s >= wide_area;
    const bool has_prompt = !task.prompt.empty();

    RowButton buttons[3];
    std::size_t count = 0;
    if (hovered) buttons[count++] = {HitKind::RowDeleteButton, glyph::remove, palette.error, true, delete_slot};
    if (has_prompt) buttons[count++] = copy_button;
    if (hovered && wide) {
        buttons[count++] = {HitKind::RowPromptButton, glyph::prompt, palette.secondary_text, true,
                            has_prompt ? copy_slot + 1 : copy_slot};
    }

    Colour text_colour = task.done ? palette.tertiary_text : palette.primary_text;
    if (paint.drag && paint.drag->task_id == task.id && paint.drag->faded) text_colour.opacity = 0.3f;
    const float text_left = s + 24 + (row.linked ? link_room : 0);
    const PointF text_origin{text_left, y + 4};
    // The hovered row's first line ends in "…" where the plate of its
    // leftmost button begins; the clip keeps any overhang off the plate.
    std::vector<TextPart> parts{{row.layout.get(), 0}, {row.tail.get(), row.tail_top}};
    std::optional<HoveredText> hovered_text;
    float clip = std::numeric_limits<float>::infinity();
    if (hovered && count > 0) {
        std::size_t leftmost = 0;
        for (std::size_t i = 0; i < count; ++i) leftmost = std::max(leftmost, buttons[i].slot);
        clip = slot_right(r, leftmost) - 19;
        hovered_text = lay_out_hovered_text(canvas, row, clip - 2 - text_left, task.done);
        if (hovered_text) {
            parts = hovered_text->parts;
            // A text its buttons cut short offers its tooltip as one its lines cut does.
            row.cut = row.cut || hovered_text->first_trimmed;
        }
    }
    for (const TextPart& part : parts) {
        if (part.layout == nullptr) continue;
        const PointF origin{text_origin.x, text_origin.y + part.top};
        // Only the first line stands beside the buttons.
        if (std::isfinite(clip) && (part.top == 0 || !hovered_text)) {
            canvas.draw_text_layout_clipped(origin, *part.layout, text_colour, clip);
        } else {
            canvas.draw_text_layout(origin, *part.layout, text_colour);
        }
    }

    map.push_region({text_left - 2, y, r, y + h}, HitKind::RowText, id);
    map.push_region({s, y, s + 22, y + h}, HitKind::RowDoneToggle, id);
    if (row.linked) {
        const RectF mark{s + 22, y + 4, s + 22 + link_room, y + 21};
        if (const DrawStatus status =
                canvas.draw_text(glyph::link, TextFormatId::IconSmall, mark, palette.secondary_text, true);
            status < 0) {
            return status;
        }
        map.push_region({s + 22, y, s + 22 + link_room, y + h}, HitKind::RowLinkMark, id);
    }
    if (row.cut) map.mark_text_cut(id);

    for (std::size_t i = 0; i < count; ++i) {
        const RowButton& button = buttons[i];
        const float x = slot_right(r, button.slot);
        const RectF button_box{x - 17, y + 4, x, y + 21};
        if (button.plate) canvas.fill_rounded_rect({x - 19, y + 4, x, y + 21}, 5, 5, {palette.menu_background, 1.0f});
        if (const DrawStatus status =
                canvas.draw_text(button.glyph, TextFormatId::IconSmall, button_box, button.colour, true);
            status < 0) {
            return status;
        }
        map.push_region(button_box, button.kind, id);
    }
    return draw_ok;
}

// The footer's text in a day's label row, right-aligned after the label; the
// count alone ("+2", or "↑" to go back to the top) where the whole text does
// not fit, and nothing where not even that does. Fails only when drawing fails.
DrawStatus draw_label_row_footer(Canvas& canvas, const RowPaint& paint, const DayLabelRow& row, bool all_shown,
                                 std::uint64_t hidden, std::uint32_t day, std::uint64_t target, PanelHitMap& map) {
    // What cannot be measured is left out, like a row that cannot be laid out.
    float left = row.box.left;
    if (!row.label.empty()) {
        const std::optional<float> label = canvas.measure_text(row.label, TextFormatId::Semibold);
        if (!label) return draw_ok;
        left += *label;
    }
    left += label_gap;
    const std::string texts[] = {
        all_shown ? std::string(paint.texts.to_top) : footer_more_text(paint.texts.more, hidden),
        all_shown ? std::string("\u2191") : footer_more_text("+{n}", hidden),
    };
    for (const std::string& text : texts) {
        const std::optional<float> width = canvas.measure_text(text, TextFormatId::Small);
        if (!width) return draw_ok;
        // A DIP more than the measure, so that rounding does not trim it.
        const RectF box{row.box.right - *width - 1, row.box.top, row.box.right, row.box.bottom};
        if (box.left < left) continue;
        if (const DrawStatus status =
                canvas.draw_text(text, TextFormatId::Small, box, with_opacity(paint.palette->accent, 0.9f), false);
            status < 0) {
            return status;
        }
        map.push_region(box, HitKind::DayFooter, day, target);
        break;
    }
    return draw_ok;
}

}  // namespace

std::string footer_more_text(std::string_view pattern, std::uint64_t hidden) {
    std::string text(pattern);
    const std::string count = std::to_string(hidden);
    for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + count.size())) {
        text.replace(at, 3, count);
    }
    return text;
}

DrawStatus lay_out_task_area(Canvas& canvas, const RowPaint& paint, const TaskAreaInput& input, PanelHitMap& map,
                             RowMeasuring measuring) {
    static const TaskList no_tasks;
    const TaskList& tasks = input.tasks ? *input.tasks : no_tasks;
    const Palette& palette = *paint.palette;
    const bool is_list = input.area.is_undated();
    const float s = input.rect.left;
    const float t = input.rect.top;
    const float r = input.rect.right;
    const float b = input.rect.bottom;

    const std::size_t n_rows = tasks.size();
    const std::size_t m =
        n_rows == 0 ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(input.first_row, n_rows - 1));

    // Rows are measured in order from `base` (0, or the first shown row when the
    // footer is already certain); rows[i - base] is row i.
    const bool footer_certain = m > 0;
    const std::size_t base = footer_certain && measuring == RowMeasuring::AsNeeded ? m : 0;
    std::vector<MeasuredRow> rows;
    auto measure = [&](std::size_t i) {
        while (base + rows.size() <= i) {
            MeasuredRow row;
            if (measure_row(canvas, paint, tasks[base + rows.size()], input, row) < 0) row = MeasuredRow{};
            rows.push_back(std::move(row));
        }
    };
    auto row_at = [&](std::size_t i) -> MeasuredRow& { return rows[i - base]; };

    float y_limit = is_list ? b - add_row_height : b;  // the list always keeps room for "+ add"
    bool footer = footer_certain;
    if (measuring == RowMeasuring::Every) {
        float sum = 0;
        for (std::size_t i = 0; i < n_rows; ++i) {
            measure(i);
            sum += row_at(i).height;
        }
        footer = footer || t + sum > y_limit;
    } else if (!footer) {
        // The running sum only grows, so once it passes the limit the footer is
        // certain and the rest of the heights change nothing.
        float sum = 0;
        for (std::size_t i = 0; i < n_rows && !footer; ++i) {
            measure(i);
            sum += row_at(i).height;
            footer = t + sum > y_limit;
        }
    }
    // An area without tasks has nothing to scroll: an area too low to hold
    // even its add row must not offer "↑ to top".
    if (n_rows == 0) footer = false;
    if (footer) y_limit -= footer_height;

    float y = t;
    std::size_t e = m;
    auto fit_rows = [&] {
        y = t;
        for (e = m; e < n_rows; ++e) {
            measure(e);
            if (!(y + row_at(e).height <= y_limit + 0.5f)) break;
            y += row_at(e).height;
        }
    };
    fit_rows();
    // A day whose footer would take the room of the one row that fits shows
    // that row, and the footer's text moves into the label row.
    bool footer_in_label_row = false;
    if (footer && e == m && !is_list && input.label_row && t + row_at(m).height <= b + 0.5f) {
        footer_in_label_row = true;
        y_limit = b;
        fit_rows();
    }

    float row_y = t;
    for (std::size_t i = m; i < e; ++i) {
        if (!row_at(i).layout && !row_at(i).tail) continue;
        if (const DrawStatus status = draw_row(canvas, paint, input, map, tasks[i], i, row_y, row_at(i)); status < 0) {
            return status;
        }
        row_y += row_at(i).height;
    }
    rows.clear();  // the layouts are done with

    if (footer_in_label_row) {
        const bool all_shown = e == n_rows;
        const std::uint64_t target = all_shown ? 0 : std::max<std::uint64_t>(m + 1, e);
        if (const DrawStatus status = draw_label_row_footer(canvas, paint, *input.label_row, all_shown, n_rows - e,
                                                            static_cast<std::uint32_t>(input.area.day()), target, map);
            status < 0) {
            return status;
        }
        map.push_area_scroll(AreaScroll{input.area, m, n_rows});
    } else if (footer) {
        const bool all_shown = e == n_rows;
        const std::string text =
            all_shown ? std::string(paint.texts.to_top) : footer_more_text(paint.texts.more, n_rows - e);
        const std::uint64_t target = all_shown ? 0 : std::max<std::uint64_t>(m + 1, e);
        // Under the rows' text where it fits; in a narrow column it moves left
        // rather than lose its words ("38 more ↓", not "38 …").
        float left = s + 24;
        const std::optional<float> width = canvas.measure_text(text, TextFormatId::Small);
        if (width && left + *width + 1 > r) left = std::max(s + 2, r - *width - 1);
        if (const DrawStatus status =
                canvas.draw_text(text, TextFormatId::Small, {left, y_limit, r, y_limit + footer_height},
                                 with_opacity(palette.accent, 0.9f), false);
            status < 0) {
            return status;
        }
        if (is_list) {
            map.push_region({s, y_limit, r, y_limit + footer_height}, HitKind::ListFooter, 0, target);
        } else {
            map.push_region({s, y_limit, r, y_limit + footer_height}, HitKind::DayFooter,
                            static_cast<std::uint32_t>(input.area.day()), target);
        }
        map.push_area_scroll(AreaScroll{input.area, m, n_rows});
        y = y_limit + footer_height;
    }

    const bool area_hovered = paint.hovered_area == input.area;
    if (is_list || y + add_row_height <= b) {
        const RectF add_box{s, y, r, y + add_row_height};
        map.set_add_row_rect(input.area, add_box);
        if (is_list || area_hovered) {
            if (const DrawStatus status =
                    canvas.draw_text(paint.texts.add, TextFormatId::Regular, {s + 6, y, r, y + add_row_height},
                                     palette.tertiary_text, false);
                status < 0) {
                return status;
            }
            map.push_region(add_box, HitKind::AddRow, area_payload_a(input.area), area_payload_b(input.area));
        }
        if (is_list && n_rows == 0 && !paint.texts.empty_list_hint.empty() && y + add_row_height + hint_height <= b) {
            const RectF hint{s + 6, y + add_row_height, r, y + add_row_height + hint_height};
            if (const DrawStatus status = canvas.draw_text(paint.texts.empty_list_hint, TextFormatId::Small, hint,
                                                           palette.tertiary_text, false);
                status < 0) {
                return status;
            }
        }
    } else {
        // No room under the rows: "+" sits in a corner chip over the last row.
        const float z = std::max(t, b - add_row_height);
        map.set_add_row_rect(input.area, {s, z, r, z + add_row_height});
        if (area_hovered) {
            const RectF chip{r - 24, z + 1, r, z + 23};
            canvas.fill_rounded_rect(chip, 6, 6, palette.hover);
            if (const DrawStatus status =
                    canvas.draw_text("+", TextFormatId::Semibold, chip, palette.primary_text, true);
                status < 0) {
                return status;
            }
            map.push_region(chip, HitKind::AddRow, area_payload_a(input.area), area_payload_b(input.area));
        }
    }

    if (paint.drag && paint.drag->drop_area == input.area) {
        const float yi = paint.drag->insertion_y;
        canvas.fill_rounded_rect({s + 4, yi - 1.25f, r - 4, yi + 1.25f}, 1.25f, 1.25f, palette.accent);
    }
    return draw_ok;
}
