/*
 * Springs the pitfall in two layers: Trigger settles at once whether there is a floor to fall to,
 * then queues the outcome as commands for later. The picture and sounds are built only when the
 * scene is visible, while the fall itself is queued either way, so an unseen fall still ends the
 * floor. The floor is not changed here; the queued step only raises a flag on the dungeon host.
 */
#include "items/traps/CPitfallTrap.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/actors/ITurnRunHost.h"
#include "items/CItem.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr FloatPoint kTei{228, -176.4f};

void PitfallTrapShow(const TrapScene& scene, IGameObj* floorObject)
{
    scene.Sound(TrapScene::kCaughtSound, 0);
    scene.Sound(21, 0);
    scene.Sound(27, 0.1667f);
    scene.Sound(TrapScene::kInOutSound, 0.6667f);
    scene.Sound(TrapScene::kInOutSound, 1.8667f);
    // The floor gives way: the trap and the actor are gone from sight.
    if (floorObject)
        scene.Commands().AddCommand(new CCmdSetVisibility(floorObject, false, 0.1f));
    scene.Commands().AddCommand(new CCmdSetVisibility(&scene.Victim(), false, 0.1f));
    scene.OneShot(scene.Effect(98, {0, -55}, {5, 5}, kPriorityAboveSorted), 0);
    scene.OneShot(scene.Effect(224, {0, -45}, {1, 1}, kPrioritySorted), 0);
    scene.Shown(scene.Effect(306, kTei), 0.8333f, 1.9667f);
    const FloatPoint big{TrapScene::kInOutScale, TrapScene::kInOutScale};
    scene.OneShot(scene.Effect(TrapScene::kInOutEffect, kTei, big), 0.6667f);
    scene.OneShot(scene.Effect(TrapScene::kInOutEffect, kTei, big), 1.9f);
}

/// Whether the current floor is the dungeon's last.
bool OnLastFloor(const CDungeonMap& map)
{
    // Without a description the floor counts as the last, so nobody falls. With FloorCount 10,
    // index 9 gives 9 + 1 >= 10 and is the last; index 8 is not.
    const DungeonDescription* description = map.GetDescription();
    return !description || map.Host().FloorIndex() + 1 >= description->Dungeon.FloorCount;
}

} // namespace

bool CPitfallTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const CDungeonMap* map = scene.Map();
    // The null test on the map must stay ahead of OnLastFloor, which dereferences it.
    if (actor->status.category != kActorPlayer || !map || OnLastFloor(*map)) {
        scene.Sound(TrapScene::kCaughtSound, 0);
        scene.Log(TrapScene::kNothing, 0);
        QueueBreak(commands);
        return true;
    }
    if (scene.Visible())
        PitfallTrapShow(scene, FloorObject());
    // The turn loop ends the floor when it next looks at the exit flags; the party goes on.
    scene.Later(actor, 0, [](IGameObj& fallen) {
        // The cast holds because Later was handed the actor itself. The run is looked up when the
        // step executes, not when the trap springs.
        auto& player = static_cast<CActor&>(fallen);
        if (ITurnRunHost* dungeon = player.run ? player.run->dungeon : nullptr)
            dungeon->SetGameFlags(kNextFloor);
    });
    QueueBreak(commands);
    return true;
}
