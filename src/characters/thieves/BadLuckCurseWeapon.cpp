/*
 * Picks some of the player's worn equipment at random and tries to curse it. Execute chooses the
 * items and keeps one hit result for each in results_, so it has to run before either way of
 * carrying the move out. PresentAnimated queues the show and the curses at a set time, while
 * ApplyEffect does the same work at once. Both hand the kept results to CurseOne, where a time of
 * zero means "now".
 */
#include "characters/thieves/BadLuckCurseWeapon.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/Hina.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "characters/RankTable.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/GameObjHandle.h"
#include "game/turns/HitSteps.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"

#include <algorithm>

namespace {

constexpr auto kBadLuckCurseWeaponWeight = RankTable<std::int8_t>::Weights(0, 0, 15, 15, 15);
const char* const kRefused = "しかし、%sは加護により呪いを退けた！";
const char* const kCursed = "%sは、呪われた！";

} // namespace

BadLuckCurseWeapon::BadLuckCurseWeapon(CDungeonMap* map_, std::int32_t rank) : CSkillAttack(map_)
{
    choiceWeight = kBadLuckCurseWeaponWeight.At(rank);
    rangeType = 0;
    reach = 1;
}

bool BadLuckCurseWeapon::Execute()
{
    CollectTargets();
    // Cleared before the checks, so an Execute that returns false leaves no results from an
    // earlier use.
    results_.clear();
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim || victim->status.category != kActorPlayer || !map)
        return false;
    std::vector<IItemImpl*> worn;
    for (IItemImpl* item : {victim->GetWeapon(), victim->GetShield(), victim->GetAmulet()})
        if (item)
            worn.push_back(item);
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(worn.size()); ++i)
        order.push_back(i);
    // Shuffling indices and taking the first n gives distinct items, so no item is hit twice.
    map->ShuffleIndices(order);
    // The stored rank starts at 0. Rank 3 with two items worn gives 2; rank 4 with one item worn
    // gives 3, cut to 1; rank 0 gives -1, raised to 0.
    const std::int32_t n = std::clamp<std::int32_t>(attacker->status.rank - 1, 0, static_cast<std::int32_t>(worn.size()));
    for (std::int32_t i = 0; i < n; ++i)
        results_.push_back(Hina::ItemHit(*attacker, *victim, worn[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])], kTypeId));
    return true;
}

void BadLuckCurseWeapon::CurseOne(const DamageResult& result, IItemImpl& cursed, float time)
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!victim)
        return;
    const bool shown = time > 0;
    // A refused hit ends here with its line alone: neither the repel nor the damage step follows.
    if (!result.hit) {
        TimedSteps::Log(*this, shown, TimedSteps::Format(kRefused, ItemSkillSteps::Name(&cursed).c_str()), time);
        return;
    }
    const GameObjHandle holder(map ? &map->Host() : nullptr, victim);
    const bool repels = Hina::Repels(*victim);
    if (!repels && shown)
        AddDamageStep(victim, time);
    // The repel is settled when the step is made, not when it runs. Queued items therefore share
    // the answer read before any of them acts, while at once each item gets a fresh reading.
    const auto curse = [repels](CActor& actor, IItemImpl& item) {
        if (repels) {
            Hina::RepelBadLuck(actor, item);
            return;
        }
        item.SetStatus(kItemCursed);
        TimedSteps::LogNow(actor, TimedSteps::Format(kCursed, ItemSkillSteps::Name(&item).c_str()));
    };
    if (!shown) {
        curse(*victim, cursed);
        return;
    }
    // The step keeps a handle to the victim and looks it up again when it runs, since the actor
    // may be gone by then.
    ItemSkillSteps::ItemCall(*this, true, &cursed, time, [holder, curse](IItemImpl& item) {
        if (CActor* actor = CharacterKit::AsActor(holder.Get()))
            curse(*actor, item);
    });
}

void BadLuckCurseWeapon::PresentAnimated()
{
    Hina::AppendCurseShow(*this);
    for (const DamageResult& result : results_)
        if (result.item)
            CurseOne(result, *result.item, Hina::kFallTime);
}

void BadLuckCurseWeapon::ApplyEffect()
{
    if (!attacker)
        return;
    TimedSteps::LogNow(attacker, Hina::OpeningLine(*attacker));
    // Repelling one item may turn the amulet into a talisman and destroy it: each item is
    // looked up again before its turn, and one that is gone is passed over.
    std::vector<ItemHandle> items;
    for (const DamageResult& result : results_)
        items.emplace_back(result.item);
    // items runs parallel to results_, so index i means the same hit in both.
    for (std::size_t i = 0; i < results_.size(); ++i)
        if (IItemImpl* item = items[i].Get())
            CurseOne(results_[i], *item, 0.0f);
}
