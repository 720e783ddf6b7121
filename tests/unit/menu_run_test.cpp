/*
 * Drives a menu run without real windows: FakeHost hands out numbered windows and records what the
 * run asks of it, while the tests send keys, pointer moves, button releases and timed ticks. A run
 * opens its root with open_root; for pointer moves, start_loop then tells it where the pointer
 * rests. Input moves the hot item, opens or closes submenu levels, or ends the run with a result,
 * where 0 stands for leaving without a choice. Time comes in as a number, so delays are tested
 * without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_geometry.h"
#include "menu/menu_run.h"

namespace {

// Windows are numbered tokens; every text is 10 DIP per character, so a menu
// of short texts is 130 DIP wide.
class FakeHost final : public MenuHost {
public:
    // Counts bytes, which equals characters for the ASCII texts used here. "Delete" comes to 60
    // DIP, below the 64 at which a menu outgrows its least width of 130.
    float widest_text(const MenuItems& items) override {
        float widest = 0;
        for (const MenuItem& item : items) widest = std::max(widest, 10.0f * static_cast<float>(item.text.size()));
        return widest;
    }
    MenuWindow create_level_window(PointI top_left) override {
        // The number of earlier attempts is compared, so 0 fails the root and 1 the first submenu.
        if (static_cast<long>(created.size()) == fail_create_at) {
            // A failed attempt is recorded too; otherwise the count would stand still and each
            // later attempt would fail as well.
            created.push_back(top_left);
            return nullptr;
        }
        created.push_back(top_left);
        // The new entry is already counted, so the numbers start at 1 and a created window is
        // never null.
        return token(created.size());
    }
    void destroy_level_window(MenuWindow window) override { destroyed.push_back(window); }
    void paint_level(const MenuLevel& level) override { painted.push_back({level.window, level.hot}); }
    void show_level_window(MenuWindow window) override { shown.push_back(window); }

    static MenuWindow token(std::size_t n) { return reinterpret_cast<MenuWindow>(n * 16); }

    struct PaintCall {
        MenuWindow window;
        std::optional<std::size_t> hot;
    };
    std::vector<PointI> created;
    std::vector<MenuWindow> destroyed;
    std::vector<PaintCall> painted;
    std::vector<MenuWindow> shown;
    long fail_create_at = -1;
};

MenuItem item(const char* text, std::uint64_t id, MenuItems submenu = {}) {
    MenuItem result;
    result.text = text;
    result.id = id;
    result.submenu = std::move(submenu);
    return result;
}
MenuItem separator() { return MenuItem{}; }

// 0 Edit, 1 separator, 2 Delete, 3 Color (submenu: Red, separator, Green), 4 separator.
MenuItems sample_items() {
    // The tops are 15, 43, 52, 80 and 108 DIP, which tests below use as bare numbers. The
    // separator at the end makes wrapping skip something on the way round in both directions.
    return {item("Edit", 4), separator(), item("Delete", 5),
            item("Color", 0, {item("Red", 21), separator(), item("Green", 23)}), separator()};
}

const RectI screen{0, 0, 1920, 1040};

// With nothing hot, Forward starts at the first item with text and Back at the last; First and
// Last do not depend on the hot item. From 3, Forward passes the separator at 4, wraps and lands
// on 0.
TEST(MenuStep, SkipsSeparatorsAndWraps) {
    const MenuItems items = sample_items();
    struct Case {
        std::optional<std::size_t> hot;
        MenuStep step;
        std::optional<std::size_t> result;
    };
    const Case cases[] = {
        {std::nullopt, MenuStep::Forward, 0},
        {0, MenuStep::Forward, 2},
        {2, MenuStep::Forward, 3},
        {3, MenuStep::Forward, 0},
        {std::nullopt, MenuStep::Back, 3},
        {0, MenuStep::Back, 3},
        {3, MenuStep::Back, 2},
        {2, MenuStep::Back, 0},
        {std::nullopt, MenuStep::First, 0},
        {2, MenuStep::First, 0},
        {0, MenuStep::Last, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hot ? static_cast<int>(*c.hot) : -1) << " step "
                                        << static_cast<int>(c.step));
        EXPECT_EQ(step_hot(items, c.hot, c.step), c.result);
    }
}

// A lone item is its own neighbour in both directions. Without an item with text the search has to
// end with nothing instead of circling for ever.
TEST(MenuStep, ALoneItemAndNoItemWithText) {
    const MenuItems lone = {separator(), item("Exit", 3), separator()};
    for (MenuStep step : {MenuStep::Back, MenuStep::Forward, MenuStep::First, MenuStep::Last}) {
        EXPECT_EQ(step_hot(lone, std::nullopt, step), std::optional<std::size_t>(1));
        EXPECT_EQ(step_hot(lone, 1, step), std::optional<std::size_t>(1));
    }
    const MenuItems none = {separator(), separator()};
    EXPECT_EQ(step_hot(none, std::nullopt, MenuStep::Forward), std::nullopt);
    EXPECT_EQ(step_hot({}, std::nullopt, MenuStep::Back), std::nullopt);
}

struct KeyCase {
    const char* name;
    std::vector<MenuKey> keys;
    std::size_t levels;                   // open at the end
    std::optional<std::size_t> root_hot;  // at the end
    std::optional<std::size_t> deep_hot;  // of the deepest level, when it is not the root
    std::optional<std::uint64_t> result;  // nothing: still open
};

TEST(MenuRunKeys, NavigationSubmenusAndLeaving) {
    using K = MenuKey;
    // An empty {} stands for no hot item or no result. Cases with a result keep their levels, as
    // "choosing in the submenu" does with 2: a result ends the run but does not close its windows.
    const KeyCase cases[] = {
        {"down from nothing: the first item", {K::Down}, 1, 0, {}, {}},
        {"down skips the separator", {K::Down, K::Down}, 1, 2, {}, {}},
        {"down wraps past the trailing separator", {K::Down, K::Down, K::Down, K::Down}, 1, 0, {}, {}},
        {"tab steps like down", {K::Tab, K::Tab}, 1, 2, {}, {}},
        {"up from nothing: the last item with text", {K::Up}, 1, 3, {}, {}},
        {"up wraps from the first", {K::Down, K::Up}, 1, 3, {}, {}},
        {"up skips the separator", {K::End, K::Up, K::Up}, 1, 0, {}, {}},
        {"home and end", {K::End, K::Home}, 1, 0, {}, {}},
        {"end", {K::Down, K::End}, 1, 3, {}, {}},
        {"return with nothing hot does nothing", {K::Return}, 1, {}, {}, {}},
        {"return chooses", {K::Down, K::Return}, 1, 0, {}, 4},
        {"space chooses", {K::Down, K::Down, K::Space}, 1, 2, {}, 5},
        {"return on a submenu opens it with its first item hot", {K::End, K::Return}, 2, 3, 0, {}},
        {"right opens the submenu", {K::End, K::Right}, 2, 3, 0, {}},
        {"right on an item without submenu does nothing", {K::Down, K::Right}, 1, 0, {}, {}},
        {"right with nothing hot does nothing", {K::Right}, 1, {}, {}, {}},
        {"up in the submenu wraps over its separator", {K::End, K::Right, K::Up}, 2, 3, 2, {}},
        {"choosing in the submenu", {K::End, K::Right, K::Down, K::Return}, 2, 3, 2, 23},
        {"left closes the submenu", {K::End, K::Return, K::Left}, 1, 3, {}, {}},
        {"keys act on the deepest level", {K::End, K::Return, K::Left, K::Up}, 1, 2, {}, {}},
        {"escape closes the submenu only", {K::End, K::Return, K::Escape}, 1, 3, {}, {}},
        {"left at the root does nothing", {K::Down, K::Left}, 1, 0, {}, {}},
        {"escape at the root leaves with nothing", {K::Down, K::Escape}, 1, 0, {}, 0},
        {"alt leaves", {K::End, K::Right, K::Alt}, 2, 3, 0, 0},
        {"the windows key leaves", {K::Win}, 1, {}, {}, 0},
        {"F10 leaves", {K::F10}, 1, {}, {}, 0},
        {"other keys do nothing", {K::Down, K::Other}, 1, 0, {}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuItems items = sample_items();
        FakeHost host;
        // The run is declared after the items and the host, so it goes first: its levels point at
        // the items, and its destructor still calls the host to destroy windows.
        MenuRun run(host, screen, 1.0f);
        ASSERT_TRUE(run.open_root(items, {100, 100}));
        for (MenuKey key : c.keys) {
            if (!run.finished()) run.on_key(key);
        }
        EXPECT_EQ(run.levels().size(), c.levels);
        EXPECT_EQ(run.levels().front().hot, c.root_hot);
        if (c.levels > 1) {
            EXPECT_EQ(run.levels().back().hot, c.deep_hot);
        }
        EXPECT_EQ(run.finished(), c.result.has_value());
        if (c.result) {
            EXPECT_EQ(run.result(), *c.result);
        }
    }
}

// The first Home makes 0 hot and paints, the second changes nothing and must not paint, and Up
// wraps to 3 and paints: with the opening paint that makes 3.
TEST(MenuRunKeys, RepaintsOnlyWhenTheHotItemChanges) {
    const MenuItems items = sample_items();
    FakeHost host;
    MenuRun run(host, screen, 1.0f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    ASSERT_EQ(host.painted.size(), 1u);  // the opening paint
    run.on_key(MenuKey::Home);
    run.on_key(MenuKey::Home);
    run.on_key(MenuKey::Up);
    ASSERT_EQ(host.painted.size(), 3u);
    EXPECT_EQ(host.painted[1].hot, std::optional<std::size_t>(0));
    EXPECT_EQ(host.painted[2].hot, std::optional<std::size_t>(3));
}

TEST(MenuRunOpening, CreatesPaintsAndShowsAtItsPlace) {
    const MenuItems items = sample_items();
    FakeHost host;
    MenuRun run(host, screen, 1.0f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    // 130 DIP wide, 10 + 3 x 28 + 2 x 9 = 112 tall, with the 10-DIP margin around.
    const MenuLevel& root = run.levels().front();
    // The point is where the visible menu starts; the window starts a margin earlier and is 130 +
    // 20 by 112 + 20. The host is given the window's corner, not the point.
    EXPECT_EQ(root.rect, (RectI{90, 90, 240, 222}));
    EXPECT_EQ(host.created, (std::vector<PointI>{{90, 90}}));
    EXPECT_EQ(host.shown, (std::vector<MenuWindow>{root.window}));
    EXPECT_EQ(root.hot, std::nullopt);
}

TEST(MenuRunOpening, ScaledByTheMonitorsScale) {
    const MenuItems items = sample_items();
    FakeHost host;
    MenuRun run(host, screen, 1.5f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    // 195 x 168 pixels visible, 15 pixels of margin.
    EXPECT_EQ(run.levels().front().rect, (RectI{85, 85, 310, 283}));
}

TEST(MenuRunOpening, FlipsNearTheRightAndBottomEdges) {
    const MenuItems items = sample_items();
    FakeHost host;
    MenuRun run(host, screen, 1.0f);
    // 100 pixels from the right edge and 50 from the bottom.
    ASSERT_TRUE(run.open_root(items, {1820, 990}));
    EXPECT_EQ(run.levels().front().rect, (RectI{1820 - 130 - 10, 990 - 112 - 10, 1830, 1000}));
}

TEST(MenuRunOpening, ARootThatCannotBeCreatedOpensNothing) {
    const MenuItems items = sample_items();
    FakeHost host;
    host.fail_create_at = 0;
    MenuRun run(host, screen, 1.0f);
    EXPECT_FALSE(run.open_root(items, {100, 100}));
    EXPECT_TRUE(run.levels().empty());
    EXPECT_TRUE(host.painted.empty());
    EXPECT_TRUE(host.shown.empty());
}

// Unlike a failing root, a failing submenu does not spoil the run: the root stays open and no
// result is set.
TEST(MenuRunOpening, ASubmenuThatCannotBeCreatedLeavesTheLevels) {
    const MenuItems items = sample_items();
    FakeHost host;
    host.fail_create_at = 1;
    MenuRun run(host, screen, 1.0f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    run.on_key(MenuKey::End);
    run.on_key(MenuKey::Right);
    EXPECT_EQ(run.levels().size(), 1u);
    EXPECT_FALSE(run.finished());
}

TEST(MenuRunOpening, SubmenuOpensRightOfItsParentOrFlipsToTheLeft) {
    struct Case {
        const char* name;
        PointI position;
        // In the first case the root's visible part ends at 230, so the submenu is visible from
        // 232 and its window starts at 222. Down, "Color" starts at 90 + 80 = 170; less 5 for the
        // inner margin and 10 for the shadow margin that gives 155.
        RectI submenu;
        bool left;  // the root's arrow for it points left
    };
    // The root is 130 x 112 (visible); the submenu 130 x 75. Its item "Color"
    // lies 80 DIP down the root window.
    const Case cases[] = {
        {"room on the right", {100, 100}, {222, 155, 372, 250}, false},
        // The root flips to the left of the point; its submenu does not fit on
        // the right either and opens 2 DIP left of the root's visible edge.
        {"at the right edge", {1900, 100}, {1628, 155, 1778, 250}, true},
        // The root fits, its submenu does not.
        {"the submenu past the right edge", {1700, 100}, {1558, 155, 1708, 250}, true},
        // Near the bottom the submenu ends at the parent item's bottom.
        {"near the bottom", {100, 920}, {222, 938, 372, 1033}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuItems items = sample_items();
        FakeHost host;
        MenuRun run(host, screen, 1.0f);
        ASSERT_TRUE(run.open_root(items, c.position));
        // Known before the submenu opens, so that the root's arrow points its way.
        ASSERT_EQ(run.levels()[0].submenu_left.size(), items.size());
        EXPECT_EQ(run.levels()[0].submenu_left[3], c.left);
        EXPECT_FALSE(run.levels()[0].submenu_left[0]);  // no submenu
        run.on_key(MenuKey::End);
        run.on_key(MenuKey::Right);
        ASSERT_EQ(run.levels().size(), 2u);
        EXPECT_EQ(run.levels()[1].rect, c.submenu);
        EXPECT_EQ(run.levels()[1].rect.left < run.levels()[0].rect.left, c.left);
        // Level with the parent item, or ending at its bottom.
        const RectI root = run.levels()[0].rect;
        // 80 is the top of "Color" in DIP, equal to pixels at scale 1. The 15 below is shadow plus
        // inner margin, the distance from the window's edge to its first or last item.
        const std::int32_t item_top = root.top + 80;
        const bool below = run.levels()[1].rect.top + 15 == item_top;
        const bool above = run.levels()[1].rect.bottom - 15 == item_top + 28;
        EXPECT_TRUE(below || above);
    }
}

TEST(MenuRunClosing, DestroysFromTheDeepestLevel) {
    const MenuItems items = sample_items();
    FakeHost host;
    {
        // The block ends the life of the run before the host is examined; its destructor is what
        // closes the levels.
        MenuRun run(host, screen, 1.0f);
        ASSERT_TRUE(run.open_root(items, {100, 100}));
        run.on_key(MenuKey::End);
        run.on_key(MenuKey::Right);
        ASSERT_EQ(run.levels().size(), 2u);
    }
    EXPECT_EQ(host.destroyed, (std::vector<MenuWindow>{FakeHost::token(2), FakeHost::token(1)}));
}

// A point on item `index` of a level, in screen pixels at scale 1.
PointI on_item(const MenuRun& run, std::size_t level, std::size_t index) {
    const MenuLevel& l = run.levels()[level];
    // 40 and 10 pixels in lie within an item of 28 DIP; a separator is only 9 tall, so index must
    // name an item. Adding DIP to pixels holds at scale 1 only.
    return {l.rect.left + 40, l.rect.top + static_cast<std::int32_t>(menu_item_top(*l.items, index)) + 10};
}

class MenuRunPointer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.open_root(items, {100, 100}));
        // {5, 5} is outside the menu, so the first move of a test onto an item is not taken for
        // the pointer resting there.
        run.start_loop({5, 5});
    }
    // Opens the submenu of "Color" with the pointer.
    void open_colour_submenu(std::uint32_t now) {
        // Nothing else is open yet, so moving onto "Color" opens its submenu at once; the 220 ms
        // wait applies to switching away from an open one.
        run.on_mouse_move(on_item(run, 0, 3), now);
        ASSERT_EQ(run.levels().size(), 2u);
    }
    MenuItems items = sample_items();
    FakeHost host;
    MenuRun run{host, screen, 1.0f};
};

// A first move to the very point where the pointer rested reports no movement, so a menu that
// opens under the pointer does not light up an item. Only the first is ignored: the second at the
// same point counts.
TEST_F(MenuRunPointer, TheFirstMoveAtTheRestingPointIsIgnored) {
    MenuRun resting(host, screen, 1.0f);
    ASSERT_TRUE(resting.open_root(items, {100, 100}));
    const PointI edit = on_item(resting, 0, 0);
    resting.start_loop(edit);
    resting.on_mouse_move(edit, 0);
    EXPECT_EQ(resting.levels()[0].hot, std::nullopt);
    resting.on_mouse_move(edit, 10);
    EXPECT_EQ(resting.levels()[0].hot, std::optional<std::size_t>(0));
}

TEST_F(MenuRunPointer, AFirstMoveElsewhereCounts) {
    run.on_mouse_move(on_item(run, 0, 2), 0);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(2));
}

// Two kinds of nowhere are told apart: a point on the level but on no item clears the hot item, a
// point outside leaves it as it is.
TEST_F(MenuRunPointer, HotFollowsThePointerAndClearsOnSeparatorsAndTheMargin) {
    run.on_mouse_move(on_item(run, 0, 0), 0);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(0));
    const RectI r = run.levels()[0].rect;
    run.on_mouse_move({r.left + 40, r.top + 15 + 28 + 4}, 10);  // the separator
    EXPECT_EQ(run.levels()[0].hot, std::nullopt);
    run.on_mouse_move(on_item(run, 0, 2), 20);
    run.on_mouse_move({r.left + 3, r.top + 60}, 30);  // the shadow margin
    EXPECT_EQ(run.levels()[0].hot, std::nullopt);
    run.on_mouse_move(on_item(run, 0, 2), 40);
    run.on_mouse_move({r.right + 50, r.top + 60}, 50);  // outside: nothing changes
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(2));
}

// With the keyboard the first item would be hot; opened by the pointer, the submenu waits for the
// pointer to reach it.
TEST_F(MenuRunPointer, ASubmenuOpensAtOnceWithNothingHot) {
    open_colour_submenu(0);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(3));
    EXPECT_EQ(run.levels()[1].hot, std::nullopt);
}

// The switch starts at 1000 and is due at 1220. Until then the submenu stays and its parent item
// remains hot, though the pointer is on another; the tick at 1220 closes the submenu and makes
// item 2 hot in one step.
TEST_F(MenuRunPointer, AnotherParentItemTakesOverAfter220ms) {
    open_colour_submenu(0);
    run.on_mouse_move(on_item(run, 0, 2), 1000);
    EXPECT_TRUE(run.switch_pending());
    run.on_tick({1219, true, false, false});
    EXPECT_EQ(run.levels().size(), 2u);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(3));
    run.on_tick({1220, true, false, false});
    EXPECT_EQ(run.levels().size(), 1u);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(2));
    EXPECT_FALSE(run.switch_pending());
}

TEST(MenuRunCrossing, CrossingTheNextItemIntoTheSubmenuKeepsItOpen) {
    const MenuItems items = {item("Color", 0, {item("Red", 21), item("Green", 23), item("Purple", 24)}),
                             item("Edit", 4), item("Delete", 5)};
    FakeHost host;
    MenuRun run(host, screen, 1.0f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    run.start_loop({5, 5});
    run.on_mouse_move(on_item(run, 0, 0), 0);
    ASSERT_EQ(run.levels().size(), 2u);
    // Down and to the right: across "Edit", into the submenu's second item.
    run.on_mouse_move(on_item(run, 0, 1), 1000);
    ASSERT_TRUE(run.switch_pending());
    // Reaching the submenu after 150 ms drops the pending switch, so the tick at 1400, past the
    // 1220 when it was due, closes nothing.
    run.on_mouse_move(on_item(run, 1, 1), 1150);
    EXPECT_FALSE(run.switch_pending());
    run.on_tick({1400, true, false, false});
    EXPECT_EQ(run.levels().size(), 2u);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(0));
    EXPECT_EQ(run.levels()[1].hot, std::optional<std::size_t>(1));
}

// Coming back within the 220 ms ends the wait for good: the tick at 1500 no longer finds a switch
// to make.
TEST_F(MenuRunPointer, BackOnTheHotItemCancelsTheSwitch) {
    open_colour_submenu(0);
    run.on_mouse_move(on_item(run, 0, 0), 1000);
    run.on_mouse_move(on_item(run, 0, 3), 1100);
    EXPECT_FALSE(run.switch_pending());
    run.on_tick({1500, true, false, false});
    EXPECT_EQ(run.levels().size(), 2u);
}

// The second move, 3 pixels down on the same item, must not restart the wait. Counted from 1200 it
// would be due at 1420, and the tick at 1220 would still find two levels.
TEST_F(MenuRunPointer, MovingOnTheSameItemKeepsTheFirstStart) {
    open_colour_submenu(0);
    run.on_mouse_move(on_item(run, 0, 0), 1000);
    PointI later = on_item(run, 0, 0);
    later.y += 3;
    run.on_mouse_move(later, 1200);
    run.on_tick({1220, true, false, false});
    EXPECT_EQ(run.levels().size(), 1u);
    EXPECT_EQ(run.levels()[0].hot, std::optional<std::size_t>(0));
}

TEST_F(MenuRunPointer, ASwitchToAnotherSubmenuItemOpensThatSubmenu) {
    MenuItems two = {item("Color", 0, {item("Red", 21)}), item("Size", 0, {item("Small", 31), item("Large", 32)})};
    FakeHost other_host;
    MenuRun other(other_host, screen, 1.0f);
    ASSERT_TRUE(other.open_root(two, {100, 100}));
    other.start_loop({5, 5});
    other.on_mouse_move(on_item(other, 0, 0), 0);
    ASSERT_EQ(other.levels().size(), 2u);
    other.on_mouse_move(on_item(other, 0, 1), 500);
    other.on_tick({720, true, false, false});
    ASSERT_EQ(other.levels().size(), 2u);
    EXPECT_EQ(other.levels()[0].hot, std::optional<std::size_t>(1));
    // The old submenu closes and the new one opens in the same tick, at 500 + 220, so there are 2
    // levels before and after. Which submenu is open shows in the items pointer, which refers to
    // the item's own list and not to a copy.
    EXPECT_EQ(other.levels()[1].items, &two[1].submenu);
    EXPECT_EQ(other.levels()[1].hot, std::nullopt);
}

TEST_F(MenuRunPointer, ReleasingAButtonChoosesOrOpens) {
    // On the margin, a separator or outside: nothing.
    const RectI r = run.levels()[0].rect;
    run.on_button_up({r.left + 2, r.top + 20});
    run.on_button_up({r.left + 40, r.top + 47});
    run.on_button_up({r.right + 40, r.top + 20});
    EXPECT_FALSE(run.finished());
    // On the submenu item: it opens; once more on it: stays open.
    run.on_button_up(on_item(run, 0, 3));
    ASSERT_EQ(run.levels().size(), 2u);
    // Kept to show that the second release leaves the same window open instead of closing and
    // opening it again, which would give a new number.
    const MenuWindow submenu = run.levels()[1].window;
    run.on_button_up(on_item(run, 0, 3));
    ASSERT_EQ(run.levels().size(), 2u);
    EXPECT_EQ(run.levels()[1].window, submenu);
    // On an item of the submenu: chosen.
    run.on_button_up(on_item(run, 1, 2));
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.result(), 23u);
}

// No move came before, so the choice comes from the point of the release and not from the hot
// item.
TEST_F(MenuRunPointer, ReleasingOnAPlainItemChoosesIt) {
    run.on_button_up(on_item(run, 0, 2));
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.result(), 5u);
}

// The point at 223, 175 lies in the submenu's margin but also on the root's "Color", which spans
// 170 to 198 down and reaches 230 across. The deeper level wins and answers with no item instead
// of passing the point on to the root.
TEST_F(MenuRunPointer, HitTestFindsTheDeepestLevelFirst) {
    open_colour_submenu(0);
    const RectI sub = run.levels()[1].rect;
    // The submenu's margin overlaps the root's right margin.
    const RectI root = run.levels()[0].rect;
    ASSERT_LT(sub.left, root.right);
    const std::optional<MenuHit> hit = run.hit_test({sub.left + 1, sub.top + 20});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->level, 1u);
    EXPECT_EQ(hit->item, std::nullopt);
    EXPECT_EQ(run.hit_test({sub.right, sub.top + 20}), std::nullopt);
}

TEST(MenuRunHitTest, AtOneAndAHalf) {
    const MenuItems items = sample_items();
    FakeHost host;
    MenuRun run(host, screen, 1.5f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    const RectI r = run.levels()[0].rect;  // 85, 85, ...
    // "Delete" spans 52-80 DIP: 78-120 pixels down the window.
    EXPECT_EQ(run.hit_test({r.left + 60, r.top + 78}), (std::optional<MenuHit>(MenuHit{0, 2})));
    EXPECT_EQ(run.hit_test({r.left + 60, r.top + 119}), (std::optional<MenuHit>(MenuHit{0, 2})));
    // Pixel 119 is 79.33 DIP and still "Delete"; pixel 120 is exactly 80, the top of "Color".
    EXPECT_EQ(run.hit_test({r.left + 60, r.top + 120}), (std::optional<MenuHit>(MenuHit{0, 3})));
    EXPECT_EQ(run.hit_test({r.left + 14, r.top + 100}), (std::optional<MenuHit>(MenuHit{0, std::nullopt})));
}

struct TickCase {
    const char* name;
    // A tick holds the time, whether the program is in the foreground, whether a button is down
    // and whether the pointer is over another program, in that order.
    std::vector<MenuTick> ticks;
    bool leaves;
};

TEST(MenuRunTick, ClosesWhenTheProgramLosesTheForegroundOrAPressGoesElsewhere) {
    // Losing the foreground counts only after having had it, so a run that never gets it stays
    // open. A press over another program ends the run at once, foreground or not; a press on our
    // own windows or the pointer elsewhere without a press does not.
    const TickCase cases[] = {
        {"never the foreground, no press", {{0, false, false, false}, {40, false, false, false}}, false},
        {"the foreground throughout", {{0, true, false, false}, {40, true, false, false}}, false},
        {"foreground lost", {{0, true, false, false}, {40, false, false, false}}, true},
        {"foreground gained late, then lost",
         {{0, false, false, false}, {40, true, false, false}, {80, false, false, false}},
         true},
        {"a press on our own windows", {{0, true, true, false}, {40, true, true, false}}, false},
        {"a press on another program", {{0, true, true, true}}, true},
        {"a press elsewhere before ever being the foreground", {{0, false, true, true}}, true},
        {"a press on our windows after losing the foreground",
         {{0, true, false, false}, {40, false, true, false}},
         true},
        {"the pointer over another program without a press", {{0, true, false, true}}, false},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuItems items = sample_items();
        FakeHost host;
        MenuRun run(host, screen, 1.0f);
        ASSERT_TRUE(run.open_root(items, {100, 100}));
        for (const MenuTick& tick : c.ticks) run.on_tick(tick);
        EXPECT_EQ(run.finished(), c.leaves);
        if (c.leaves) {
            EXPECT_EQ(run.result(), 0u);
        }
    }
}

// Return has already chosen 4; a later leave must not turn that into 0.
TEST(MenuRunLeave, TheFirstResultCounts) {
    const MenuItems items = sample_items();
    FakeHost host;
    MenuRun run(host, screen, 1.0f);
    ASSERT_TRUE(run.open_root(items, {100, 100}));
    run.on_key(MenuKey::Down);
    run.on_key(MenuKey::Return);
    run.leave(0);
    EXPECT_EQ(run.result(), 4u);
}

}  // namespace
