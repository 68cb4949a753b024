/*
 * Strikes the enemies standing directly around Reimu under a pair of rising barriers. Use only
 * supplies the barrier pair and the line for an empty strike. The shared rising strike gets this
 * object for its targets and power as well as for the partner's side.
 */
#include "items/cards/DoubleSanctuary.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "items/cards/CardSteps.h"
#include "items/cards/ReimuCardSteps.h"

#include <array>

using namespace CardSteps;

namespace {

// The double barrier (nijukekkai), the inner one drawn below the outer.
constexpr ReimuCardSteps::RisingPair kBarriers{160, {139, kPrioritySorted}, {140, kPriorityAboveSorted}, 163, 4.5f};

} // namespace

DoubleSanctuary::DoubleSanctuary() : CFriendCardImpl(kFriendReimu) {}

std::int32_t DoubleSanctuary::CalcPower(CActor& striker, CActor&)
{
    // The orb doubles the roll alone, while the booster scales the whole sum. A roll of 60 with
    // base attack 40 gives 60 + 20 = 80, with the orb 120 + 20 = 140, and with both 210.
    std::int32_t r = Roll(striker, 50, 80);
    if (PartnerHasCardOrb())
        r *= 2;
    const std::int32_t h = Damage::Round(0.5f * static_cast<float>(striker.status.baseAttack));
    const std::int32_t power = r + h;
    return PartnerHasSpellBooster() ? Damage::Round(static_cast<float>(power) * 1.5f) : power;
}

void DoubleSanctuary::GatherTargets(std::vector<CActor*>& out, CActor& striker)
{
    const CDungeonMap* map = MapOf(striker);
    if (!map)
        return;
    std::array<IGameObj*, kDirectionCount> neighbours{};
    map->GetNeighbourOccupants(map->GetCell(striker.cell.x, striker.cell.y), neighbours, kGameObjActor);
    for (IGameObj* occupant : neighbours)
        if (occupant && occupant->GetGameObjType() == kGameObjActor) {
            // The object type was tested just above, which the static cast relies on.
            auto* actor = static_cast<CActor*>(occupant);
            if (actor->status.category == kActorEnemy)
                out.push_back(actor);
        }
}

void DoubleSanctuary::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    ReimuCardSteps::UseRisingStrike(*this, *this, commands, user, t0, kBarriers, "しかし、だれもいなかった。");
}
