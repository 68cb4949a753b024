// A room's floor drawn by its layer with the data file's zone tiles on the real renderer, as
// the camera shows it (a cell 100 pixels): the joints between the flagstones run along the
// cells' edges only, so that each cell reads as one stone and what stands on it stands on a
// cell, not between four.

#include "MapFixture.h"

#include "dungeon/map/CLayer.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "platform/picture/Picture.h"
#include "support/FixedMapCamera.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/ProgramDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kDryAutotile = 1; // a zone's wall and floor tileset
constexpr int kCellPixels = 100;
/// A line of pixels this much darker than the floor's usual line (summed red, green and blue,
/// averaged along it) is a joint.
constexpr int kJointDarkness = 30;

const std::vector<std::string> kFloorTileRoom = {
    "HHHHHHHHHHHHHHHH",
    "H..............H",
    "H..............H",
    "H..............H",
    "H..............H",
    "H..............H",
    "H..............H",
    "H..............H",
    "H..............H",
    "HHHHHHHHHHHHHHHH",
};

/// The summed red, green and blue of every column (or row) of the frame, averaged along it.
std::vector<int> LineBrightness(const platform::picture::Picture& frame, bool columns)
{
    const int lines = columns ? 1280 : 720, along = columns ? 720 : 1280;
    std::vector<int> brightness(static_cast<std::size_t>(lines));
    for (int line = 0; line < lines; ++line) {
        long sum = 0;
        for (int at = 0; at < along; ++at) {
            const std::uint8_t* p = Kavra::Testing::FramePixel(frame, columns ? line : at, columns ? at : line);
            sum += p[0] + p[1] + p[2];
        }
        brightness[static_cast<std::size_t>(line)] = static_cast<int>(sum / along);
    }
    return brightness;
}

/// The lines (columns or rows) that are joints: darker than the median line by kJointDarkness.
std::vector<int> Joints(const std::vector<int>& brightness)
{
    std::vector<int> sorted = brightness;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const int median = sorted[sorted.size() / 2];
    std::vector<int> joints;
    for (std::size_t line = 0; line < brightness.size(); ++line)
        if (brightness[line] < median - kJointDarkness)
            joints.push_back(static_cast<int>(line));
    return joints;
}

TEST(FloorTilePixels, JointsLieOnTheCellsEdgesOnly)
{
    Kavra::Testing::OffscreenGraphics offscreen;
    ASSERT_TRUE(offscreen.Ready());
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
    auto bank = std::make_unique<Kavra::CTexCacheContainer>("dungeon00.cat", true);
    Kavra::CTexCache* zone = bank->Acquire(0, false);
    ASSERT_NE(zone, nullptr);
    Kavra::Graphics::IKavraTexture* tiles = zone->TryGetTexture(kDryAutotile);
    ASSERT_NE(tiles, nullptr);

    MapFixture f;
    f.random.AnswerWhenEmpty(0); // every tile's variant and shift rolled lowest
    ASSERT_TRUE(f.floor.Build(kFloorTileRoom));
    CLayer layer(f.map);
    layer.BuildAutotiled(0, true, kDryAutotile);
    // The screen shows the room from its first floor cell on: cell edges at multiples of 100.
    FixedMapCamera camera;
    camera.rect = {100, 100, 1380, 820};

    auto* renderer = offscreen.renderer;
    ASSERT_EQ(renderer->Clear(Kavra::Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0), Kavra::Graphics::kKaOk);
    renderer->BeginScene();
    auto& drawer = *renderer->GetSpriteDraw();
    drawer.Begin();
    layer.Draw(drawer, tiles, tiles, camera);
    drawer.End();
    renderer->EndScene();
    platform::picture::Picture frame;
    ASSERT_TRUE(offscreen.ReadFrame(frame));
    bank->Release(0);
    bank.reset();
    Kavra::CTexCacheContainer::SetRenderer(nullptr);
    Kavra::FileArchiver::GetDataArchive().Close();

    for (const bool columns : {true, false}) {
        const std::vector<int> joints = Joints(LineBrightness(frame, columns));
        const int edges = (columns ? 1280 : 720) / kCellPixels;
        std::vector<bool> edgeSeen(static_cast<std::size_t>(edges + 1), false);
        for (const int line : joints) {
            const int nearest = (line + kCellPixels / 2) / kCellPixels;
            EXPECT_LE(std::abs(line - nearest * kCellPixels), 1)
                << (columns ? "a joint down column " : "a joint along row ") << line << " lies inside a cell";
            edgeSeen[static_cast<std::size_t>(nearest)] = true;
        }
        for (int edge = 1; edge < edges; ++edge)
            EXPECT_TRUE(edgeSeen[static_cast<std::size_t>(edge)])
                << "no joint " << (columns ? "down x " : "along y ") << edge * kCellPixels;
    }
}

} // namespace
