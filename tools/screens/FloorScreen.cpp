#include "FloorScreen.h"

#include "support/FixedMapCamera.h"
#include "support/GeneratedFloor.h"
#include "support/OffscreenGraphics.h"

#include "app/GameSetting.h"
#include "app/ScriptPackRunner.h"
#include "dungeon/CFloorAnnounce.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/map/Minimap.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/eDrawPriority.h"
#include "engine/thread/WorkerThreadPool.h"

#include <cstdio>

namespace {

constexpr std::int32_t kDungeon = 3;
constexpr std::int32_t kGenerator = 4; // twelve partitions: rooms joined by corridors
constexpr std::uint32_t kSeed = 7;
constexpr std::int32_t kGuideLine = 3; // the floor menu's buttons
constexpr float kFrame = 1.0f / 60;

bool LoadGuideFont(Kavra::FontLib::CBmpFont& font, Kavra::Graphics::IKavraRenderer* renderer)
{
    Kavra::FileArchiver::KaArchiveManager bank;
    if (!OpenScriptPack(bank, "font.cat"))
        return false;
    const auto bytes = Kavra::FileArchiver::ReadArchiveData(&bank, 2); // the second font
    font.SetRenderer(renderer);
    return bytes && font.Load(bytes.Data(), bytes.Size());
}

} // namespace

int TakeFloorScreen(const std::filesystem::path& dataFile, const std::filesystem::path& png)
{
    using namespace Kavra;
    Testing::OffscreenGraphics offscreen;
    if (!offscreen.Ready()) {
        std::fprintf(stderr, "screens: no off-screen device\n");
        return 1;
    }
    auto& archive = FileArchiver::GetDataArchive();
    if (!archive.OpenFromFile(dataFile.string(), &FileArchiver::kArchiveKeyByte)) {
        std::fprintf(stderr, "screens: cannot open %s\n", dataFile.string().c_str());
        return 1;
    }
    WorkerThreadPool::Create();
    CTexCacheContainer::SetRenderer(offscreen.renderer);
    int result = 1;
    {
        CTexCacheContainer commonBank("dungeon_common.cat", true);
        CTexCacheContainer zoneBank("dungeon03.cat", true);
        CTexCache* common = commonBank.Acquire(0, false);
        CTexCache* zone = zoneBank.Acquire(1, false);
        FontLib::CBmpFont font;
        GeneratedFloor floor;
        if (common && zone && LoadGuideFont(font, offscreen.renderer) && floor.Generate(60, 36, kGenerator, kSeed)) {
            CDungeonMap& map = floor.map;
            map.SetDark(true);
            // The leader has walked through a few rooms: their cells are seen.
            for (std::size_t i = 0; i < map.Rooms.size() && i < 4; ++i) {
                const CRoom& room = *map.Rooms[i];
                map.RevealAround({(room.X0 + room.X1) / 2, (room.Y0 + room.Y1) / 2}, nullptr, nullptr);
            }
            map.RevealAround(floor.leader->cell, nullptr, nullptr);
            map.GetMinimap()->ShowAll = 0;

            FixedMapCamera camera;
            const float cx = static_cast<float>(floor.leader->cell.x) * 100 + 50;
            const float cy = static_cast<float>(floor.leader->cell.y) * 100 + 50;
            camera.rect = {cx - 640, cy - 360, cx + 640, cy + 360};
            map.SetCameraView(&camera);
            map.UpdateDarknessForLeader();

            Graphics::IKavraSpriteDraw& drawer = *offscreen.renderer->GetSpriteDraw();
            CFloorAnnounce banner(drawer, kDungeon);
            banner.SetTextures(common);
            banner.Show(4, 5);
            GameSetting setting("unused.ini");
            DungeonGuide guide(drawer, &font, setting);
            guide.SetTextures(common);
            guide.Select(kGuideLine);
            for (float t = 0; t < 1.8f; t += kFrame) {
                banner.Update(kFrame);
                guide.Update(kFrame);
            }

            KaRenderQueue queue;
            map.Draw(queue, drawer, camera, zone, common);
            queue.Add([&banner] { banner.Draw(); }, FloorAnnounce);
            queue.Add([&guide] { guide.Draw(); }, HeadupDisplay);
            auto* renderer = offscreen.renderer;
            renderer->Clear(Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0);
            renderer->BeginScene();
            drawer.Begin();
            queue.Sort();
            queue.Run();
            drawer.End();
            renderer->EndScene();
            result = renderer->GetTextureManager()->SaveToFile(renderer->GetRenderTarget(), png.string().c_str(),
                                                               Graphics::kKaImagePng) >= 0
                         ? 0
                         : 1;
        } else {
            std::fprintf(stderr, "screens: the banks, the font or the floor could not be made\n");
        }
        font.Unload();
        if (zone)
            zoneBank.Release(1);
        if (common)
            commonBank.Release(0);
    }
    CTexCacheContainer::SetRenderer(nullptr);
    WorkerThreadPool::Destroy();
    archive.Close();
    return result;
}
