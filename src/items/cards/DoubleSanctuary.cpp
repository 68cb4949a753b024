#include "items/cards/DoubleSanctuary.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "items/cards/CardSteps.h"
#include "items/cards/ReimuCardSteps.h"

#include <array>

using namespace CardSteps;

namespace {

constexpr std::int32_t kFriendReimu = 2;
constexpr std::int32_t kBarrierSe = 160;
constexpr ReimuCardSteps::PairEffect kInnerBarrier{139, kPrioritySorted}, kOuterBarrier{140, kPriorityAboveSorted};
constexpr float kBarrierRise = 163, kBarrierScale = 4.5f;
// The strike's extra wait after the hit delay.
constexpr float kStrikeWait = 1.5f;

} // namespace

DoubleSanctuary::DoubleSanctuary() : CFriendCardImpl(kFriendReimu) {}

std::int32_t DoubleSanctuary::CalcPower(CActor& striker, CActor&)
{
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
            auto* actor = static_cast<CActor*>(occupant);
            if (actor->status.category == kActorEnemy)
                out.push_back(actor);
        }
}

void DoubleSanctuary::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    CActor* reimu = BeginPartnerUse(*commands, *user, t0);
    if (!reimu)
        return;
    ReimuCardSteps::QueueRisingPair(*commands, *reimu, t0, kBarrierSe, kInnerBarrier, kOuterBarrier, kBarrierRise,
                                    kBarrierScale);
    DirectStrike(*commands, *reimu, t0, kStrikeWait, "しかし、だれもいなかった。");
}
