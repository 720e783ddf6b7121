/*
 * Checks PanelHitMap, which takes regions in paint order and then tells which one lies under a
 * point. Regions may overlap, and where they do, the one appended last is found. Beside the
 * regions, the map keeps a scroll record and an add-row rectangle per area, each looked up by
 * AreaKey. The last test covers the packing of an AreaKey into the two payload numbers.
 */
#include "render/hit_map.h"

#include <gtest/gtest.h>

namespace {

TEST(HitMap, TopmostRegionIsTheLastAppended) {
    PanelHitMap map;
    map.push_region({0, 0, 100, 100}, HitKind::TaskArea, 0, 0);
    map.push_region({10, 10, 50, 30}, HitKind::RowText, 7);
    map.push_region({40, 10, 50, 30}, HitKind::RowDeleteButton, 7);

    struct Case {
        PointF point;
        std::optional<HitKind> kind;
    };
    const Case cases[] = {
        {{45, 20}, HitKind::RowDeleteButton},  // in all three
        {{20, 20}, HitKind::RowText},
        {{5, 5}, HitKind::TaskArea},
        {{40, 10}, HitKind::RowDeleteButton},  // left and top edges are inside
        {{50, 20}, HitKind::TaskArea},         // right edge of the button is outside
        {{20, 30}, HitKind::TaskArea},         // bottom edge of the row is outside
        {{100, 50}, std::nullopt},
        {{-0.01f, 50}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const HitRegion* found = map.find_region(c.point);
        // find_region returns null when no region holds the point, so this check has to stop the
        // test before the kind is read. Rectangles are half open: x = 50 is outside {10, 10, 50,
        // 30}, while x = 40 is inside {40, 10, 50, 30}.
        ASSERT_EQ(found != nullptr, c.kind.has_value());
        if (found) {
            EXPECT_EQ(found->kind, *c.kind);
        }
    }
}

TEST(HitMap, EqualRectanglesFindTheLaterOne) {
    PanelHitMap map;
    map.push_region({0, 0, 10, 10}, HitKind::RowText, 1);
    map.push_region({0, 0, 10, 10}, HitKind::RowText, 2);
    ASSERT_NE(map.find_region({5, 5}), nullptr);
    EXPECT_EQ(map.find_region({5, 5})->a, 2u);
}

TEST(HitMap, EmptyMapFindsNothing) {
    const PanelHitMap map;
    EXPECT_EQ(map.find_region({0, 0}), nullptr);
    EXPECT_EQ(map.find_area_scroll(AreaKey::undated()), nullptr);
    EXPECT_FALSE(map.add_row_rect(AreaKey::undated()).has_value());
}

TEST(HitMap, AreaRecordsAreFoundByArea) {
    PanelHitMap map;
    map.push_area_scroll({AreaKey::of_day(20000), 3, 9});
    map.push_area_scroll({AreaKey::undated(), 1, 4});
    map.set_add_row_rect(AreaKey::of_day(20000), {1, 2, 3, 4});
    map.set_add_row_rect(AreaKey::of_day(20000), {5, 6, 7, 8});  // a later paint step replaces it

    ASSERT_NE(map.find_area_scroll(AreaKey::undated()), nullptr);
    EXPECT_EQ(map.find_area_scroll(AreaKey::undated())->row_count, 4u);
    ASSERT_NE(map.find_area_scroll(AreaKey::of_day(20000)), nullptr);
    EXPECT_EQ(map.find_area_scroll(AreaKey::of_day(20000))->first_row, 3u);
    EXPECT_EQ(map.find_area_scroll(AreaKey::of_day(20001)), nullptr);
    // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(map.add_row_rect(AreaKey::of_day(20000)), (RectF{5, 6, 7, 8}));
    EXPECT_FALSE(map.add_row_rect(AreaKey::undated()).has_value());
}

TEST(HitMap, AreaPayloadsRoundTrip) {
    const AreaKey areas[] = {AreaKey::undated(),  AreaKey::of_day(0),       AreaKey::of_day(20455),
                             AreaKey::of_day(-1), AreaKey::of_day(-719162), AreaKey::of_day(2932896)};
    for (AreaKey area : areas) {
        SCOPED_TRACE(area.day());
        EXPECT_EQ(area_from_payload(area_payload_a(area), area_payload_b(area)), area);
    }
    // The first payload separates undated (0) from a day (1), so day 0 can't turn into undated on
    // the way back.
    EXPECT_EQ(area_payload_a(AreaKey::undated()), 0u);
    EXPECT_EQ(area_payload_a(AreaKey::of_day(5)), 1u);
    EXPECT_EQ(area_payload_b(AreaKey::of_day(5)), 5u);
    // A negative day is stored in two's complement: -1 becomes 2^64 - 1, and reading that as
    // signed gives -1 again.
    EXPECT_EQ(area_payload_b(AreaKey::of_day(-1)), 0xFFFFFFFFFFFFFFFFull);
}

}  // namespace
