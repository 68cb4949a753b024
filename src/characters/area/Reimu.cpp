/*
 * Builds Reimu's attack list and decides whom she treats as a foe. Her category settles the
 * attacks, while the ExtraBoss race, looked up at each call, settles the targets.
 */
#include "characters/area/Reimu.h"

#include "app/eActorType.h"
#include "characters/area/FantasticSealingMethod.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::int32_t kExtraBossPriority = 3;
constexpr std::uint8_t kReimuCastFps = 20;

bool ReimuIsExtraBoss(const CActor& owner) { return owner.status.HasRace(kRaceExtraBoss); }

} // namespace

void Reimu::BuildAttacks()
{
    CActor& owner = Owner();
    // Emptied first, so a second call rebuilds the list instead of doubling its entries.
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    if (owner.status.category != kActorEnemy)
        return;
    owner.motions[kCastRow] = FloorChangeSteps::SpecialPageRow(1, kReimuCastFps, {0, 1, 2, 3, 4, 5, 6, 7});
    owner.motions[kHoldRow] = FloorChangeSteps::SpecialPageRow(-1, kReimuCastFps, {6, 7});
    attacks.push_back(std::make_unique<FantasticSealingMethod>(Map()));
}

bool Reimu::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    if (!ReimuIsExtraBoss(Owner()))
        return IActorImpl::FilterTargetForEnemy(kind, priority, candidate);
    // Medicine is turned down before kind and priority are written, so the caller's values stay as
    // they were.
    if (candidate.status.type == static_cast<std::int32_t>(eActorType::Medicine))
        return false;
    kind = 0;
    priority = kExtraBossPriority;
    return true;
}

// Rests on the same race test as FilterTargetForEnemy; the two have to change together.
bool Reimu::AimsAtPartyAndDecoysOnly() const { return !ReimuIsExtraBoss(Owner()); }
