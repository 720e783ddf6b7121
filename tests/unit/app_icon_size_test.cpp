/*
 * Checks the small and large icon sizes computed for a range of DPI values, then checks that the
 * generator's size list holds the sizes needed at common scalings, so that the shell need not
 * rescale them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../../resources/tavolin_icon_art.h"
#include "services/app_icon_size.h"

namespace {

struct SizeCase {
    std::uint32_t dpi;
    AppIconSizes sizes;
};

class IconSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(IconSizes, GrowWithTheDpi) { EXPECT_EQ(app_icon_sizes(GetParam().dpi), GetParam().sizes); }

// From 96 up the small icon is 16 * dpi / 96 and the large one twice that: 120 gives 20 and 40.
// Lower values, 0 included, stay at 16 and 32.
INSTANTIATE_TEST_SUITE_P(AppIcon, IconSizes,
                         testing::Values(SizeCase{0, {16, 32}}, SizeCase{72, {16, 32}}, SizeCase{96, {16, 32}},
                                         SizeCase{120, {20, 40}}, SizeCase{144, {24, 48}}, SizeCase{168, {28, 56}},
                                         SizeCase{192, {32, 64}}, SizeCase{240, {40, 80}}, SizeCase{288, {48, 96}},
                                         SizeCase{384, {64, 128}}));

bool committed_has(int size) {
    return std::find(tavolin_icon::sizes.begin(), tavolin_icon::sizes.end(), size) != tavolin_icon::sizes.end();
}

// At 100, 125, 150 and 200 % both icons are drawn from an image of their own
// size, never scaled; at 250, 300 and 400 % the small one still is.
TEST(AppIcon, CommittedIconHoldsTheSizesTheShellAsksFor) {
    for (const std::uint32_t dpi : {96u, 120u, 144u, 192u}) {
        const AppIconSizes sizes = app_icon_sizes(dpi);
        EXPECT_TRUE(committed_has(sizes.small)) << dpi;
        EXPECT_TRUE(committed_has(sizes.large)) << dpi;
    }
    // The large icon is left out here: at 240 it would be 80.
    for (const std::uint32_t dpi : {240u, 288u, 384u}) EXPECT_TRUE(committed_has(app_icon_sizes(dpi).small)) << dpi;
}

}  // namespace
