/*
 * Releases enemies drawn from the floor's enemy table onto cells round the user, one per place of
 * the container. Spawning happens at once but hidden; effects, sounds and the appearance are
 * queued in a staggered sequence. The last command, Settle, charges for an unpaid container and
 * lowers the capacity to the places left.
 */
#include "items/kinds/MonsterSukima.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/ItemDrops.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

#include <array>

namespace {

// Tried in this order: the four straight neighbours, the diagonals, then cells two steps away.
// Twelve entries mean that at most twelve enemies come out in one use.
constexpr std::array<GridPoint, 12> kReleaseOffsets = {{
    {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {0, -2}, {0, 2}, {-2, 0}, {2, 0},
}};
// Time between two releases. With a delay of 1.0 the third enemy's effect starts at 1.15.
constexpr float kReleaseStep = 0.05f;
// An enemy shows this long after its effect starts, so the effect covers its arrival.
constexpr float kAppearAfter = 0.17777778f;

void Settle(MonsterSukima* container, std::int32_t places, std::int32_t charge)
{
    ContainerSteps::Charge(charge);
    container->SetCapacity(places);
}

} // namespace

void MonsterSukima::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    CDungeonMap* map = user ? ContainerSteps::MapOf(*user) : nullptr;
    DungeonDescription* floor = user ? ContainerSteps::FloorOf(*user) : nullptr;
    Kavra::Random::IKavraRandomGenerator* random = user && user->run ? user->run->random : nullptr;
    if (!commands || !map || !floor || !random || floor->Floor.Enemies.empty())
        return;
    const auto& rows = floor->Floor.Enemies;
    std::int32_t left = GetPlaces();
    std::int32_t released = 0;
    float time = delay;
    std::int32_t row = PickWeightedIndex(rows, *random);
    for (const GridPoint& offset : kReleaseOffsets) {
        // Stops when the container is empty or the table yields no row.
        if (left <= 0 || row < 0)
            break;
        const FloorEnemyRow& enemy = rows[static_cast<std::size_t>(row)];
        IGameObj* spawned = map->SpawnEnemyAt(enemy.ActorType, enemy.Rank, enemy.Level,
                                              {user->cell.x + offset.x, user->cell.y + offset.y});
        // A cell that takes no enemy costs neither a place nor time, and the row already drawn is
        // tried again on the next cell.
        if (!spawned)
            continue;
        // Already on the map from here on; hidden until its queued visibility step.
        spawned->SetVisible(false);
        time += kReleaseStep;
        if (CEffect* effect = HitSteps::CreateCellEffect(user->Manager(), 47, spawned->cell, {2, 2}, {50, 30}))
            commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
        commands->AddCommand(new CCmdPlaySE(user->run->sound, 21, time));
        commands->AddCommand(new CCmdSetVisibility(spawned, true, time + kAppearAfter));
        --left;
        ++released;
        row = PickWeightedIndex(rows, *random);
    }
    std::int32_t charge = 0;
    // Emptied completely, the container costs its full price; otherwise only the released places
    // count. With 5 places and 3 released, that is 3 place prices and 2 places stay.
    if (HasStatus(kItemUnpaid))
        charge = left > 0 ? released * SukimaKindPricePerPlace(this) : GetBuyPrice();
    // Queued at the time of the last release, or at the plain delay when nothing came out.
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&Settle, this, left, charge), time));
}
