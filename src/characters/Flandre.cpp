/*
 * Sets up Flandre with three attacks and puts her wave ahead of the usual choice when a suitable
 * floor item is in range. CanAttackNow and Attack both ask ItemInWaveRange, so being ready and
 * choosing the wave rest on the same test. In Attack, a forced normal attack still comes first.
 */
#include "characters/Flandre.h"

#include "characters/CharacterKit.h"
#include "characters/DestructionWave.h"
#include "characters/FlanAttack.h"
#include "characters/FloorChangeSteps.h"
#include "characters/Laevatain.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"

namespace {

constexpr std::int32_t kWaveRow = 25;
constexpr std::int32_t kSheetPage = 4;
constexpr std::uint8_t kStandingFps = 12;

MotionRow WaveRow()
{
    std::vector<std::int32_t> pictures;
    // Sixteen pictures in a row, from the first one of page 4.
    for (std::int32_t n = 0; n < 16; ++n)
        pictures.push_back(kSheetPage * kPicturesPerTexture + n);
    return MakeMotionRow(1, 20, pictures);
}

} // namespace

void Flandre::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceBoss));
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AllowWater(owner);
    owner.motions[kWaveRow] = WaveRow();
    CharacterKit::SetStandingFrameRate(owner, kStandingFps);
    ClearAttacks();
    // Order matters: Attack takes attacks[0] as the normal attack and GetAttack(1) for the wave.
    attacks.push_back(std::make_unique<FlanAttack>(Map()));
    attacks.push_back(std::make_unique<DestructionWave>(Map()));
    attacks.push_back(std::make_unique<Laevatain>(Map()));
}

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
    if (MustUseNormalAttack()) {
        if (!attacks.empty())
            method = attacks[0].get();
        // Without a target this fails, even when an item is in range.
        return target && IActorImpl::Attack();
    }
    if (!ItemInWaveRange())
        return IActorImpl::Attack();
    method = GetAttack(1);
    // The wave is queued with no target, since an item, not an actor, sets it off.
    CharacterKit::QueueAttack(*this, nullptr, method);
    lastChoice = -interval;
    return true;
}
