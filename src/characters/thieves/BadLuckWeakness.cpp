/*
 * Weakens the player's weapon, shield or both, depending on the user's rank. Execute fills chosen_
 * by rank and turns each entry into a hit result; PresentAnimated or ApplyEffect then works
 * through results_. For each result, equipment that repels leads to Hina::RepelBadLuck, and
 * otherwise Hina::ApplyBadLuckWeakening changes the item. In the animated path the weakening
 * happens while the show is being queued, but a repel waits for its timed step.
 */
#include "characters/thieves/BadLuckWeakness.h"

#include "characters/thieves/Hina.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "characters/RankTable.h"
#include "characters/CharacterKit.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/GameObjHandle.h"
#include "dungeon/map/CDungeonMap.h"
#include "items/IItemImpl.h"

namespace {

constexpr auto kBadLuckWeaknessWeight = RankTable<std::int8_t>::Weights(0, 15, 15, 15, 15);
constexpr std::uint8_t kRank01 = 0, kRank02 = 1, kBadLuckWeaknessRank03 = 2, kBadLuckWeaknessRank04 = 3, kBadLuckWeaknessRank05 = 4;

} // namespace

BadLuckWeakness::BadLuckWeakness(CDungeonMap* map_, std::int32_t rank) : CSkillAttack(map_)
{
    choiceWeight = kBadLuckWeaknessWeight.At(rank);
    rangeType = 0;
    reach = 1;
}

bool BadLuckWeakness::CanUseOn(CActor* user, IGameObj* target_) const
{
    const CActor* victim = CharacterKit::AsActor(target_);
    if (!user || !target_)
        return false;
    // A target that is not an actor leaves both flags false, so ranks 1 to 4 as stored refuse it.
    const bool weapon = victim && victim->GetWeapon(), shield = victim && victim->GetShield();
    switch (user->status.rank) {
    case kRank01: return false;
    case kRank02: return weapon;
    case kBadLuckWeaknessRank03: return shield;
    case kBadLuckWeaknessRank04:
    case kBadLuckWeaknessRank05: return weapon || shield;
    default: return true;
    }
}

bool BadLuckWeakness::Execute()
{
    chosen_.clear();
    results_.clear();
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim || victim->status.category != kActorPlayer)
        return false;
    extraTargets = {target};
    IItemImpl* weapon = victim->GetWeapon();
    IItemImpl* shield = victim->GetShield();
    switch (attacker->status.rank) {
    case kRank02: chosen_ = {weapon}; break;
    case kBadLuckWeaknessRank03: chosen_ = {shield}; break;
    case kBadLuckWeaknessRank04: {
        Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
        // The low bit of one draw decides: odd prefers the weapon, even the shield. If the
        // preferred piece is not worn the other is taken, so an odd draw against a player with
        // only a shield still picks the shield. Without a generator the shield is preferred.
        const bool odd = random && (random->Next() & 1u);
        IItemImpl* picked = odd ? weapon : shield;
        chosen_ = {picked ? picked : (odd ? shield : weapon)};
        break;
    }
    case kBadLuckWeaknessRank05: chosen_ = {weapon, shield}; break;
    // Any other rank chooses nothing, yet Execute still returns true; the move then shows its
    // opening with no item steps.
    default: break;
    }
    // Missing equipment was put in as null above. It must go before the loop, because
    // Hina::ItemHit reads the item's category.
    std::erase(chosen_, nullptr);
    for (IItemImpl* item : chosen_)
        results_.push_back(Hina::ItemHit(*attacker, *victim, item, kTypeId));
    return true;
}

void BadLuckWeakness::PresentAnimated()
{
    Hina::AppendCurseShow(*this);
    CActor* victim = CharacterKit::AsActor(target);
    if (!victim)
        return;
    // Read once for all results, so every item in this use is treated alike.
    const bool repels = Hina::Repels(*victim);
    for (const DamageResult& result : results_) {
        if (repels) {
            // The repel can replace the amulet and write to the log, so it waits for the settle
            // time. The handle finds the victim again then.
            ItemSkillSteps::ItemCall(*this, true, result.item, Hina::kSettleTime,
                                     [victim = GameObjHandle(map ? &map->Host() : nullptr, victim)](IItemImpl& item) {
                                         if (CActor* actor = CharacterKit::AsActor(victim.Get()))
                                             Hina::RepelBadLuck(*actor, item);
                                     });
        } else if (result.item) {
            // The item's value changes now; the lines wait for the show.
            Hina::ApplyBadLuckWeakening(*result.item, *this, result.hit != 0, Hina::kSettleTime);
        }
    }
}

void BadLuckWeakness::ApplyEffect()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return;
    TimedSteps::LogNow(attacker, Hina::OpeningLine(*attacker));
    // Taken before the loop on purpose: repelling for the first item may change the amulet, and
    // the second item must still be judged by the equipment as it was.
    const bool repels = Hina::Repels(*victim);
    for (const DamageResult& result : results_) {
        if (!result.item)
            continue;
        // The repel comes before the hit result, so result.hit plays no part here, even for an
        // item that refused.
        if (repels)
            Hina::RepelBadLuck(*victim, *result.item);
        else
            Hina::ApplyBadLuckWeakening(*result.item, *this, result.hit != 0, 0.0f);
    }
}
