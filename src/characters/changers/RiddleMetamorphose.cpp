/*
 * Gives each eligible enemy on the floor a new kind, rank and level, drawn by weight from the
 * floor's own enemy table. IsEligible is the common filter: CanChoose uses it to see whether there
 * is anyone to change, IsVisibleToPlayer to see whether a change would show, and Present to pick
 * whom to change. Present builds the weighted table once and draws from it for each enemy
 * separately, then transforms at once or queues the change behind smoke.
 */
#include "characters/changers/RiddleMetamorphose.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/changers/Kaguya.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

const char* const kChangedLine = "フロア全体の敵が変異した！";

} // namespace

RiddleMetamorphose::RiddleMetamorphose(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 2;
    rangeType = 0;
}

// Leaves out the riddler herself, actors that are not enemies, extra bosses and enemies bound to a
// shop. An enemy without a behaviour cannot be shop bound and passes.
bool RiddleMetamorphose::IsEligible(const CActor& candidate, const IGameObj* owner)
{
    if (&candidate == owner || candidate.status.category != kActorEnemy)
        return false;
    if (candidate.status.raceBits & RaceBit(RaceExtraBoss))
        return false;
    const IActorImpl* behaviour = candidate.GetBehaviour();
    return !(behaviour && behaviour->IsShopBound());
}

bool RiddleMetamorphose::CanChoose(IGameObj* owner) const
{
    if (!map)
        return false;
    for (IGameObj* object : map->Host().Actors())
        if (const CActor* actor = CharacterKit::AsActor(object); actor && IsEligible(*actor, owner))
            return true;
    return false;
}

bool RiddleMetamorphose::IsVisibleToPlayer() const
{
    if (!attacker || !map)
        return false;
    if (map->IsTileVisible(attacker, attacker->cell))
        return true;
    // Her own cell was tested above, so with enemies unseen the riddle shows only where she does;
    // other enemies on shown cells no longer count.
    if (FloorFlags(map) & kEnemiesUnseen)
        return false;
    for (IGameObj* object : map->Host().Actors())
        if (const CActor* actor = CharacterKit::AsActor(object);
            actor && IsEligible(*actor, attacker) && map->IsTileVisible(actor, actor->cell))
            return true;
    return false;
}

void RiddleMetamorphose::Transform(CActor& actor, const FloorEnemyRow& row)
{
    actor.ChangeKind(row.ActorType, row.Rank, row.Level);
}

void RiddleMetamorphose::Present()
{
    if (!attacker || !map)
        return;
    const float t = Kaguya::OpenRiddle(*this, visibleToPlayer);
    Log(*this, visibleToPlayer, CharacterKit::Line(Kaguya::kSelectionLine, attacker), t);
    const DungeonDescription* description = map->GetDescription();
    const std::int32_t barred = map->Host().BarredEnemyType();
    std::vector<FloorEnemyRow> rows;
    std::vector<std::uint32_t> ends;
    std::uint32_t total = 0;
    if (description)
        for (const FloorEnemyRow& row : description->Floor.Enemies) {
            // Running totals, with the barred type and negative weights counting 0. Weights 3, 5
            // (barred) and 2 give the ends 3, 3 and 5: draws 0 to 2 pick the first row, 3 and 4
            // the third, and the barred row is never hit. It is still pushed, so that both lists
            // share their indexes.
            total += row.ActorType == barred ? 0u : static_cast<std::uint32_t>(std::max(row.Weight, 0));
            rows.push_back(row);
            ends.push_back(total);
        }
    // Without a row to draw, the riddle ends after its selection line; this also keeps the
    // remainder below from dividing by zero.
    if (total == 0)
        return;
    const bool unseen = FloorFlags(map) & kEnemiesUnseen;
    bool anyShown = false;
    for (IGameObj* object : map->Host().Actors()) {
        CActor* enemy = CharacterKit::AsActor(object);
        if (!enemy || !IsEligible(*enemy, attacker))
            continue;
        const std::uint32_t r = RandomOf(*attacker, *map).Next() % total;
        // The draw is below the total, which is the last end, so the search finds an entry and the
        // index stays within the rows.
        const std::size_t pick =
            static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), r) - ends.begin());
        const FloorEnemyRow row = rows[pick];
        if (!visibleToPlayer) {
            Transform(*enemy, row);
            continue;
        }
        if (!unseen && map->IsTileVisible(enemy, enemy->cell)) {
            Smoke(*this, enemy->cell, kRiddleSmokeRate, t);
            anyShown = true;
        }
        // Queued for enemies out of view too; only the smoke depends on the cell being shown. The
        // row is captured as a copy, since the table is local to this call.
        At(*this, t, enemy, nullptr, [row](IGameObj* changed, IGameObj*) {
            if (CActor* actor = CharacterKit::AsActor(changed))
                Transform(*actor, row);
        });
    }
    if (anyShown)
        Sound(*this, kAppearSe, t);
    Log(*this, visibleToPlayer, kChangedLine, t);
}
