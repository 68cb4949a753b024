#pragma once
// A busy floor played and drawn frame by frame on the game thread: the largest generated map
// (127 x 127), the leader, two partners and a crowd of enemies on their own controllers and
// behaviours, items lying in the rooms and effects playing around the leader. Each frame runs
// what the dungeon's floor play runs (the turn loop, the objects, the concurrent actions) and
// draws as the dungeon run does (tile layer, darkness, minimap with the build's zone and
// interface banks, the object passes, the actions' draws) through the real sprite drawer into
// an off-screen frame. The rig's objects have no sprite banks: their passes walk and sort them
// but draw no sprites (sprite submission alone is frame_loop's 2,000-sprite scene). The same
// frame runs on the guard robot's arena (MakeGuardArena): fifteen robots, their auras and the
// boss's markers in view; and on the boss Kanako's (MakeKanakoArena): her fifty markers and
// the pillars that fall on them.

#include "support/FixedMapCamera.h"
#include "support/OffscreenGraphics.h"
#include "support/RigTurns.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"

#include "engine/media/KaRenderQueue.h"
#include "engine/media/eDrawPriority.h"
#include "bosses/BossGuard.h"
#include "bosses/BossKanako.h"
#include "game/actions/PlayerDashing.h"
#include "game/objects/CEffect.h"
#include "game/objects/GameObjDrawView.h"
#include "game/turns/HitSteps.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct BusyFloorFigures {
    double frameMedianUs = -1;
    double frameWorstUs = -1;
    double turnUs = -1;      ///< CPU of the floor play (no drawing) per turn resolved
    double turns = 0;        ///< turns resolved over the measured frames
    double effectsListed = 0; ///< effects playing at the last frame
};

/// Plays `frames` frames on a busy floor after a settling turn, drawing with the banks of the
/// data file `dataFile`; negative figures when the device, the banks or the floor could not be
/// made, or play ended. `makeFloor`, when given, makes the rig's floor and its actors instead
/// of the generated map and its crowd (false: it could not).
inline BusyFloorFigures MeasureBusyFloor(const std::string& dataFile, std::int32_t enemies, std::int32_t items,
                                         std::int32_t effects, std::int32_t frames,
                                         const std::function<bool(TurnRig&)>& makeFloor = {})
{
    const auto threadMicroseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    };
    BusyFloorFigures figures;
    Kavra::Testing::OffscreenGraphics offscreen;
    if (!offscreen.Ready())
        return figures;
    TurnRig rig(true);
    rig.map.SetDark(true);
    if (makeFloor ? !makeFloor(rig) : !rig.GenerateFloor(127, 127, 1, 2, enemies))
        return figures;
    // The actors are made from the rig's own pack; the floor draws from the build's banks.
    auto& archive = Kavra::FileArchiver::GetDataArchive();
    archive.Close();
    if (!archive.OpenFromFile(dataFile, &Kavra::FileArchiver::kArchiveKeyByte))
        return figures;
    Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
    struct Banks {
        Kavra::CTexCacheContainer common{"dungeon_common.cat", true};
        Kavra::CTexCacheContainer zone{"dungeon00.cat", true};
        Kavra::CTexCache* commonSheet = common.Acquire(0, false);
        Kavra::CTexCache* zoneSheet = zone.Acquire(0, false);
        ~Banks()
        {
            if (zoneSheet)
                zone.Release(0);
            if (commonSheet)
                common.Release(0);
            Kavra::CTexCacheContainer::SetRenderer(nullptr);
        }
    } banks;
    if (!banks.commonSheet || !banks.zoneSheet)
        return figures;
    IFloorMapHost::FloorItemFacts facts;
    facts.Category = 3;
    for (std::int32_t i = 0; i < items; ++i) {
        IGameObj& item = rig.host.MakeFloorItem(facts, "item");
        GridPoint at;
        if (rig.map.FindRandomRoomPosition(at, &item, 0))
            rig.map.PutObject(at.x, at.y, &item);
    }
    // The party wanders and is kept alive; the enemies act on their own.
    rig.WanderKeptAlive();
    auto& leader = *static_cast<CActor*>(rig.map.Leader);
    FixedMapCamera camera;
    rig.map.SetCameraView(&camera);
    auto* renderer = offscreen.renderer;
    Kavra::Graphics::IKavraSpriteDraw& drawer = *renderer->GetSpriteDraw();
    GridPoint seenFrom{-1, -1};
    double playUs = 0;

    // One frame: play, keep the effects topped up around the leader, queue and run the draws.
    const auto frame = [&] {
        const double start = threadMicroseconds();
        rig.Frame(TurnRig::kDt);
        playUs += threadMicroseconds() - start;
        std::int32_t playing = 0;
        for (IGameObj* effect = rig.objects.First(kGameObjEffect); effect; effect = CGameObjManager::Next(effect))
            ++playing;
        for (std::int32_t i = playing; i < effects; ++i) {
            const GridPoint at{leader.cell.x + i % 7 - 3, leader.cell.y + (i / 7) % 5 - 2};
            if (!HitSteps::CreateCellEffect(rig.objects, i % 339, at, {1.0f, 1.0f}, {50.0f, 50.0f}))
                break;
        }
        const float cx = leader.position.x, cy = leader.position.y;
        camera.rect = {cx - 640, cy - 360, cx + 640, cy + 360};
        if (leader.cell.x != seenFrom.x || leader.cell.y != seenFrom.y) {
            rig.map.UpdateDarknessForLeader();
            seenFrom = leader.cell;
        }
        // The view the dungeon run draws its objects with.
        GameObjDrawView view;
        view.camera = camera.GetOrigin();
        view.view = {camera.rect.Left - 100, camera.rect.Top - 100, camera.rect.Right + 100, camera.rect.Bottom + 100};
        view.leader = &leader;
        renderer->Clear(Kavra::Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0);
        renderer->BeginScene();
        drawer.Begin();
        Kavra::KaRenderQueue queue;
        rig.map.Draw(queue, drawer, camera, banks.zoneSheet, banks.commonSheet);
        queue.Add([&] { rig.objects.DrawTopEffects(drawer, view); }, Kavra::ScreenEffect);
        queue.Add([&] { rig.objects.DrawPopups(drawer, view); }, Kavra::DamagePopup);
        queue.Add([&] { rig.objects.DrawObjects(drawer, view); }, Kavra::GameObj);
        rig.actions.QueueDraws(queue, drawer, view.camera);
        queue.Sort();
        queue.Run();
        drawer.End();
        renderer->EndScene();
        // Waiting for the rasteriser's threads costs this thread no processor time.
        offscreen.graphics->GetDevice()->Finish();
    };

    PlayerDashing = true;
    while (rig.turns.GetTurnNumber() < 1 && rig.endings.empty())
        frame();
    const std::int32_t firstTurn = rig.turns.GetTurnNumber();
    std::vector<double> spent;
    playUs = 0;
    for (std::int32_t i = 0; i < frames && rig.endings.empty(); ++i) {
        const double start = threadMicroseconds();
        frame();
        spent.push_back(threadMicroseconds() - start);
    }
    PlayerDashing = false;
    if (!rig.endings.empty() || spent.empty())
        return figures;
    for (IGameObj* effect = rig.objects.First(kGameObjEffect); effect; effect = CGameObjManager::Next(effect))
        ++figures.effectsListed;
    std::sort(spent.begin(), spent.end());
    figures.frameMedianUs = spent[spent.size() / 2];
    figures.frameWorstUs = spent.back();
    figures.turns = rig.turns.GetTurnNumber() - firstTurn;
    figures.turnUs = figures.turns > 0 ? playUs / figures.turns : -1;
    return figures;
}

/// One room of 18 x 20 cells with the leader (invincible, so that the crowd never ends the
/// play) and a partner in its middle; false when the floor is refused.
inline bool MakeBossRoom(TurnRig& rig)
{
    std::vector<std::string> rows(22, "H..................H");
    rows.front() = rows.back() = std::string(20, 'H');
    rows[9][8] = '@';
    rows[9][10] = 'p';
    rig.host.RealActors = true;
    if (!rig.BuildFloor(rows))
        return false;
    KeepLeaderStanding(rig);
    return true;
}

/// The guard robot's arena: the boss room with the armoured boss above the leader, whose band
/// of markers runs through the view, and the fifteen robots it calls, each under its field's
/// aura.
inline bool MakeGuardArena(TurnRig& rig)
{
    if (!MakeBossRoom(rig))
        return false;
    auto* boss = static_cast<CActor*>(rig.map.SpawnActor(BossGuard::kKind, kActorEnemy, 0, 1, {8, 3}, 0));
    auto* guard = boss ? dynamic_cast<BossGuard*>(boss->GetBehaviour()) : nullptr;
    return guard && guard->SummonUnits();
}

/// The same room with the boss Kanako above the leader: her fifty markers stand through most
/// of each cycle of four turns, and its last drops a pillar on each marked cell.
inline bool MakeKanakoArena(TurnRig& rig)
{
    if (!MakeBossRoom(rig))
        return false;
    auto* boss = static_cast<CActor*>(rig.map.SpawnActor(BossKanako::kKind, kActorEnemy, 0, 1, {8, 5}, 0));
    return boss && dynamic_cast<BossKanako*>(boss->GetBehaviour());
}

} // namespace bench
