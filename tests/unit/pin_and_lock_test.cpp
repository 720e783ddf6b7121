#include "panel/pin_and_lock.h"

#include <gtest/gtest.h>

namespace {

TEST(PinAndLock, AChangeBetweenSeparateAndDesktopRebuildsTheWindow) {
    struct Case {
        bool pinned_before, locked_before, pinned, locked, rebuild;
    };
    const Case cases[] = {
        {false, false, true, false, true},    // pinning a separate panel
        {false, false, false, true, true},    // locking a separate panel
        {true, false, false, false, true},    // unpinning
        {false, true, false, false, true},    // unlocking an unpinned panel
        {true, false, true, true, false},     // locking a pinned panel keeps its window
        {true, true, true, false, false},     // unlocking keeps it pinned on the desktop
        {true, true, false, true, false},     // unpinning a locked panel: still a desktop window
        {false, false, false, false, false},  // nothing changes
        {true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pinned_before << c.locked_before << " -> " << c.pinned << c.locked);
        AppState app;
        app.settings.pinned = c.pinned_before;
        app.settings.locked = c.locked_before;
        app.panel.hover.row = 4;
        app.panel.hover.area = AreaKey::undated();
        app.panel.hover.button = HitRegion{RectF{1, 1, 2, 2}, HitKind::PinButton};
        EXPECT_EQ(apply_pin_and_lock(app, c.pinned, c.locked), c.rebuild);
        EXPECT_EQ(app.settings.pinned, c.pinned);
        EXPECT_EQ(app.settings.locked, c.locked);
        EXPECT_EQ(is_desktop_mode(app.settings), c.pinned || c.locked);
        EXPECT_FALSE(app.panel.hover.row);
        EXPECT_FALSE(app.panel.hover.area);
        EXPECT_FALSE(app.panel.hover.button);
    }
}

TEST(PinAndLock, ADesktopPanelWithoutADesktopWindowIsShownBottomMostAndKeepsLooking) {
    struct Case {
        bool desktop_mode, desktop_window;
        PanelWindowPlan plan;
    };
    const Case cases[] = {
        {false, false, {false, false, false}},  // a separate window needs no desktop window
        {false, true, {false, false, false}},
        {true, true, {true, false, false}},  // under the desktop, owned by its window
        {true, false, {false, true, true}},  // shown all the same, at the bottom, until one comes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.desktop_mode << c.desktop_window);
        EXPECT_EQ(panel_window_plan(c.desktop_mode, c.desktop_window), c.plan);
    }
}

TEST(PinAndLock, TheLookForTheDesktopWindowMakesThePanelOnlyWhereItChangesSomething) {
    struct Case {
        const char* label;
        PanelPresence panel;
        bool desktop_mode, desktop_window;
        PanelRetry retry;
    };
    const Case cases[] = {
        {"no panel, desktop mode, no desktop window", {false, false}, true, false, PanelRetry::Create},
        {"no panel, desktop mode", {false, false}, true, true, PanelRetry::Create},
        {"no separate panel", {false, false}, false, false, PanelRetry::Create},
        {"shown without a desktop window, still none", {true, false}, true, false, PanelRetry::Wait},
        {"shown without a desktop window, one came", {true, false}, true, true, PanelRetry::Create},
        {"under the desktop already", {true, true}, true, true, PanelRetry::Stop},
        {"a separate panel", {true, false}, false, true, PanelRetry::Stop},
        {"a separate panel, no desktop window", {true, false}, false, false, PanelRetry::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(panel_retry(c.panel, c.desktop_mode, c.desktop_window), c.retry);
    }
}

PanelHitMap map_with_lock_button(RectF rect) {
    PanelHitMap map;
    map.push_region(RectF{0, 0, 900, 48}, HitKind::TaskArea);
    map.push_region(RectF{800, 11, 826, 37}, HitKind::PinButton);
    map.push_region(rect, HitKind::LockButton);
    // A second lock region (none is painted today) never moves the badge.
    map.push_region(RectF{0, 0, 10, 10}, HitKind::LockButton);
    return map;
}

TEST(PinAndLock, TheBadgeCoversTheFirstLockButtonInScreenPixels) {
    struct Case {
        const char* name;
        RectF button;
        RectI panel;
        float scale;
        RectI badge;
    };
    const Case cases[] = {
        {"at 100 %", {783, 11, 809, 37}, {100, 50, 1000, 570}, 1.0f, {883, 61, 909, 87}},
        // Each edge is rounded on its own: 783 x 1.5 = 1174.5 -> 1175, 11 x 1.5 = 16.5 -> 17.
        {"at 150 %", {783, 11, 809, 37}, {100, 50, 1450, 830}, 1.5f, {1275, 67, 1314, 106}},
        {"on a monitor left of the primary",
         {783, 11, 809, 37},
         {-1900, -300, -1000, 220},
         1.25f,
         {-921, -286, -889, -254}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lock_badge_rect(map_with_lock_button(c.button), c.panel, c.scale, true), c.badge);
    }
}

TEST(PinAndLock, NoBadgeWhenUnlockedOrWithoutALockButton) {
    const PanelHitMap map = map_with_lock_button(RectF{783, 11, 809, 37});
    EXPECT_EQ(lock_badge_rect(map, RectI{0, 0, 900, 520}, 1.0f, false), std::nullopt);
    PanelHitMap without;
    without.push_region(RectF{800, 11, 826, 37}, HitKind::PinButton);
    EXPECT_EQ(lock_badge_rect(without, RectI{0, 0, 900, 520}, 1.0f, true), std::nullopt);
    EXPECT_EQ(lock_badge_rect(PanelHitMap{}, RectI{0, 0, 900, 520}, 1.0f, true), std::nullopt);
}

TEST(PinAndLock, OverTheBadgeOnlyTheLockButtonIsHovered) {
    const RectF button{783, 11, 809, 37};
    const PanelHover hover = badge_hover(map_with_lock_button(button));
    ASSERT_TRUE(hover.button);
    EXPECT_EQ(hover.button->kind, HitKind::LockButton);
    EXPECT_EQ(hover.button->rect, button);
    EXPECT_FALSE(hover.row);
    EXPECT_FALSE(hover.area);
    EXPECT_FALSE(badge_hover(PanelHitMap{}).button);
}

}  // namespace
