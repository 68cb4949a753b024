#include "items/ItemNameTree.h"
#include "items/ItemTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NameTree : public ::testing::Test {
protected:
    void SetUp() override { tree.Build(); }
    bool Has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    ItemNameTree tree;
};

TEST_F(NameTree, EveryKeyKeepsOneValuePerCategory)
{
    // 355 pairs; the repeated amulet keys, card 35's "まほう", orb 94's "へんかん" and the other
    // keys repeated within a category add nothing, while orbs keep the keys cards also hold.
    EXPECT_EQ(tree.GetValueCount(), 344);
    EXPECT_EQ(tree.CollectByPrefix("きせき", Orb), std::vector<std::string>{"きせき"});
    EXPECT_TRUE(Has(tree.CollectByPrefix("きせき", Card), "きせき"));
    EXPECT_EQ(tree.CollectByPrefix("まほう", Card), std::vector<std::string>{"まほう"});
    EXPECT_FALSE(tree.Insert("きせき", std::string("\x08\x00", 2) + "other"));
    EXPECT_TRUE(tree.Insert("きせき", std::string("\x04\x00", 2) + "new"));
}

TEST_F(NameTree, PrefixesCollectTheirCategorysTexts)
{
    EXPECT_EQ(tree.CollectByPrefix("はくれい", Amulet), std::vector<std::string>{"はくれいアミュレット"});
    const auto drugs = tree.CollectByPrefix("ぎ", Drug);
    EXPECT_TRUE(Has(drugs, "ぎょくろ"));
    EXPECT_TRUE(Has(drugs, "ぎゃっこうやく"));
    EXPECT_FALSE(Has(drugs, "りょくちゃ"));
    EXPECT_TRUE(tree.CollectByPrefix("ぬ", Drug).empty());
    EXPECT_TRUE(tree.CollectByPrefix("ぎ", Weapon).empty());
    EXPECT_EQ(tree.CollectByPrefix("", Sukima).size(), 17u); // 15 kinds, two with a second key

    // The first byte of "ぎ" alone still leads on.
    const std::string half = std::string("ぎ").substr(0, 1);
    const auto byHalf = tree.CollectByPrefix(half, Drug);
    EXPECT_TRUE(Has(byHalf, "ぎょくろ"));
    EXPECT_EQ(byHalf.size(), tree.CollectByPrefix("", Drug).size()) << "every hiragana shares that byte";
}

TEST(NameTreeOrder, ChildrenComeBeforeFollowingSiblingsAndOwnValuesLast)
{
    ItemNameTree tree;
    const auto value = [](const char* text) { return std::string("\x04\x00", 2) + text; };
    ASSERT_TRUE(tree.Insert("ab", value("ab")));
    ASSERT_TRUE(tree.Insert("a", value("a")));
    ASSERT_TRUE(tree.Insert("ac", value("ac")));
    ASSERT_TRUE(tree.Insert("abd", value("abd")));
    // Under "a" the children are "c" (the newest comes first) then "b" with its child "d". Each
    // node gives its child's values, then its followers', then its own: "abd", "ab", "ac".
    EXPECT_EQ(tree.CollectByPrefix("a", Drug), (std::vector<std::string>{"abd", "ab", "ac", "a"}));
    EXPECT_EQ(tree.CollectByPrefix("", Drug).back(), "a");
}

} // namespace
