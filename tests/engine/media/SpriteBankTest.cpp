// The sprite-bank builder: banks it makes load in the engine, and it refuses files that are
// no pictures.

#include "BankFixtures.h"

#include "engine/media/CTexCache.h"

namespace Kavra::Testing {
namespace {

using SpriteBankTest = BankFixture;

TEST_F(SpriteBankTest, NestedBankLoadsEveryPictureOfEachObject)
{
    CTexCacheContainer bank("built.cat", true);
    CTexCache* first = bank.Acquire(0, false);
    CTexCache* second = bank.Acquire(1, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<spritebank::Picture> pictures = SmallPictures();
    // Turns a picture's file bytes into a string, the form in which TextureText gives a texture's
    // content.
    const auto text = [](const spritebank::Picture& p) { return std::string(p.file.begin(), p.file.end()); };
    EXPECT_EQ(TextureText(first->TryGetTexture(0)), text(pictures[0]));
    EXPECT_EQ(TextureText(first->TryGetTexture(1)), text(pictures[1]));
    // The first object holds two pictures, so index 2 is past its end and yields null. The second
    // object starts with picture 1, which shows that each object counts its own from 0.
    EXPECT_EQ(first->TryGetTexture(2), nullptr);
    EXPECT_EQ(TextureText(second->TryGetTexture(0)), text(pictures[1]));
    bank.Release(0);
    bank.Release(1);
}

TEST(SpriteBankBuilderTest, RefusesFilesThatAreNoPictures)
{
    std::vector<spritebank::Picture> pictures = SmallPictures();
    // One bad entry after usable pictures is enough: the flat and the nested builder must both
    // throw instead of leaving it out.
    pictures.push_back({"notes.txt", {'h', 'i'}});
    EXPECT_THROW(spritebank::BuildBank(pictures, {}), std::runtime_error);
    EXPECT_THROW(spritebank::BuildNestedBank({pictures}, {}), std::runtime_error);
}

} // namespace
} // namespace Kavra::Testing
