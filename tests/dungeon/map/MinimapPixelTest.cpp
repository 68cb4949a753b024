// The minimap drawn with the data file's atlas on the real renderer, over the field: it lies
// over the middle of the screen, where the leader's neighbours stand, so what is under its
// tiles must still show through them.

#include "MapFixture.h"

#include "dungeon/map/Minimap.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "platform/picture/Picture.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/ProgramDataFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::int32_t kMinimapAtlas = 3; // the common bank's minimap texture

const std::vector<std::string> kMinimapPixelFloor = {
    "HHHHHHHHHHHHHHHH",
    "H..............H",
    "H..............H",
    "H......@.......H",
    "H..............H",
    "HHHHHHHHHHHHHHHH",
};

TEST(MinimapPixels, WhatStandsUnderTheMinimapStillShowsThroughItsTiles)
{
    Kavra::Testing::OffscreenGraphics offscreen;
    ASSERT_TRUE(offscreen.Ready());
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
    auto bank = std::make_unique<Kavra::CTexCacheContainer>("dungeon_common.cat", true);
    Kavra::CTexCache* common = bank->Acquire(0, false);
    ASSERT_NE(common, nullptr);
    Kavra::Graphics::IKavraTexture* atlas = common->TryGetTexture(kMinimapAtlas);
    ASSERT_NE(atlas, nullptr);

    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kMinimapPixelFloor));
    f.map.CreateOverlays();
    for (const auto& cell : f.map.Cells)
        cell->Seen = 1;
    f.host.MinimapSetting = 2; // on the right, over the field beside the leader
    Minimap& minimap = *f.map.GetMinimap();
    minimap.UpdateLayout();

    // The field under the minimap, a bright red standing for the characters there, then the
    // minimap; and the minimap alone over black.
    auto frame = [&](bool field) {
        auto* renderer = offscreen.renderer;
        auto& drawer = *renderer->GetSpriteDraw();
        EXPECT_EQ(renderer->Clear(Kavra::Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0), Kavra::Graphics::kKaOk);
        renderer->BeginScene();
        drawer.Begin();
        if (field) {
            constexpr float kRed[4] = {1, 0, 0, 1};
            const Kavra::Graphics::KaRectF screen{0, 0, 1280, 720};
            drawer.FillRect(kRed, &screen);
        }
        minimap.Draw(drawer, atlas);
        drawer.End();
        renderer->EndScene();
        platform::picture::Picture picture;
        EXPECT_TRUE(offscreen.ReadFrame(picture));
        return picture;
    };
    const platform::picture::Picture over = frame(true), alone = frame(false);
    bank->Release(0);
    bank.reset();
    Kavra::CTexCacheContainer::SetRenderer(nullptr);
    Kavra::FileArchiver::GetDataArchive().Close();

    // At the middle of every room tile but the leader's marker, at least half of the field's
    // red comes through.
    int tiles = 0;
    for (const auto& cell : f.map.Cells) {
        if (cell->Type != eCellType::Floor || (cell->X == 7 && cell->Y == 3))
            continue;
        const int x = minimap.OriginX() + Minimap::kTile * cell->X + Minimap::kTile / 2;
        const int y = minimap.OriginY() + Minimap::kTile * cell->Y + Minimap::kTile / 2;
        ASSERT_TRUE(x >= 0 && x < 1280 && y >= 0 && y < 720) << cell->X << "," << cell->Y;
        const std::uint8_t* withField = Kavra::Testing::FramePixel(over, x, y);
        const std::uint8_t* tileAlone = Kavra::Testing::FramePixel(alone, x, y);
        ASSERT_GT(tileAlone[2], 20) << "a tile is drawn at " << cell->X << "," << cell->Y;
        EXPECT_GE(withField[0] - tileAlone[0], 128) << "the field is hidden at " << cell->X << "," << cell->Y;
        ++tiles;
    }
    EXPECT_EQ(tiles, 14 * 4 - 1);
}

} // namespace
