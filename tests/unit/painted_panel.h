#pragma once
// A panel as the gestures meet it: an AppState whose hit map comes from a
// real paint (on the recording canvas), so that pointer positions can be
// taken from the rows and areas that the paint laid out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "panel/panel_view_model.h"
#include "recording_canvas.h"
#include "render/panel_paint.h"
#include "state/app_state.h"

namespace painted {

constexpr DayNumber friday = 20455;  // 2 January 2026, the panel's today
constexpr DayNumber sunday = 20450;  // the first shown day in English
constexpr DayNumber monday = 20451;
constexpr DayNumber tuesday = 20452;

// A 912 x 500 DIP panel side by side, list 240 DIP wide, at scale 1: the
// list's rows are 26 DIP high from y 54; the seven columns are 88 DIP wide
// from x 248, 6 DIP apart, their rows from y 102.
struct PaintedPanel {
    PaintedPanel() {
        app.settings.list_width = 240;
        app.settings.size = {912, 500};
        app.panel_rect = {0, 0, 912, 500};
        app.today = friday;
    }

    void paint() {
        PanelView view = make_panel_view(
            {app.panel, app.panel_rect, app.panel_scale, app.today, app.save_failed, false, &app.store});
        view.texts = &ui_text_record(0);
        RecordingCanvas canvas;
        PanelHitMap map;
        EXPECT_EQ(paint_panel(canvas, app.settings, app.store, view, map), draw_ok);
        app.panel.hit_map = std::move(map);
    }

    std::int32_t add(AreaKey area, const char* text, std::int32_t group = 0) {
        return *app.store.add_task(area, end_of_list, text, false, group);
    }

    // The task with that text in the area.
    std::int32_t id_of(const char* text, AreaKey area) const {
        for (const Task& task : app.store.tasks_of_area(area)) {
            if (task.text == text) return task.id;
        }
        ADD_FAILURE() << text << " is not there";
        return 0;
    }

    // A point in the painted row of a task: its upper or lower half.
    PointF in_row(std::int32_t id, bool upper) const {
        const AreaKey area = *app.store.area_of_task(id);
        const TaskList& tasks = app.store.tasks_of_area(area);
        std::uint64_t index = 0;
        while (tasks[index].id != id) ++index;
        for (const RowSlot& slot : app.panel.hit_map.row_slots()) {
            if (slot.area == area && slot.row == index) {
                const float x = (slot.rect.left + slot.rect.right) / 2;
                const float quarter = slot.rect.height() / 4;
                return {x, upper ? slot.rect.top + quarter : slot.rect.bottom - quarter};
            }
        }
        ADD_FAILURE() << "task " << id << " has no painted row";
        return {};
    }

    // Well below the last row of an area (the list's card or a day cell).
    PointF below_rows(AreaKey area) const {
        for (const HitRegion& region : app.panel.hit_map.regions()) {
            if (region.kind == HitKind::TaskArea && area_from_payload(region.a, region.b) == area) {
                return {(region.rect.left + region.rect.right) / 2, region.rect.bottom - 4};
            }
        }
        ADD_FAILURE() << "the area was not painted";
        return {};
    }

    // The areas' texts in order.
    std::map<AreaKey, std::vector<std::string>> texts() const {
        std::map<AreaKey, std::vector<std::string>> out;
        for (const auto& [area, tasks] : app.store.areas()) {
            for (const Task& task : tasks) out[area].push_back(task.text);
        }
        return out;
    }

    AppState app;
};

}  // namespace painted

// The same as a test fixture.
namespace painted {
class PaintedPanelTest : public ::testing::Test, public PaintedPanel {};
}  // namespace painted
