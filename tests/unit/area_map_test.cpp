#include "model/area_map.h"

#include <gtest/gtest.h>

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
        map.settle_appended();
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

}  // namespace
