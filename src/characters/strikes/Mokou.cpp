/*
 * Gives the owner a restyled normal attack and a critical strike, and decides in MayDie whether a
 * death stands. True lets it happen; false is returned only after a revival was accepted.
 */
#include "characters/strikes/Mokou.h"

#include "characters/CharacterKit.h"
#include "characters/strikes/CriticalStrike.h"
#include "characters/strikes/KickOfFire.h"
#include "characters/RankTable.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"

namespace {

const RankTable<std::int8_t> kMokouCriticalWeight = RankTable<std::int8_t>::Weights(30, 30, 30, 30, 35);
// No effect where she fell; she reappears in flames (effect 49 with SE 18).
constexpr std::int32_t kInFlames = ActionMakers::RevivePresentation(0, 2);

} // namespace

void Mokou::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceExocet));
    attacks.push_back(std::make_unique<KickOfFire>(Map()));
    attacks.push_back(std::make_unique<CriticalStrike>(Map(), kMokouCriticalWeight.Of(owner)));
}

bool Mokou::MayDie(const DeadInfo& death)
{
    (void)death;
    CActor& owner = Owner();
    if (!CharacterKit::IsAbleEnemy(owner) || !owner.run || !owner.run->actions)
        return true;
    // Unhinged skips the draw, so the revival is then attempted every time. Otherwise a draw below
    // kLowestReviving lets her die, and raising that value makes revivals rarer.
    if (!owner.conditions.IsActive(Unhinged)) {
        Kavra::Random::IKavraRandomGenerator* random = owner.run->random;
        if (!random || random->NextIntRange(1, 100) < kLowestReviving)
            return true;
    }
    if (!owner.run->actions->revive(&owner, nullptr, kInFlames, 1.0f))
        return true; // nothing could bring her back
    // Strength is refilled only after the revival was accepted, so a refused one leaves it
    // untouched.
    owner.SetStrength(owner.status.StrengthCeiling());
    return false;
}
