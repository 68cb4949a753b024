// The ability names, which also name the cause of a death.

#include "app/AbilityNameTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test's own strings are Shift-JIS like the table's.
TEST(AbilityNameTable, GapsAreEmptyAndNamesSitAtTheirIds)
{
    for (std::int32_t id : {0, 7, 15, 22, 140, 152, -1, 355})
        EXPECT_EQ(AbilityNameTable::Get(id), nullptr) << id;
    const std::pair<std::int32_t, std::string> named[] = {
        {1, "通常弾幕"},         {5, "痛恨"},        {23, "審判「ラストジャッジメント」"},
        {144, "超高速移動\t"},   {179, "越後ショート"}, {261, "怨返しの札"},
        {287, "地雷"},           {354, "オンバシラ"},
    };
    for (const auto& [id, name] : named) {
        ASSERT_NE(AbilityNameTable::Get(id), nullptr) << id;
        EXPECT_EQ(std::string(AbilityNameTable::Get(id)), name) << id;
    }
    std::int32_t count = 0;
    for (std::int32_t id = 0; id < AbilityNameTable::kCount; ++id)
        count += AbilityNameTable::Get(id) != nullptr;
    EXPECT_EQ(count, 355 - 6);
}

} // namespace
