/*
 * Rains shots on random cells around the partner, then strikes whoever stands on them. Use fills
 * rainLevel and strikeCells before Strike; CalcPower and GatherTargets read them back, so both
 * fields must stay untouched until the strike is done.
 */
#include "items/cards/WillNotGiveInToRain.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "items/cards/CardSteps.h"

namespace {

constexpr std::int32_t kPowerPerLevel = 20;
constexpr float kBaseAttackShare = 0.1f, kBoosted = 1.5f;

} // namespace

void WillNotGiveInToRain::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    CActor* suwako = BeginPartnerUse(*commands, *user, t0);
    if (!suwako)
        return;
    rainLevel = PartnerHasCardOrb() ? 2 : 1;
    // PickRandomCells appends, so cells from an earlier use would otherwise be struck again.
    strikeCells.clear();
    if (const CDungeonMap* map = CardSteps::MapOf(*suwako)) {
        std::vector<CCell*> cells;
        Rain::CollectCellsInDiamond(cells, *map, suwako->cell, kReach);
        Rain::PickRandomCells(strikeCells, cells, *map);
    }
    const float end = t0 + Rain::kLength;
    Rain::QueueRainDropEffects(*commands, *suwako, suwako->position, strikeCells, t0);
    Strike(*commands, *suwako, end);
    EndPartnerUse(*commands, end);
}

std::int32_t WillNotGiveInToRain::CalcPower(CActor&, CActor&)
{
    const CActor* suwako = GetPartner();
    const float baseAttack = suwako ? static_cast<float>(suwako->status.baseAttack) : 0.0f;
    // At rain level 2 and base attack 34: 40 + 3.4 = 43.4, boosted 65.1, rounded to 65.
    float power = static_cast<float>(kPowerPerLevel * rainLevel) + kBaseAttackShare * baseAttack;
    if (PartnerHasSpellBooster())
        power *= kBoosted;
    return Damage::Round(power);
}

void WillNotGiveInToRain::GatherTargets(std::vector<CActor*>& out, CActor&)
{
    // Occupants are read when this is called, so an actor that has left a picked cell is not
    // included.
    for (const RainStrike& strike : strikeCells)
        if (auto* actor = strike.cell ? dynamic_cast<CActor*>(strike.cell->Occupant(kGameObjActor)) : nullptr)
            out.push_back(actor);
}
