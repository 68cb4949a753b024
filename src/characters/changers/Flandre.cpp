/*
 * Sets up Flandre and puts the wave ahead of her other attacks. CanAttackNow and Attack both ask
 * ItemInWaveRange, so an item nearby is enough to make her act, even with no enemy to strike. The
 * result is not stored between the two calls but tested afresh in each.
 */
#include "characters/changers/Flandre.h"

#include "characters/CharacterKit.h"
#include "characters/changers/DestructionWave.h"
#include "characters/changers/FlanAttack.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/changers/Laevatain.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"

namespace {

constexpr std::int32_t kFlandreWaveRow = 25;
constexpr std::uint8_t kFlandreStandingFps = 12;

} // namespace

void Flandre::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceBoss));
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AllowWater(owner);
    owner.motions[kFlandreWaveRow] =
        FloorChangeSteps::SpecialPageRow(1, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    CharacterKit::SetStandingFrameRate(owner, kFlandreStandingFps);
    ClearAttacks();
    // The order matters: Attack fetches the wave by index 1.
    attacks.push_back(std::make_unique<FlanAttack>(Map()));
    attacks.push_back(std::make_unique<DestructionWave>(Map()));
    attacks.push_back(std::make_unique<Laevatain>(Map()));
}

// Uses the wave's own two tests, so a true result means BreakItems would find at least one item
// from where she stands.
bool Flandre::ItemInWaveRange() const
{
    if (!Map())
        return false;
    for (IGameObj* object : Map()->Host().FloorItems())
        if (DestructionWave::IsWaveItem(FloorChangeSteps::ItemOf(object)) &&
            DestructionWave::InRange(*Map(), Owner(), *object))
            return true;
    return false;
}

std::int32_t Flandre::CanAttackNow()
{
    return ItemInWaveRange() ? 1 : IActorImpl::CanAttackNow();
}

bool Flandre::Attack()
{
    // A value here means the turn has been dealt with, and the wave is not considered.
    if (const std::optional<bool> normal = FloorChangeSteps::NormalAttackWhenUnable(*this))
        return *normal;
    if (!ItemInWaveRange())
        return IActorImpl::Attack();
    method = GetAttack(1);
    // Queued without a target, since the wave finds its victims by range.
    CharacterKit::QueueAttack(*this, nullptr, method);
    lastChoice = -interval;
    return true;
}
