/*
 * Summons a doll beside the attacker, spawning it in Present and not in Execute. CanChoose asks
 * for a free neighbour beforehand, but Present still tries the shuffled cells one by one, because
 * a spawn can fail. When shown, the arrival and the log line are queued as commands; otherwise the
 * line is logged at once.
 */
#include "characters/SummonDoll.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/SummonSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCommandController.h"

namespace {

constexpr std::int32_t kDoll = static_cast<std::int32_t>(eActorType::Doll);
constexpr std::int32_t kFlashEffect = 70;
const char* const kSummonLine = "%sは、%sをくりだした！";

} // namespace

SummonDoll::SummonDoll(CDungeonMap* map_) : CAttackMethod(map_)
{
    rangeType = 0;
    reach = 1;
    choiceWeight = 10;
}

bool SummonDoll::CanChoose(IGameObj* object) const
{
    const CActor* owner = CharacterKit::AsActor(object);
    return owner && map && SummonSteps::HasFreeNeighbour(*map, *owner);
}

bool SummonDoll::IsVisibleToPlayer() const
{
    return attacker && map && SummonSteps::NeighbourhoodShown(*map, *attacker);
}

void SummonDoll::Present()
{
    if (!attacker || !map)
        return;
    const bool shown = visibleToPlayer && commands;
    if (shown) {
        CSkillAttack::AppendHitEffect(attacker, attacker, commands, kFlashEffect, 0);
        AddInterruptStep(target, 0);
    }
    // A bar on dolls ends the summon here, after the flash was queued, so a shown summon still
    // flashes with nothing arriving.
    if (SummonSteps::IsBarred(*map, kDoll))
        return;
    for (const GridPoint cell : SummonSteps::ShuffledNeighbours(*attacker)) {
        if (!map->GetCell(cell.x, cell.y))
            continue;
        IGameObj* doll =
            map->SpawnActor(kDoll, kActorEnemy, attacker->status.rank, attacker->status.level, cell, 0);
        // A refused cell passes the try to the next one; if all refuse, there is no doll and no
        // line.
        if (!doll)
            continue;
        const std::string line = CharacterKit::Line(kSummonLine, attacker, doll);
        // The doll already exists at this point; the two branches differ only in how it is
        // announced.
        if (shown) {
            SummonSteps::AddArrivalSteps(*commands, *doll, SummonSteps::kArrivalTime);
            commands->AddCommand(new CCmdLogMessage(attacker->run ? attacker->run->messages : nullptr, line,
                                                    SummonSteps::kArrivalTime));
        } else {
            CharacterKit::LogNow(attacker, line);
        }
        return; // one doll a summon
    }
}
