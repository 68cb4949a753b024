/*
 * Composes one still picture of a dungeon floor without running the game loop. It opens the data
 * archive, loads textures and fonts, generates a floor, and steps the banner, the guide and the
 * messages forward in fixed time steps. The layers then go into a render queue, which is sorted
 * and run inside one scene before the render target is saved. The archive, the worker pool and the
 * texture cache's renderer are shared program state, set up first and taken down last.
 */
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
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "ui/DungeonMessageWindow.h"
#include "ui/HeadupDisplay.h"
#include "ui/UiServices.h"

#include <cstdio>

namespace {

constexpr std::int32_t kDungeon = 3;
constexpr std::int32_t kGenerator = 4; // twelve partitions: rooms joined by corridors
constexpr std::uint32_t kSeed = 7;
constexpr std::int32_t kGuideLine = 3; // the floor menu's buttons
constexpr float kFrame = 1.0f / 60;

// The game's three fonts, entries 1 to 3 of "font.cat".
bool LoadFonts(Kavra::FontLib::CBmpFont* fonts, Kavra::Graphics::IKavraRenderer* renderer)
{
    Kavra::FileArchiver::KaArchiveManager bank;
    if (!OpenScriptPack(bank, "font.cat"))
        return false;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const auto bytes = Kavra::FileArchiver::ReadArchiveData(&bank, i + 1);
        fonts[i].SetRenderer(renderer);
        // A failure here can leave earlier fonts loaded; the caller unloads all three whatever
        // this returns.
        if (!bytes || !fonts[i].Load(bytes.Data(), bytes.Size()))
            return false;
    }
    return true;
}

// The head-up display over a leader made from the data file's status scripts, with a few
// lines in the message window.
struct HudLayer {
    HudLayer(const UiServices& ui, CDungeonMap& map) : hud(ui), messages(ui), objects(counter)
    {
        // Each early return leaves the layer partly built instead of throwing, so the caller must
        // ask Ready() before using it. The leader stays null when the resources or the actor fail.
        if (!objects.LoadResources(0, &map))
            return;
        leader = objects.CreateActor(12, 0, kActorPlayer, 0, 0, false);
        if (!leader)
            return;
        // Whole-number arithmetic, multiplied before dividing: a maximum of 50 gives 100 / 3 = 33.
        leader->status.hp = static_cast<std::uint16_t>(leader->status.GetMaxHp() * 2 / 3);
        leader->status.satiety = 74;
        leader->status.experience += 40;
        hud.SetFloor(&map, leader);
        hud.SetFlags(HeadupDisplay::kBarrageSelector, true);
        if (!messages.Init())
            return;
        messages.SetLetterSpacing(3);
        messages.AddMessage("階段を下りた。", false);
        messages.AddMessage("ゆっくりの群れが現れた！", false);
        messages.AddMessage("霊夢は 12 のダメージを受けた。", false);
    }
    ~HudLayer() { objects.ClearAll(false); }
    bool Ready() const { return leader != nullptr && messages.Buffer() != nullptr; }

    HeadupDisplay hud;
    DungeonMessageWindow messages;
    // Must stay declared before objects: members are initialised in declaration order, and objects
    // is constructed from this counter.
    std::uint32_t counter = 0;
    CGameObjManager objects;
    CActor* leader = nullptr;
};

} // namespace

int TakeFloorScreen(const std::filesystem::path& dataFile, const std::filesystem::path& png, bool withHud)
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
    // No return lies between here and the teardown at the end. The two error returns above come
    // before the pool exists and before the renderer is set, so they have neither to undo.
    WorkerThreadPool::Create();
    CTexCacheContainer::SetRenderer(offscreen.renderer);
    // Stays 1 unless the picture is saved, so a failed load needs no assignment of its own.
    int result = 1;
    {
        // The inner block makes the banks, the fonts and the floor go out of scope before the
        // renderer is cleared and the worker pool destroyed.
        CTexCacheContainer commonBank("dungeon_common.cat", true);
        CTexCacheContainer zoneBank("dungeon03.cat", true);
        CTexCache* common = commonBank.Acquire(0, false);
        CTexCache* zone = zoneBank.Acquire(1, false);
        CTexCache* sheets = withHud ? commonBank.Acquire(kUiSheetBankEntry, false) : nullptr;
        FontLib::CBmpFont fonts[3];
        // The guide's font is the second of the three, entry 2 of the font bank. The reference is
        // taken before loading, which fills the same array in place.
        FontLib::CBmpFont& font = fonts[1];
        GeneratedFloor floor;
        // A null sheet counts as a failure only when the head-up display was asked for. The checks
        // stop at the first failure, so the floor is generated last.
        if (common && zone && (sheets || !withHud) && LoadFonts(fonts, offscreen.renderer) &&
            floor.Generate(60, 36, kGenerator, kSeed)) {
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
            // Cells are 100 units wide and the 50 reaches the middle: cell x 12 gives 1250, so the
            // 1280 by 720 view spans 610 to 1890 across.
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
            // About 108 steps of a sixtieth of a second, independent of the clock; nothing is
            // drawn meanwhile.
            for (float t = 0; t < 1.8f; t += kFrame) {
                banner.Update(kFrame);
                guide.Update(kFrame);
            }

            UiServices ui;
            ui.drawer = &drawer;
            ui.fonts = fonts;
            ui.guide = &guide;
            ui.sheets = sheets;
            // Declared outside the condition because the queued drawing below captures it by
            // reference and runs later.
            std::unique_ptr<HudLayer> hud;
            if (withHud) {
                hud = std::make_unique<HudLayer>(ui, map);
                if (!hud->Ready()) {
                    std::fprintf(stderr, "screens: the leader or the message log could not be made\n");
                    // An empty pointer drops the whole layer: the update loop below ends at once
                    // and the drawing skips it.
                    hud.reset();
                }
                for (float t = 0; hud && t < 1.2f; t += kFrame)
                    hud->messages.Update(kFrame);
            }

            KaRenderQueue queue;
            map.Draw(queue, drawer, camera, zone, common);
            // Only stored here and called by queue.Run(), so the captured banner must still be
            // alive then.
            queue.Add([&banner] { banner.Draw(); }, eDrawPriority::FloorAnnounce);
            queue.Add(
                [&guide, &hud] {
                    if (hud) {
                        hud->hud.Draw();
                        hud->messages.Draw();
                    }
                    // The guide shares the head-up display's queue entry and comes last, which
                    // puts it over the display and the messages.
                    guide.Draw();
                },
                eDrawPriority::HeadupDisplay);
            auto* renderer = offscreen.renderer;
            renderer->Clear(Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0);
            renderer->BeginScene();
            drawer.Begin();
            queue.Sort();
            queue.Run();
            drawer.End();
            renderer->EndScene();
            // Saved only after the sprite drawer and the scene have ended, so the target holds the
            // finished frame. A negative return means failure and gives 1.
            result = renderer->GetTextureManager()->SaveToFile(renderer->GetRenderTarget(), png.string().c_str(),
                                                               Graphics::kKaImagePng) >= 0
                         ? 0
                         : 1;
        } else {
            std::fprintf(stderr, "screens: the banks, the font or the floor could not be made\n");
        }
        // Reached from both branches, so it also covers fonts that were never loaded.
        for (auto& f : fonts)
            f.Unload();
        // Each release matches an acquire above by bank and entry number, and is skipped when that
        // acquire gave null.
        if (sheets)
            commonBank.Release(kUiSheetBankEntry);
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
