// Items lying on a lit floor, drawn by the object pass on the real renderer from the game's
// data file (its item bank): a stairs and a waffle show at their cells, a hidden trap does not
// until it is revealed or the leader is clairvoyant. The frame is kept as "floor_items.png" beside the test.

#include "ItemTestTables.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjDrawView.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/ItemKindHandler.h"
#include "platform/picture/PictureCodec.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/ProgramDataFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

class FloorItemPixelTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        ASSERT_TRUE(offscreen.Ready());
        Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
        ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
        manager.SetKindHandler(kGameObjItem, &handler);
        CGameObjManager::SetInstance(&manager); // as the run makes its manager the one
    }
    void TearDown() override
    {
        manager.ClearAll(false);
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        Kavra::FileArchiver::GetDataArchive().Close();
        ItemTest::TearDown();
    }

    /// A floor object made as the map makes one, carrying a new item, standing on a cell.
    CItem* Lay(std::int32_t category, std::int32_t kind, std::int32_t x, std::int32_t y)
    {
        auto* floorItem = new CItem(manager.IdCounter());
        EXPECT_TRUE(manager.Adopt(floorItem));
        floorItem->SetItem(registry->CreateItem(category, kind));
        floorItem->InitSprite(nullptr);
        floorItem->SetCell(x, y);
        floorItem->SetPosition(static_cast<float>(x * 100) + floorItem->centre.x,
                               static_cast<float>(y * 100) + floorItem->centre.y);
        return floorItem;
    }

    /// How many texels of the cell (x, y) differ from the other frame's.
    static int ChangedTexels(const platform::picture::Picture& a, const platform::picture::Picture& b, int x, int y)
    {
        int changed = 0;
        for (int py = y * 100; py < y * 100 + 100; ++py)
            for (int px = x * 100; px < x * 100 + 100; ++px) {
                const std::uint8_t* p = Kavra::Testing::FramePixel(a, px, py);
                const std::uint8_t* q = Kavra::Testing::FramePixel(b, px, py);
                changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
            }
        return changed;
    }

    platform::picture::Picture DrawFrame() { return Kavra::Testing::DrawObjectPassFrame(offscreen, manager); }

    Kavra::Testing::OffscreenGraphics offscreen;
    ItemKindHandler handler;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
};

TEST_F(FloorItemPixelTest, StairsItemsAndRevealedTrapsShowAtTheirCells)
{
    const platform::picture::Picture empty = DrawFrame();
    Lay(Stair, 0, 2, 2);
    Lay(Food, 2, 5, 2);
    CItem* trap = Lay(Trap, 0, 8, 2);
    for (int frame = 0; frame < 3; ++frame) // the bank's textures load on the first frames
        DrawFrame();
    const platform::picture::Picture hidden = DrawFrame();
    platform::picture::SavePictureFile(hidden, "floor_items.png", platform::picture::ImageFileFormat::Png);

    EXPECT_GT(ChangedTexels(empty, hidden, 2, 2), 1000) << "the stairs are not drawn at their cell";
    EXPECT_GT(ChangedTexels(empty, hidden, 5, 2), 1000) << "the waffle is not drawn at its cell";
    EXPECT_EQ(ChangedTexels(empty, hidden, 8, 2), 0) << "a hidden trap shows";
    EXPECT_EQ(ChangedTexels(empty, hidden, 11, 2), 0) << "an empty cell changed";

    // A hidden trap shows to a clairvoyant leader; a revealed one to everybody.
    const struct {
        const char* what;
        bool revealed, clairvoyant, shown;
    } cases[] = {
        {"a hidden trap", false, false, false},
        {"a hidden trap, the leader clairvoyant", false, true, true},
        {"a revealed trap", true, false, true},
        {"a revealed trap, the leader clairvoyant", true, true, true},
    };
    for (const auto& c : cases) {
        static_cast<CTrapImpl*>(trap->GetItem())->revealed = c.revealed;
        GameObjDrawView view;
        view.leaderClairvoyant = c.clairvoyant;
        const platform::picture::Picture frame = Kavra::Testing::DrawObjectPassFrame(offscreen, manager, view);
        EXPECT_EQ(ChangedTexels(empty, frame, 8, 2) > 1000, c.shown) << c.what;
    }
}

} // namespace
