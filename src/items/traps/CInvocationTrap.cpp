/*
 * Springs a trap that spawns enemies on the cells around the victim. Trigger filters the floor's
 * enemy rows, queues the scene, then tries the neighbouring cells in shuffled order until a limit
 * is met. The enemies are put on the map while Trigger runs; for those the victim can see, Arrive
 * hides them and queues a falling shot, the reveal and the smoke. If the map, the victim's cell,
 * the rows or the random generator is missing, only a sound, a line and the break are queued.
 */
#include "items/traps/CInvocationTrap.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/objects/CEffect.h"
#include "items/ItemDrops.h"
#include "items/cards/CardSteps.h"
#include "items/traps/TrapScene.h"

#include <numbers>
#include <numeric>
#include <vector>

namespace {

constexpr std::int32_t kMissile = 130, kSmoke = 47, kSmokeSound = 21, kSummonSound = 15;
constexpr std::uint32_t kArriving = 0x02; // eGameObjFlags: not yet arrived
constexpr GridPoint kNeighbours[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

/// An effect at a world position, moved in a straight line while it is shown.
void Fly(const TrapScene& scene, CEffect* effect, FloatPoint from, FloatPoint to, float start, float end)
{
    // Callers pass the result of MakeEffect straight in, so null is accepted here.
    if (!effect)
        return;
    effect->SetPosition(from.x, from.y);
    scene.Shown(effect, start, end);
    scene.Commands().AddCommand(new CCmdMoveLocation(effect, from, to, start, end));
}

void InvocationTrapShow(const TrapScene& scene)
{
    CActor& actor = scene.Victim();
    scene.Opening();
    for (const float at : {0.5f, 0.9333f, 1.2667f, 1.6667f})
        scene.Sound(kSummonSound, at);
    scene.Idle(CInvocationTrap::kSeenSpawnTime);
    // These two pictures are placed from the view, not the victim. Both travel about 1777 left and
    // 124 down in the same time, so they keep their distance from each other.
    const FloatPoint view = CardSteps::ViewOrigin(actor);
    Fly(scene, CardSteps::MakeEffect(actor, 299, {}, 1), {view.x + 1417, view.y + 320}, {view.x - 360, view.y + 444},
        0.0333f, 2.4333f);
    Fly(scene, CardSteps::MakeEffect(actor, 300, {}, 2), {view.x + 1513.49f, view.y + 355.766f},
        {view.x - 263.56f, view.y + 479.8f}, 0.0333f, 2.4333f);
    // Four shots rise from the summoner, one after another.
    struct Shot {
        float frame, dx, dy;
    };
    // Frames count 30 to the second: 15, 28, 38 and 50 give 0.5, 0.9333, 1.2667 and 1.6667, the
    // times of the summon sounds above. Change both lists together. The first shot flies until (15
    // + 67) / 30 = 2.7333.
    for (const Shot& shot : {Shot{15, 420, -58}, Shot{28, 160, -58}, Shot{38, -203, -47}, Shot{50, -439, -57}}) {
        const FloatPoint from{actor.position.x + shot.dx, actor.position.y + shot.dy};
        Fly(scene, CardSteps::MakeEffect(actor, kMissile, {}, 1.5f), from, {from.x, from.y - 1820}, shot.frame / 30,
            (shot.frame + 67) / 30);
    }
}

/// A newcomer the player sees stays hidden until its shot has come down on its cell at g.
void Arrive(const TrapScene& scene, IGameObj& newcomer, float g)
{
    // The newcomer already stands on the map, so it is hidden at once; the later step below must
    // undo both the visibility and the flag.
    newcomer.SetVisible(false);
    newcomer.SetFlags(kArriving);
    CActor& actor = scene.Victim();
    const FloatPoint view = CardSteps::ViewOrigin(actor);
    // A cell is 100 wide and the 50 centres the shot: column 3 gives x = 350.
    const float x = static_cast<float>(newcomer.cell.x * 100 + 50);
    if (CEffect* shot = CardSteps::MakeEffect(actor, kMissile, {}, 2)) {
        // Half a turn points the shot down, as the same picture is used for the rising ones.
        shot->rotation = std::numbers::pi_v<float>;
        shot->SetPriority(kPriorityAboveSorted);
        Fly(scene, shot, {x, view.y - 128}, {x, static_cast<float>(newcomer.cell.y * 100)}, g,
            g + CInvocationTrap::kFallSeconds);
    }
    // With g at 2.0 the shot lands at 2.36, when the newcomer appears and the smoke and its sound
    // start.
    const float landed = g + CInvocationTrap::kFallSeconds;
    scene.Later(&newcomer, landed, [](IGameObj& arrived) {
        arrived.SetVisible(true);
        arrived.ClearFlags(kArriving);
    });
    if (CEffect* smoke = scene.Objects().CreateEffect(kSmoke)) {
        smoke->SetScale(2, 2);
        smoke->SetPriority(kPriorityTop);
        smoke->SetCellFrom(newcomer);
        smoke->SetPosition(static_cast<float>(newcomer.cell.x * 100 + 50), static_cast<float>(newcomer.cell.y * 100 + 25));
        scene.OneShot(smoke, landed);
    }
    scene.Sound(kSmokeSound, landed);
}

} // namespace

bool CInvocationTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    CDungeonMap* map = scene.Map();
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    auto* random = actor->run ? actor->run->random : nullptr;
    std::vector<FloorEnemyRow> rows;
    if (description) {
        // A negative type bars nothing. The allowed rows are copied so that the weighted pick
        // below cannot land on the barred type.
        const std::int32_t barred = map->Host().BarredEnemyType();
        for (const FloorEnemyRow& row : description->Floor.Enemies)
            if (barred < 0 || row.ActorType != barred)
                rows.push_back(row);
    }
    // The description needs no test of its own: rows stay empty without one, so passing this check
    // also covers its use for the limit below.
    if (!map || !map->GetCell(actor->cell.x, actor->cell.y) || rows.empty() || !random) {
        scene.Sound(TrapScene::kCaughtSound, 0);
        scene.Log(TrapScene::kNothing, 0);
        QueueBreak(commands);
        return true;
    }
    const float g = scene.Present(kSeenSpawnTime, InvocationTrapShow);
    std::vector<std::int32_t> order(std::size(kNeighbours));
    std::iota(order.begin(), order.end(), 0);
    map->ShuffleIndices(order);
    const std::int32_t present = map->CountEnemies();
    const std::int32_t limit = description->Floor.MaxEnemyCount;
    std::int32_t called = 0;
    for (const std::int32_t index : order) {
        // Only successful spawns count. With a limit of 20 and 18 enemies present, two are called
        // and the third pass stops here.
        if (present + called >= limit || called >= kMostCalled)
            break;
        const GridPoint cell{actor->cell.x + kNeighbours[index].x, actor->cell.y + kNeighbours[index].y};
        if (!map->GetCell(cell.x, cell.y))
            continue;
        const std::int32_t picked = PickWeightedIndex(rows, *random);
        if (picked < 0)
            break; // every row weighs nothing: nobody can be called
        // The picked index belongs to the filtered rows, not to the floor's own list.
        const FloorEnemyRow& row = rows[static_cast<std::size_t>(picked)];
        IGameObj* newcomer = map->SpawnEnemyAt(row.ActorType, row.Rank, row.Level, cell);
        // A failed spawn uses up the cell but not the quota, so the next cell is still tried.
        if (!newcomer)
            continue;
        // An enemy out of the victim's sight gets no falling shot and is left as spawned.
        if (map->IsTileVisible(actor, newcomer->cell))
            Arrive(scene, *newcomer, g);
        ++called;
    }
    scene.Log(called > 0 ? "敵が、召喚された！" : TrapScene::kNothing, 0);
    QueueBreak(commands);
    return true;
}
