/*
 * Springs the taboo trap as a chain of queued steps: silence and overlay, a wait for the alarm,
 * then BreakTaboo. BreakTaboo queues the spawns, extends the floor's enemy list and records the
 * new state in the floor's progress data. The flag it sets there is the one Trigger tests first,
 * which is what keeps a later taboo trap on the same floor from repeating all this.
 */
#include "items/traps/CTabooTrap.h"

#include "app/GameProgressData.h"
#include "app/SoundManager.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/EnemyPackRow.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/IDungeonScreen.h"
#include "game/commands/CCmdWait.h"
#include "game/presentation/CPandaemonium.h"
#include "game/turnactions/CSpawnEnemyAction.h"
#include "items/traps/TrapScene.h"

namespace {

bool IsBroken(CDungeonMap& map)
{
    return (map.Host().Progress().CurrentFloor.FloorFlags & CDungeonMap::kFloorFlagEnemyPack) != 0;
}

} // namespace

bool CTabooTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    if (scene.Visible()) {
        scene.DamageMotion(0);
        scene.Sound(TrapScene::kCaughtSound, 0);
    }
    CDungeonMap* map = scene.Map();
    if (!map || IsBroken(*map)) {
        scene.Log(TrapScene::kNothing, 0);
        QueueBreak(commands);
        return true;
    }
    // The run and its services are looked up when the step executes, and a missing sound or screen
    // skips just its own part.
    scene.Later(actor, 0, [](IGameObj& caught) {
        const ActorRunContext* run = static_cast<CActor&>(caught).run;
        if (SoundManager* sound = run ? run->sound : nullptr)
            sound->StopBGM(0);
        if (IDungeonScreen* screen = run ? run->screen : nullptr)
            screen->PlayOverlay(CPandaemonium::Trap);
    });
    // The wait must sit between the two steps: without it BreakTaboo would start the new music
    // without leaving the alarm its 5.5 seconds.
    commands->AddCommand(new CCmdWait(true, kAlarmSeconds));
    scene.Idle(0);
    scene.Later(actor, 0, [](IGameObj& caught) { BreakTaboo(static_cast<CActor&>(caught)); });
    QueueBreak(commands);
    return true;
}

void CTabooTrap::BreakTaboo(CActor& actor)
{
    CDungeonMap* map = actor.Manager().GetMap();
    if (!map)
        return;
    IFloorMapHost& host = map->Host();
    // Levels count from one: floor index 4 gives level 5, used both for the spawned enemies and
    // for the new row.
    const std::int32_t level = host.FloorIndex() + 1;
    const ActorRunContext* run = actor.run;
    if (CActionManager* queue = run ? run->actionQueue : nullptr)
        for (std::int32_t i = 0; i < kCalled; ++i) // a refused one (no room for her) is dropped
            queue->PushConcurrentAction(new CSpawnEnemyAction(kFlandre, kFlandreRank, static_cast<std::uint8_t>(level),
                                                              {-1, -1}, run->sound));
    if (DungeonDescription* description = map->GetDescription()) {
        auto& enemies = description->Floor.Enemies;
        // The row is built from the list as it stands before the row itself joins it.
        enemies.push_back(EnemyPackRow(enemies, level));
    }
    FloorState& floor = host.Progress().CurrentFloor;
    // Set outside the checks above, so the floor counts as broken even without a queue or a
    // description.
    floor.FloorFlags |= CDungeonMap::kFloorFlagEnemyPack;
    // The track is stored in the floor state as well as played, so the state names it even when
    // there is no sound manager.
    floor.BgmId = kMusic;
    if (SoundManager* sound = run ? run->sound : nullptr)
        sound->PlayBGM(kMusic, 0);
}
