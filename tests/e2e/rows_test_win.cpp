// The rows and the days as a user reads them: every day column readable at
// the smallest panel, whole lines and "…" at 150 %, a cut text's tooltip after
// the hover time, delete in one place on every row, linked copies marked, and
// the empty list's hint.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "render/palettes.h"
#include "render/panel_layout.h"
#include "render/panel_paint.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

const AreaKey list = AreaKey::undated();

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// The English calendar starts its weeks on Sunday.
DayNumber first_shown(DayNumber today) { return first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0); }

// What the program paints for these settings, tasks and size (in English,
// today) with the real fonts: the geometry and the hit map.
class Measured {
public:
    Measured(const Settings& settings, float width, float height, float scale) : settings_(settings) {
        view_.width = width;
        view_.height = height;
        view_.scale = scale;
        view_.today = local_today();
        view_.texts = &english_;
        DrawingResourcesResult made = create_drawing_resources(english_);
        resources_ = std::move(made.resources);
        if (!resources_) {
            ADD_FAILURE() << "no drawing resources: " << std::hex << made.error;
            return;
        }
        paint_ =
            begin_paint(*resources_, slot_, static_cast<int>(width * scale), static_cast<int>(height * scale), scale);
        if (!paint_) ADD_FAILURE() << "no paint to measure with";
    }
    PanelLayout layout() {
        PanelLayout layout;
        if (paint_) {
            EXPECT_EQ(compute_panel_layout(*paint_, settings_, view_, english_, layout), draw_ok);
        }
        return layout;
    }
    PanelHitMap hit_map(const TaskStore& store) {
        PanelHitMap map;
        if (paint_) {
            EXPECT_EQ(paint_panel(*paint_, settings_, store, view_, map), draw_ok);
        }
        return map;
    }

private:
    const Settings& settings_;
    const UiText& english_ = ui_text_record(0);
    PanelView view_;
    std::unique_ptr<DrawingResources> resources_;
    RenderTargetSlot slot_;
    std::unique_ptr<Paint> paint_;
};

class Rows : public PanelTest {
protected:
    void TearDown() override {
        if (scale != 1.0f) set_log_pixels(96);
    }
    // At 144 DPI, which the program reads as it starts.
    void at_150_percent() {
        set_log_pixels(144);
        scale = 1.5f;
    }
    std::int32_t add(AreaKey area, const std::string& text, std::int32_t group = 0, const char* prompt = "") {
        const std::int32_t id = *store.add_task(area, end_of_list, text, false, group);
        if (*prompt != 0) store.set_task_prompt(id, prompt);
        return id;
    }
    RECT window_rect() const {
        RECT r{};
        GetWindowRect(panel, &r);
        return r;
    }
    ScreenShot shoot() const { return ScreenShot::capture(window_rect()); }
    // A box in DIP as the shot's pixels.
    RECT pixels(RectF box) const {
        return {static_cast<LONG>(box.left * scale), static_cast<LONG>(box.top * scale),
                static_cast<LONG>(box.right * scale), static_cast<LONG>(box.bottom * scale)};
    }
    // Shoots until the check holds, 5 s at most; the last shot either way.
    ScreenShot shoot_until(const std::function<bool(const ScreenShot&)>& check) const {
        ScreenShot shot = shoot();
        for (int i = 0; i < 50 && !check(shot); ++i) {
            pause(100ms);
            shot = shoot();
        }
        return shot;
    }
    const Palette& palette() const { return theme_palette(settings.theme); }
    static const HitRegion* region_of(const PanelHitMap& map, HitKind kind, std::int32_t id) {
        for (const HitRegion& region : map.regions()) {
            if (region.kind == kind && region.a == static_cast<std::uint32_t>(id)) return &region;
        }
        return nullptr;
    }
};

// With the list at 350 DIP and the panel dragged to its smallest, the list
// gives up its width and every day column keeps 80 DIP; the saved list width
// stays for a wider panel.
TEST_F(Rows, AtTheSmallestPanelEveryDayColumnKeepsItsWidth) {
    settings.layout = ListLayout::Left;
    settings.list_width = 350;
    settings.size = {1000, 520};
    settings.position = PointI{40, 40};
    const DayNumber first = first_shown(local_today());
    for (int k = 0; k < 7; ++k) add(AreaKey::of_day(first + k), "Write report for Q4");
    for (int k = 0; k < 38; ++k) add(AreaKey::of_day(first + 3), "Task " + std::to_string(k));
    add(list, "Plan the week");
    start();
    const RECT before = window_rect();
    drag(screen_point(1, 300), screen_point(900, 300));
    std::optional<LoadedData> data;
    ASSERT_TRUE(within(5s, [&] {
        data = saved_data(copy->data_path());
        return data && data->settings.size.width != 1000;
    })) << "the resize was not saved";
    // 188 DIP of list, then the calendar's 616: seven columns of 80 and their gaps.
    EXPECT_EQ(data->settings.size.width, 804);
    EXPECT_EQ(data->settings.list_width, 350);
    EXPECT_EQ(window_rect().right, before.right);

    Settings shown = settings;
    shown.size = data->settings.size;
    const PanelLayout layout = Measured(shown, 804, 520, 1).layout();
    ASSERT_EQ(layout.cells.size(), 7u);
    ASSERT_TRUE(layout.list_card.has_value());
    EXPECT_FLOAT_EQ(layout.list_card->right, 188);
    const Rgb background = rgb_of(palette().background);
    const Rgb card = blend(palette().card.rgb, palette().card.opacity, background);
    const ScreenShot shot = shoot_until(
        [&](const ScreenShot& s) { return s.width() == 804 && colour_distance(s.at(190, 300), background) <= 3; });
    save_shot(shot, L"polish-min-size");
    ASSERT_EQ(shot.width(), 804);
    // The list's card ends at 188, the calendar's first column begins at 196.
    EXPECT_LE(colour_distance(shot.at(185, 500), card), 3);
    EXPECT_LE(colour_distance(shot.at(192, 500), background), 3);
    for (const DayCellPlace& cell : layout.cells) {
        SCOPED_TRACE(cell.index);
        EXPECT_GE(cell.cell.width(), 80.0f);
        // The card reaches 76 DIP from the column's left edge in the margin
        // under the rows (clear of its rounded corner); the gap to the next
        // column is the background.
        const int y = static_cast<int>(cell.cell.bottom) - 3;
        EXPECT_LE(colour_distance(shot.at(static_cast<int>(cell.cell.left) + 76, y), card), 3);
        if (cell.index < 6) {
            EXPECT_LE(colour_distance(shot.at(static_cast<int>(cell.cell.right) + 3, y), background), 3);
        }
    }
}

// At 150 % a long task shows three whole lines and nothing of a fourth; the
// pointer resting on it for the hover time shows its whole text; hovered,
// delete stands rightmost whether the task has a prompt or not.
TEST_F(Rows, AtOneAndAHalfACutTextShowsWholeLinesAndItsTooltip) {
    at_150_percent();
    settings.position = PointI{40, 40};
    const std::string text =
        "Write the quarterly report for the fourth quarter with the figures of every region, a summary for the "
        "board and the plans for the new year, then send it to everyone before Friday's meeting";
    const std::int32_t cut = add(list, text);
    const std::int32_t with_prompt = add(list, "Draft the agenda", 0, "Five points");
    const std::int32_t plain = add(list, "Book the room");
    start();
    Measured measured(settings, 900, 520, scale);
    const PanelHitMap map = measured.hit_map(store);
    ASSERT_TRUE(map.text_cut(static_cast<std::uint32_t>(cut)));
    const HitRegion* row = region_of(map, HitKind::RowText, cut);
    ASSERT_NE(row, nullptr);
    // Three lines and the row's margins: (height - 8) / 3 a line.
    const float line = (row->rect.height() - 8) / 3;
    const RectF below_third{row->rect.left + 4, row->rect.top + 4 + 3 * line + 1, row->rect.right - 6,
                            row->rect.bottom};
    const Rgb background = rgb_of(palette().background);
    const Rgb card = blend(palette().card.rgb, palette().card.opacity, background);
    const Rgb text_colour = rgb_of(palette().primary_text.rgb);
    ScreenShot shot = shoot_until([&](const ScreenShot& s) {
        return s.count_near(pixels(RectF{row->rect.left, row->rect.top, row->rect.right, row->rect.top + line}),
                            text_colour, 60) > 20;
    });
    EXPECT_GT(shot.count_near(pixels({row->rect.left, row->rect.top, row->rect.right, row->rect.top + line}),
                              text_colour, 60),
              20)
        << "the first line is not drawn";
    // Under the third line nothing but the card: no piece of a fourth line.
    EXPECT_EQ(shot.count_near(pixels(below_third), card, 12),
              static_cast<int>((pixels(below_third).right - pixels(below_third).left) *
                               (pixels(below_third).bottom - pixels(below_third).top)));

    // The pointer rests on the text: after the hover time its whole text shows below the row.
    const RectF under_row{row->rect.left, row->rect.bottom + 4, row->rect.right, row->rect.bottom + 40};
    const Rgb tooltip = rgb_of(palette().menu_background);
    EXPECT_LT(shot.count_near(pixels(under_row), tooltip, 3), 200) << "a tooltip before the pointer came";
    const POINT rest = screen_point(row->rect.left + 60, row->rect.top + line);
    move_pointer(rest.x, rest.y);
    shot = shoot_until([&](const ScreenShot& s) { return s.count_near(pixels(under_row), tooltip, 3) > 1500; });
    save_shot(shot, L"polish-cut-text-tooltip");
    EXPECT_GT(shot.count_near(pixels(under_row), tooltip, 3), 1500) << "no tooltip with the whole text";

    // Hovered, each row shows delete (drawn in the error colour) in the rightmost slot.
    const Rgb error = rgb_of(palette().error.rgb);
    for (const std::int32_t id : {with_prompt, plain}) {
        SCOPED_TRACE(id);
        const HitRegion* text_region = region_of(map, HitKind::RowText, id);
        ASSERT_NE(text_region, nullptr);
        const POINT over = screen_point(text_region->rect.left + 30, text_region->rect.top + 13);
        move_pointer(over.x, over.y);
        const float right = text_region->rect.right - 4;
        const RectF rightmost{right - 17, text_region->rect.top + 4, right, text_region->rect.top + 21};
        shot = shoot_until([&](const ScreenShot& s) { return s.count_near(pixels(rightmost), error, 40) > 3; });
        EXPECT_GT(shot.count_near(pixels(rightmost), error, 40), 3) << "delete is not rightmost";
        if (id == with_prompt) save_shot(shot, L"polish-row-buttons");
    }
}

// Every copy of a linked group carries the link mark, and its tooltip says on
// how many days the copies stand.
TEST_F(Rows, LinkedCopiesCarryTheMarkAndSayWhereTheyStand) {
    settings.position = PointI{40, 40};
    const DayNumber first = first_shown(local_today());
    const std::int32_t in_list = add(list, "Water the plants", 7);
    const std::int32_t monday = add(AreaKey::of_day(first + 1), "Water the plants", 7);
    const std::int32_t thursday = add(AreaKey::of_day(first + 4), "Water the plants", 7);
    add(list, "Call the plumber");
    start();
    const PanelHitMap map = Measured(settings, 900, 520, 1).hit_map(store);
    const Rgb background = rgb_of(palette().background);
    const Rgb card = blend(palette().card.rgb, palette().card.opacity, background);
    for (const std::int32_t id : {in_list, monday, thursday}) {
        SCOPED_TRACE(id);
        const HitRegion* mark = region_of(map, HitKind::RowLinkMark, id);
        ASSERT_NE(mark, nullptr);
        // The mark's strokes stand out of the card before the text.
        const RECT glyph = pixels({mark->rect.left, mark->rect.top + 4, mark->rect.right, mark->rect.top + 21});
        const int area = static_cast<int>((glyph.right - glyph.left) * (glyph.bottom - glyph.top));
        const auto marked = [&](const ScreenShot& s) { return area - s.count_near(glyph, card, 20); };
        const ScreenShot shot = shoot_until([&](const ScreenShot& s) { return marked(s) > 4; });
        EXPECT_GT(marked(shot), 4) << "no link mark";
    }
    const HitRegion* mark = region_of(map, HitKind::RowLinkMark, in_list);
    ASSERT_NE(mark, nullptr);
    const POINT over = screen_point((mark->rect.left + mark->rect.right) / 2, mark->rect.top + 12);
    move_pointer(over.x, over.y);
    const RectF under{mark->rect.left - 40, mark->rect.bottom + 4, mark->rect.right + 120, mark->rect.bottom + 24};
    const Rgb tooltip = rgb_of(palette().menu_background);
    const ScreenShot shot =
        shoot_until([&](const ScreenShot& s) { return s.count_near(pixels(under), tooltip, 3) > 400; });
    save_shot(shot, L"polish-linked-copies");
    EXPECT_GT(shot.count_near(pixels(under), tooltip, 3), 400) << "no tooltip on the link mark";
}

// An empty list says how to add a task, naming the quick-add hotkey.
TEST_F(Rows, AnEmptyListSaysHowToAddATask) {
    settings.position = PointI{40, 40};
    start();
    const Rgb background = rgb_of(palette().background);
    const Rgb card = blend(palette().card.rgb, palette().card.opacity, background);
    const Rgb hint = blend(palette().tertiary_text.rgb, palette().tertiary_text.opacity, card);
    // Under "+ add" (54 .. 80 in the list's rows from x 18): the hint's line.
    const RectF line{24, 80, 224, 98};
    const ScreenShot shot = shoot_until([&](const ScreenShot& s) { return s.count_near(pixels(line), hint, 40) > 30; });
    save_shot(shot, L"polish-empty-list");
    EXPECT_GT(shot.count_near(pixels(line), hint, 40), 30) << "no hint in the empty list";
    // Only one line: the card below it is empty.
    const RectF below{24, 100, 224, 140};
    const int area =
        static_cast<int>((pixels(below).right - pixels(below).left) * (pixels(below).bottom - pixels(below).top));
    EXPECT_EQ(shot.count_near(pixels(below), card, 8), area);
}

}  // namespace
