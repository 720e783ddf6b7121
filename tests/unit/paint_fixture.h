#pragma once
// What the layout, paint and row tests share: the settings, tasks and view of
// one paint in English on a fixed day, a recording canvas, the hit map it
// leaves, and ways to look into both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "recording_canvas.h"
#include "render/panel_layout.h"
#include "render/panel_paint.h"

// Friday 2 January 2026; with English texts the week starts on Sunday 28 December.
inline constexpr DayNumber friday = 20455;
inline constexpr DayNumber sunday_before = 20450;

class PaintFixture : public testing::Test {
protected:
    Settings settings;
    TaskStore store;
    PanelView view;
    RecordingCanvas canvas;
    PanelHitMap map;
    PanelLayout layout;
    const UiText& english = ui_text_record(0);

    PaintFixture() {
        view.width = 800;
        view.height = 500;
        view.today = friday;
        view.texts = &english;
    }

    // A whole paint on a fresh canvas; it must succeed.
    void paint() {
        canvas = RecordingCanvas{};
        ASSERT_EQ(paint_panel(canvas, settings, store, view, map), draw_ok);
    }
    // The geometry alone, at a size.
    void lay_out(float width, float height) {
        view.width = width;
        view.height = height;
        ASSERT_EQ(compute_panel_layout(canvas, settings, view, english, layout), draw_ok);
    }

    Palette palette() const {
        return paint_palette(settings.theme, settings.pinned || settings.locked, settings.opacity);
    }

    std::vector<HitKind> kinds() const {
        std::vector<HitKind> out;
        for (const HitRegion& region : map.regions()) out.push_back(region.kind);
        return out;
    }
    std::size_t count(HitKind kind) const {
        const std::vector<HitKind> all = kinds();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), kind));
    }
    // The first region of a kind, in the order of the paint.
    const HitRegion* region_of(HitKind kind) const {
        for (const HitRegion& region : map.regions()) {
            if (region.kind == kind) return &region;
        }
        return nullptr;
    }
    const CanvasCall* text_call(std::string_view text) const { return canvas.first_text(text); }
};
