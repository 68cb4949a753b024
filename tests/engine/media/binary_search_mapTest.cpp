// The sorted map behind the glyph lookup: unsigned key order, replacement, growth and clearing.

#include "engine/media/binary_search_map.h"

#include <gtest/gtest.h>

namespace Kavra::System {
namespace {

TEST(binary_search_mapTest, FindsKeysInUnsignedOrderWhateverTheInsertionOrder)
{
    binary_search_map<std::uint32_t, int> map;
    const std::uint32_t keys[] = {0xA082, 7, 0xFFFFFFFFu, 0, 0x8000'0000u, 42};
    for (int i = 0; i < 6; ++i)
        map.Insert(keys[i], i);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(map.Find(keys[i]), nullptr) << keys[i];
        EXPECT_EQ(*map.Find(keys[i]), i);
    }
    EXPECT_EQ(map.Find(8), nullptr);
    EXPECT_EQ(map.Find(0xFFFFFFFEu), nullptr);
    map.Insert(42, 99); // an existing key takes the new value
    EXPECT_EQ(*map.Find(42), 99);
    EXPECT_EQ(map.Count(), 6);
}

TEST(binary_search_mapTest, GrowsByDoublingKeepsReservedRoomAndClears)
{
    binary_search_map<std::uint32_t, int> map;
    std::vector<std::int32_t> capacities;
    for (std::uint32_t key = 10; key > 5; --key) {
        map.Insert(key, int(key));
        capacities.push_back(map.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::int32_t>{1, 2, 4, 4, 8}));
    map.Reserve(3); // smaller than the capacity: nothing changes
    EXPECT_EQ(map.Capacity(), 8);
    map.Reserve(20);
    EXPECT_EQ(map.Capacity(), 20);
    EXPECT_EQ(*map.Find(6), 6);
    map.Reserve(0);
    EXPECT_EQ(map.Capacity(), 0);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find(6), nullptr);
}

} // namespace
} // namespace Kavra::System
