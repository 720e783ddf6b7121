#include "panel/panel_view_model.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelViewModel, SizeIsInDipAndTheHoverIsPassedOn) {
    PanelState panel;
    panel.hover.row = 7;
    panel.hover.area = AreaKey::of_day(20451);
    panel.hover.button = HitRegion{RectF{1, 2, 3, 4}, HitKind::PinButton, 0, 0};
    panel.week_offset = -2;
    panel.first_rows[AreaKey::undated()] = 4;
    panel.copied_task = 9;
    const PanelView view = make_panel_view({panel, RectI{100, 50, 1300, 950}, 1.5f, 20455, true, true});
    EXPECT_FLOAT_EQ(view.width, 800);
    EXPECT_FLOAT_EQ(view.height, 600);
    EXPECT_FLOAT_EQ(view.scale, 1.5f);
    EXPECT_EQ(view.today, 20455);
    EXPECT_EQ(view.week_offset, -2);
    EXPECT_EQ(view.first_rows.at(AreaKey::undated()), 4u);
    EXPECT_EQ(view.hovered_task, 7);
    EXPECT_EQ(view.hovered_area, AreaKey::of_day(20451));
    ASSERT_TRUE(view.hovered_button);
    EXPECT_EQ(view.hovered_button->kind, HitKind::PinButton);
    EXPECT_EQ(view.copied_task, 9);
    EXPECT_TRUE(view.save_failed);
    EXPECT_TRUE(view.fills_work_area);
    EXPECT_FALSE(view.drag);
}

}  // namespace
