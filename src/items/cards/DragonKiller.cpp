/*
 * Hits each actor near Reimu, friend or foe, with a blow that weakens with distance. GatherTargets
 * picks them by Manhattan distance, and MakeHitRequest measures that distance again for each
 * target to scale the power from CalcPower. Use passes the dragon's effects and this card to the
 * shared rising strike.
 */
#include "items/cards/DragonKiller.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/attacks/DamageFormulas.h"
#include "items/cards/CardSteps.h"
#include "items/cards/ReimuCardSteps.h"

#include <cstdlib>

using namespace CardSteps;

namespace {

// The dragon and its glow (hprsj), both above the actors.
constexpr ReimuCardSteps::RisingPair kDragon{167, {92, kPriorityAboveSorted}, {93, kPriorityAboveSorted}, 85, 10};

} // namespace

DragonKiller::DragonKiller() : CFriendCardImpl(kFriendReimu) {}

std::int32_t DragonKiller::CalcPower(CActor& striker, CActor&)
{
    // The orb doubles the flat bonus and leaves the attack share alone. The booster is not applied
    // here but in MakeHitRequest, after the halving.
    const float bonus = PartnerHasCardOrb() ? 300.0f : 150.0f;
    return static_cast<std::int32_t>(0.5f * static_cast<float>(striker.status.baseAttack) + bonus);
}

void DragonKiller::GatherTargets(std::vector<CActor*>& out, CActor& striker)
{
    const CDungeonMap* map = MapOf(striker);
    if (!map)
        return;
    for (std::int32_t dy = -kReach; dy <= kReach; ++dy)
        for (std::int32_t dx = -kReach; dx <= kReach; ++dx) {
            // Cuts the square down to a diamond: dx 2 with dy 1 is in reach, dx 2 with dy 2 is
            // not.
            if (std::abs(dx) + std::abs(dy) > kReach)
                continue;
            const CCell* cell = map->GetCell(striker.cell.x + dx, striker.cell.y + dy);
            IGameObj* occupant = cell ? cell->Occupant(kGameObjActor) : nullptr;
            // No category is tested, so allies are taken too; only Reimu herself is left out.
            if (occupant && occupant != &striker && occupant->GetGameObjType() == kGameObjActor)
                out.push_back(static_cast<CActor*>(occupant));
        }
}

void DragonKiller::MakeHitRequest(DamageRequest& out, CActor& striker, CActor& target)
{
    std::int32_t power = CalcPower(striker, target);
    const std::int32_t distance = std::abs(target.cell.x - striker.cell.x) + std::abs(target.cell.y - striker.cell.y);
    // An adjacent target takes full power, and each halving drops the fraction. Base attack 41
    // without the orb gives 170, which at distance 3 becomes 85, then 42; the booster then makes
    // it 63.
    for (std::int32_t step = 1; step < distance; ++step)
        power /= 2;
    if (PartnerHasSpellBooster())
        power = Damage::Round(static_cast<float>(power) * 1.5f);
    DamageContext context;
    context.InitForItem(&striker, &target, this);
    out.source = &striker;
    out.target = &target;
    out.hitKind = kCardHitKind;
    out.damageKind = 2;
    out.stat = 1;
    // The fixed-damage formula is exactly the defender's rates (0 against Invincible, x 0.3
    // against a boss); the amulet's Bagua plays no part.
    out.lost = Damage::CalcFixedDamage(context, static_cast<float>(power));
}

void DragonKiller::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    ReimuCardSteps::UseRisingStrike(*this, *this, commands, user, t0, kDragon, kNothingHappened);
}
