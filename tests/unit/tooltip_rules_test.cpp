/*
 * Checks when the tooltip of a hovered panel button shows, by driving a bare PanelState through
 * tooltips_after_step and set_menu_open and asking tooltip_button for the result. The tests write
 * hover.button by hand, so no pointer handling runs. Hover and tooltip are separate: a step that
 * opens something closes the tooltip but leaves the hover, and the tooltip stays closed until a
 * later step finds the pointer on another button or on none. The last test follows that answer
 * into make_panel_view.
 */
#include "state/tooltip_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "panel/panel_view_model.h"

namespace {

const HitRegion settings_button{{736, 11, 762, 37}, HitKind::SettingsButton, 0, 0};
const HitRegion pin_button{{768, 11, 794, 37}, HitKind::PinButton, 0, 0};

PanelState hovering(std::optional<HitRegion> button) {
    PanelState panel;
    panel.hover.button = button;
    return panel;
}

// Sets the menu effect alone. The repaint flag starts out false, so a true value after the step
// must come from the tooltip rule.
PanelEffects opening_menu() {
    PanelEffects effects;
    effects.menu = MenuOpening{};
    return effects;
}

PanelEffects opening_editor() {
    PanelEffects effects;
    effects.open_editor = TextEditRequest{4};
    return effects;
}

PanelEffects starting_gesture() {
    PanelEffects effects;
    // The request for capture is what marks the step as a gesture's start. The panel's own gesture
    // field stays unset, so the rule has to read the effects.
    effects.capture = true;
    return effects;
}

// A step on a panel whose settings tooltip shows: what it opens, and whether
// the tooltip is gone afterwards and the panel painted again for it.
struct StepCase {
    const char* name;
    PanelEffects effects;
    bool tooltip_after;
    // The flag's final value, which may come from the step itself: paint_only expects true
    // although its tooltip stays.
    bool repaint;
};

class TooltipAfterStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(TooltipAfterStep, OpeningAMenuAnEditorOrAGestureClosesIt) {
    const StepCase& c = GetParam();
    PanelState panel = hovering(settings_button);
    // Without a tooltip beforehand, finding none afterwards would prove nothing.
    ASSERT_TRUE(tooltip_button(panel));
    // A copy, because the parameter is const and the rule writes repaint into the effects.
    PanelEffects effects = c.effects;
    tooltips_after_step(panel, effects);
    EXPECT_EQ(tooltip_button(panel).has_value(), c.tooltip_after);
    EXPECT_EQ(effects.repaint, c.repaint);
    // The hover itself stays: the button still shows as hovered.
    EXPECT_EQ(panel.hover.button, settings_button);
}

INSTANTIATE_TEST_SUITE_P(Steps, TooltipAfterStep,
                         ::testing::Values(StepCase{"menu", opening_menu(), false, true},
                                           StepCase{"editor", opening_editor(), false, true},
                                           StepCase{"gesture", starting_gesture(), false, true},
                                           StepCase{"paint_only", repaint_only(), true, true},
                                           StepCase{"save_only", save_only(), true, false},
                                           StepCase{"nothing", PanelEffects{}, true, false}),
                         [](const ::testing::TestParamInfo<StepCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(TooltipRules, AStepThatOpensSomethingWithoutATooltipAsksForNoPaint) {
    PanelState panel = hovering(std::nullopt);
    PanelEffects effects = opening_menu();
    tooltips_after_step(panel, effects);
    EXPECT_FALSE(effects.repaint);
}

// Where the pointer goes after the tooltip was closed on the settings
// button, and whether a tooltip shows there.
struct HoverCase {
    const char* name;
    // An empty value here is a real move, off the buttons, while an empty back means that no
    // second move is made.
    std::optional<HitRegion> then;
    std::optional<HitRegion> back;  // and then back here, when given
    bool tooltip;
};

class TooltipAfterClosing : public ::testing::TestWithParam<HoverCase> {};

TEST_P(TooltipAfterClosing, ComesBackOnlyAfterThePointerLeftTheButton) {
    const HoverCase& c = GetParam();
    PanelState panel = hovering(settings_button);
    PanelEffects effects = opening_menu();
    tooltips_after_step(panel, effects);
    // A move sets the hover and then runs a step, since the step is where the rule notices that
    // the pointer has left. In another_button_and_back the step over the pin must run before the
    // return, or the closing would still hold.
    const auto move_to = [&](std::optional<HitRegion> button) {
        panel.hover.button = button;
        PanelEffects after_move = repaint_only();
        tooltips_after_step(panel, after_move);
    };
    move_to(c.then);
    if (c.back) move_to(c.back);
    EXPECT_EQ(tooltip_button(panel).has_value(), c.tooltip);
}

// Changes the rectangle alone. The row that uses it expects no tooltip, so a button that was
// merely laid out elsewhere must still count as the one whose tooltip was closed.
HitRegion moved(HitRegion region) {
    region.rect = {700, 11, 726, 37};
    return region;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TooltipAfterClosing,
    ::testing::Values(HoverCase{"resting", settings_button, std::nullopt, false},
                      HoverCase{"same_button_placed_elsewhere", moved(settings_button), std::nullopt, false},
                      HoverCase{"another_button", pin_button, std::nullopt, true},
                      HoverCase{"another_button_and_back", pin_button, settings_button, true},
                      HoverCase{"off_the_buttons_and_back", std::nullopt, settings_button, true}),
    [](const ::testing::TestParamInfo<HoverCase>& param_info) { return std::string(param_info.param.name); });

TEST(TooltipRules, NoneShowsWhileAMenuIsOpenNorWhileAGestureRuns) {
    PanelState panel = hovering(pin_button);
    // The result tells whether the visible tooltip changed, here from the pin's to none.
    EXPECT_TRUE(set_menu_open(panel, true));  // the pin's tooltip goes
    EXPECT_FALSE(tooltip_button(panel));
    // Over an open menu the pointer reaches another button: still none.
    panel.hover.button = settings_button;
    PanelEffects effects = repaint_only();
    tooltips_after_step(panel, effects);
    EXPECT_FALSE(tooltip_button(panel));
    // Once the menu has closed, the newly hovered button's tooltip shows.
    EXPECT_TRUE(set_menu_open(panel, false));
    // No step runs in between: closing the menu is enough, because this is not the button whose
    // tooltip the menu closed.
    EXPECT_EQ(tooltip_button(panel), settings_button);

    // A running gesture hides the tooltip through the panel's state alone, again without a step.
    panel.gesture = ColumnsGesture{};
    EXPECT_FALSE(tooltip_button(panel));
}

TEST(TooltipRules, AMenuOpenedOverNoTooltipChangesNothingOnThePanel) {
    PanelState panel = hovering(std::nullopt);
    EXPECT_FALSE(set_menu_open(panel, true));
    EXPECT_FALSE(set_menu_open(panel, false));
}

TEST(TooltipRules, ThePanelsViewCarriesOnlyTheTooltipThatShows) {
    PanelState panel = hovering(settings_button);
    EXPECT_EQ(make_panel_view({panel, RectI{0, 0, 900, 520}, 1.0f, 0, false, false}).hovered_button, settings_button);
    set_menu_open(panel, true);
    // hover.button is still set here, so the view must take its button from the tooltip rule and
    // not from the hover.
    EXPECT_FALSE(make_panel_view({panel, RectI{0, 0, 900, 520}, 1.0f, 0, false, false}).hovered_button);
}

}  // namespace
