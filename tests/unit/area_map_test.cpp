#include "model/area_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using Map = SortedAreaMap<int, std::vector<int>>;
using Entries = std::vector<std::pair<int, std::vector<int>>>;

Entries entries_of(const Map& map) { return Entries(map.begin(), map.end()); }

// Values appended to keys in any order end as one list per key, the keys in
// order and each list in the order its values came, whatever the mix: many
// runs of a few keys, so that a sort that is not stable would show.
TEST(SortedAreaMap, AppendedAreasEndInOrderWithTheirValuesInTheOrderTheyCame) {
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::vector<int>> key_orders = {{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 2, 2},
                                                      {},           {5},          {3, 1, 3, 1, 3, 1, 2}};
    for (const std::vector<int>& keys : key_orders) {
        Map map;
        std::map<int, std::vector<int>> expected;
        int value = 0;
        for (const int key : keys) {
            for (int i = 0; i < 3; ++i, ++value) {
                map.appended_list_for(key).push_back(value);
                expected[key].push_back(value);
            }
        }
        // Only keys out of order make the entries move.
        EXPECT_EQ(map.settle_appended(), !std::is_sorted(keys.begin(), keys.end()));
        EXPECT_EQ(entries_of(map), Entries(expected.begin(), expected.end()));
    }
    for (int round = 0; round < 50; ++round) {
        Map map;
        std::map<int, std::vector<int>> expected;
        for (int value = 0; value < 300; ++value) {
            const int key = pick(6);
            const int run = 1 + pick(3);
            for (int i = 0; i < run; ++i) {
                map.appended_list_for(key).push_back(value * 10 + i);
                expected[key].push_back(value * 10 + i);
            }
        }
        map.settle_appended();
        ASSERT_EQ(entries_of(map), Entries(expected.begin(), expected.end())) << "round " << round;
    }
}

// After loading, the map keeps its keys in order through every change.
TEST(SortedAreaMap, ListsMadeAndErasedInAnyOrderStayInKeyOrder) {
    Map map;
    for (const int key : {5, 1, 9, 5, 3, 9, 0}) map.list_for(key).push_back(key);
    EXPECT_EQ(entries_of(map), (Entries{{0, {0}}, {1, {1}}, {3, {3}}, {5, {5, 5}}, {9, {9, 9}}}));
    map.erase(3);
    map.erase(4);
    ASSERT_NE(map.find(5), nullptr);
    EXPECT_EQ(*map.find(5), (std::vector<int>{5, 5}));
    EXPECT_EQ(map.find(3), nullptr);
    EXPECT_FALSE(map.contains(4));
    EXPECT_EQ(entries_of(map), (Entries{{0, {0}}, {1, {1}}, {5, {5, 5}}, {9, {9, 9}}}));
}

// The index a key's entry is given at holds that key until an area before it
// is made or erased; index_of finds it again.
TEST(SortedAreaMap, AGivenIndexHoldsItsKeyUntilAnAreaBeforeItComesOrGoes) {
    Map map;
    for (const int key : {2, 4, 6}) map.list_for(key).push_back(key);
    const std::size_t four = map.index_for(4);
    EXPECT_EQ(four, 1u);
    EXPECT_TRUE(map.holds(four, 4));
    EXPECT_FALSE(map.holds(four, 6));
    EXPECT_FALSE(map.holds(9, 4));
    EXPECT_EQ(map.index_for(8), 3u);  // after it: the index still holds
    EXPECT_TRUE(map.holds(four, 4));
    EXPECT_EQ(map.index_for(3), 1u);  // before it
    EXPECT_FALSE(map.holds(four, 4));
    EXPECT_EQ(map.index_of(4), 2u);
    EXPECT_EQ(map.at(map.index_of(4)), std::vector<int>{4});
    map.erase(2);
    EXPECT_EQ(map.index_of(4), 1u);
    EXPECT_EQ(map.index_of(5), map.size());
    EXPECT_EQ(map.appended_index_for(8), 3u);  // the last key's entry
    EXPECT_EQ(map.appended_index_for(1), 4u);  // a new last entry, out of order
    EXPECT_EQ(map.size(), 5u);
}

}  // namespace
