/*
 * Builds a floating boss whose meltdown comes on top of her normal turn. Move and Attack both call
 * TryNuclearRunaway, which rolls, checks that the leader is in her room and queues the attack on
 * herself. OnHit turns an instant-defeat hit into strength and levels.
 */
#include "characters/archers/Utsuho.h"

#include "characters/archers/AirRaid.h"
#include "characters/CharacterKit.h"
#include "characters/archers/NuclearDive.h"
#include "characters/archers/NuclearRunaway.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"

#include <algorithm>

namespace {

constexpr std::int32_t kRunawayChance = 20;
constexpr std::int32_t kInstantDefeat = 4;
constexpr std::int32_t kLevelsOnDefeat = 10;
constexpr std::int32_t kUtsuhoSheetPage = 4;
constexpr std::int32_t kPicturesPerPage = 36;

MotionRow UtsuhoPageRow(std::int16_t loops, std::int32_t first, std::int32_t count)
{
    std::vector<std::int32_t> pictures;
    // The pictures sit on page 4 with 36 to a page, so the burning row, starting at 14, uses 4 *
    // 36 + 14 = 158 and then 159.
    for (std::int32_t n = 0; n < count; ++n)
        pictures.push_back(kUtsuhoSheetPage * kPicturesPerPage + first + n);
    return MakeMotionRow(loops, 30, pictures);
}

} // namespace

void Utsuho::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AddRaces(owner, RaceBit(RaceExocet) | RaceBit(RaceBoss));
    CharacterKit::AllowWater(owner);
    owner.motions[NuclearRunaway::kChargeRow] = UtsuhoPageRow(0, 0, 14);
    owner.motions[NuclearRunaway::kBurnRow] = UtsuhoPageRow(-1, 14, 2);
    // The order matters: TryNuclearRunaway takes the meltdown as GetAttack(1).
    attacks.push_back(std::make_unique<AirRaid>(Map()));
    attacks.push_back(std::make_unique<NuclearRunaway>(Map()));
    attacks.push_back(std::make_unique<NuclearDive>(Map()));
}

bool Utsuho::TryNuclearRunaway()
{
    CActor& owner = Owner();
    if (!owner.conditions.IsActive(Unhinged)) {
        Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
        // Rolls of 1 to 20 pass; without a random generator she melts down only under Unhinged.
        if (!random || random->NextIntRange(1, 100) > kRunawayChance)
            return false;
    }
    CAttackMethod* runaway = GetAttack(1);
    // The leader serves for the room test alone, and a null leader fails it.
    if (!runaway || !Map() || !runaway->CanUseOn(&owner, Map()->Leader))
        return false;
    return owner.run && owner.run->actions && owner.run->actions->attack(&owner, &owner, runaway, false);
}

void Utsuho::Move()
{
    IActorImpl::Move();
    TryNuclearRunaway();
}

bool Utsuho::Attack()
{
    const bool meltdown = TryNuclearRunaway();
    // Called on its own line and not inside the ||, so that a meltdown does not skip the attack.
    const bool attacked = IActorImpl::Attack();
    return meltdown || attacked;
}

void Utsuho::OnHit(DamageResult& result, const DamageRequest& request)
{
    if (request.damageKind != kInstantDefeat)
        return;
    CActor& owner = Owner();
    result.lost = 0;
    // The same ceiling as in NuclearRunaway::PowerUp, raised by 2: with no bonus, 8 becomes 10.
    const std::int32_t ceiling = std::clamp(owner.status.maxStrength + owner.status.strengthBonus, 1, 15);
    owner.SetMaxStrength(ceiling + 2);
    owner.SetStrength(owner.GetStrength() + 2);
    if (owner.run && owner.run->actions)
        owner.run->actions->levelUp(&owner, kLevelsOnDefeat);
}
