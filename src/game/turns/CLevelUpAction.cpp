/*
 * Shares out experience and turns it into level changes. The constructors fill takers_; Prepare
 * then scales each share, moves humble partners' shares to the first taker, works out the level
 * changes and raises the events, in that order, since each step reads what the one before it
 * wrote. If a level change can be seen, timed commands call Apply through ApplyTaker; otherwise
 * Apply runs at once for each taker.
 */
#include "game/turns/CLevelUpAction.h"

#include "app/SoundManager.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/attacks/TimedSteps.h"
#include "game/turns/HitSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ExperienceTable.h"
#include "game/actors/IActorController.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kHumility = 119, kExpGainLow = 109, kExpGainMid = 110, kExpGainHigh = 111, kHardWorker = 173;

constexpr std::int32_t kLevelEffect = 47;
constexpr std::int32_t kSoundLeaderGains = 220, kSoundOther = 221, kSoundPartnerGainsOrEnemyLoses = 225;
constexpr std::int32_t kFriendshipLevelUp = 0, kFriendshipLevelDown = 9;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where a bare cast would just drop the
// fraction.
std::int32_t LevelUpActionRoundAway(float value)
{
    return static_cast<std::int32_t>(value >= 0 ? std::trunc(value + 0.5f) : std::trunc(value - 0.5f));
}

// The sum over the weapon, shield and amulet of the times each lists the ability.
std::int32_t WornCount(const CActor& actor, std::int32_t ability)
{
    return actor.ItemOrbCount(ability, actor.GetWeapon()) + actor.ItemOrbCount(ability, actor.GetShield()) +
           actor.ItemOrbCount(ability, actor.GetAmulet());
}

} // namespace

CLevelUpAction::CLevelUpAction(CActor* killer, const std::vector<DeadInfo>& deaths)
{
    map_ = killer ? killer->Manager().GetMap() : nullptr;
    killerIsLeader_ = killer && killer->status.category == kActorPlayer;
    const bool partyKiller = killer && killer->IsPartyMember();
    std::int32_t sum = 0;
    // A party killer earns nothing from a fallen party member, and victims without the experience
    // flag add nothing.
    for (const DeadInfo& death : deaths)
        if (death.givesExperience && death.victim && !(partyKiller && death.victim->IsPartyMember()))
            sum += static_cast<std::int32_t>(death.victim->status.experience);
    // The count covers the whole batch, including deaths that give no experience. For an enemy
    // killer it becomes the number of steps it rises.
    FillTakers(killer, sum, static_cast<std::int32_t>(deaths.size()));
}

CLevelUpAction::CLevelUpAction(CActor* actor, std::int32_t amount)
{
    map_ = actor ? actor->Manager().GetMap() : nullptr;
    // A count of 0 marks a change without a kill. The amount is then experience for a party
    // member, but level or rank steps for anyone else.
    FillTakers(actor, amount, 0);
}

void CLevelUpAction::FillTakers(CActor* killer, std::int32_t sum, std::int32_t count)
{
    // A null killer leaves takers_ empty; Prepare then finds nothing to show or apply and returns
    // false.
    if (!killer)
        return;
    if (killer->IsPartyMember() && count > 0) {
        // Every living party member takes the whole amount; the leader always comes first.
        auto add = [&](CActor* member) {
            if (member)
                takers_.push_back({member, 0, static_cast<std::uint8_t>(member == killer ? 1 : 0), 0, count, sum});
        };
        // Index 0 matters: Prepare adds the humble partners' shares to it. The leader is added
        // without the HP test that the partners have to pass.
        add(map_ ? dynamic_cast<CActor*>(map_->Leader) : nullptr);
        if (map_)
            for (IGameObj* object : map_->Partners)
                if (auto* partner = dynamic_cast<CActor*>(object); partner && partner->status.hp != 0)
                    add(partner);
        return;
    }
    if (!killer->IsPartyMember() && count <= 0) {
        // The amount goes into the steps field and experience stays 0; ApplyFactors later fills
        // that in for an enemy.
        takers_.push_back({killer, 0, 0, 0, sum, 0});
        return;
    }
    // Reached by a party member given a plain amount, who shares it with nobody, and by an outside
    // killer, who takes the sum and one step per death.
    takers_.push_back({killer, 0, static_cast<std::uint8_t>(count > 0 ? 1 : 0), 0, count, sum});
}

bool CLevelUpAction::Prepare()
{
    commands.Clear();
    ApplyFactors();
    // A humble partner's experience goes to the first taker, unmultiplied.
    for (std::size_t i = 1; i < takers_.size(); ++i)
        if (takers_[i].givesToLeader) {
            // With a sum of 100, a leader under Fortune holds 200 and a humble partner 100 after
            // ApplyFactors. The leader ends with 300 and the partner with 0. This must come before
            // the level change is computed, or the added part would be missed.
            takers_[0].experience += takers_[i].experience;
            takers_[i].experience = 0;
        }
    bool visible = false;
    for (ExpTakerInfo& info : takers_) {
        ComputeLevelChange(info);
        RaiseTakeExpEvent(info);
        // Experience alone is not shown: there must be a level change on a visible cell. Without a
        // map every cell counts as visible.
        if (info.levelDelta != 0 && (!map_ || map_->IsTileVisible(info.taker, info.taker->cell)))
            visible = true;
    }
    if (visible) {
        BuildPresentation();
        return true;
    }
    for (const ExpTakerInfo& info : takers_)
        Apply(info);
    appliedAtOnce = true;
    return false;
}

void CLevelUpAction::ApplyFactors()
{
    for (ExpTakerInfo& info : takers_) {
        const CActor& taker = *info.taker;
        const std::int32_t category = taker.status.category;
        // Humility works only when the leader made the kill; after a partner's own kill each
        // partner keeps its share.
        if (category == kActorFriend && killerIsLeader_ && WornCount(taker, kHumility) > 0)
            info.givesToLeader = 1;
        float factor = 1.0f;
        if (!info.givesToLeader) {
            // The bonuses add up instead of multiplying. A partner with Fortune, two kExpGainLow
            // and one kExpGainMid has 2.0 + 0.2 + 0.2 = 2.4, so 50 become 120. Only kExpGainLow
            // counts each copy; the others count once however often they are worn.
            factor = taker.conditions.IsActive(Fortune) ? 2.0f : 1.0f;
            if (category == kActorFriend) {
                factor += 0.1f * static_cast<float>(WornCount(taker, kExpGainLow));
                if (WornCount(taker, kExpGainMid) > 0)
                    factor += 0.2f;
                if (WornCount(taker, kExpGainHigh) > 0)
                    factor += 0.3f;
                if (WornCount(taker, kHardWorker) > 0)
                    factor += 1.0f;
            }
        }
        // An enemy with steps but no experience gets its step count as experience, because Apply
        // stops at 0 and would drop the level change. A non-player taker outside the party is set
        // to 0 for the opposite reason, so that Apply leaves it alone.
        if (taker.IsPartyMember())
            info.experience = LevelUpActionRoundAway(static_cast<float>(info.experience) * factor);
        else if (category == kActorEnemy && info.steps != 0 && info.experience == 0)
            info.experience = LevelUpActionRoundAway(static_cast<float>(info.steps) * factor);
        else if (category == kActorNonPlayer)
            info.experience = 0;
    }
}

void CLevelUpAction::ComputeLevelChange(ExpTakerInfo& info) const
{
    const CActor& taker = *info.taker;
    const ActorStatus& status = taker.status;
    if (taker.IsPartyMember()) {
        // Added in 64 bits so that a large gain on top of a large total cannot overflow.
        const std::int64_t total = static_cast<std::int64_t>(info.experience) + status.experience;
        info.levelDelta = static_cast<std::int16_t>(ExperienceTable::LevelForExperience(total) - status.level);
    } else if (status.category == kActorEnemy && status.rank != kBossRank) {
        if (status.level != 0) {
            // The level stays within 1 to 99: level 98 with 3 steps ends at 99, a change of 1.
            const std::int32_t next = std::clamp(status.level + info.steps, 1, 99);
            info.levelDelta = static_cast<std::int16_t>(next - status.level);
        } else {
            // An enemy at level 0 moves through its ranks instead, from 0 to rankCount - 1. Rank 1
            // of 3 with 5 steps would be 6 and stops at 2, a change of 1.
            const std::int32_t r = status.rank + info.steps;
            const std::int32_t ranks = taker.statusDef.rankCount;
            const std::int32_t next = r <= 0 ? 0 : (r < ranks ? r : ranks - 1);
            info.levelDelta = static_cast<std::int16_t>(next - status.rank);
        }
    }
}

void CLevelUpAction::RaiseTakeExpEvent(const ExpTakerInfo& info) const
{
    const EventRecord* record = info.taker->GetEvent(kEventModeTakeExp);
    const ActorRunContext* run = info.taker->run;
    if (!record || !run || !run->actions)
        return;
    // The figures go both into the actor's own record and into the copy handed to the event slot.
    // This happens before Apply, so the taker still has its old level, and it happens even when
    // the level change is 0.
    EventRecord told = *record;
    told.value3 = info.levelDelta;
    told.value4 = info.experience;
    *info.taker->GetEvent(kEventModeTakeExp) = told;
    run->actions->event(info.taker, nullptr, told);
}

void CLevelUpAction::BuildPresentation()
{
    for (std::size_t i = 0; i < takers_.size(); ++i) {
        CActor& taker = *takers_[i].taker;
        const auto index = static_cast<std::int32_t>(i);
        if (taker.IsPartyMember()) {
            // Party members are applied at time 0 whether or not their level changes, since their
            // experience must still be added.
            commands.AddCommand(new CCmdCallFunction(NewRunnableMethod(this, &CLevelUpAction::ApplyTaker, index), 0.0f));
        } else if (taker.status.category == kActorEnemy && !taker.status.HasRace(kRaceExtraBoss) &&
                   takers_[i].levelDelta != 0) {
            // An enemy's change is applied by its own timed command while the effect plays, not at
            // time 0.
            CGameObjManager& objects = taker.Manager();
            CEffect* effect = HitSteps::CreateCellEffect(objects, kLevelEffect, taker.cell, {2.0f, 2.0f}, {50.0f, 25.0f});
            commands.AddCommand(new CCmdPlayEffect(&objects, effect, nullptr, false, 0.0f, kEnemyEffectSeconds));
            commands.AddCommand(
                new CCmdCallFunction(NewRunnableMethod(this, &CLevelUpAction::ApplyTaker, index), kEnemyApplySeconds));
        }
        // Any other taker (an ExtraBoss among them) is left as it is while the change is shown.
    }
}

void CLevelUpAction::ApplyTaker(std::int32_t index)
{
    // The commands carry an index, not a pointer, so the entry is looked up when the command runs;
    // an index out of range does nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < takers_.size())
        Apply(takers_[static_cast<std::size_t>(index)]);
}

void CLevelUpAction::Apply(const ExpTakerInfo& info) const
{
    // This stops the level change as well, not only the experience.
    if (info.experience == 0)
        return;
    CActor& taker = *info.taker;
    IActorController* controller = taker.GetController();
    const std::int32_t category = taker.status.category;
    const ActorRunContext* run = taker.run;
    // The line appears only when the leader made the kill, and its amount already includes the
    // shares of humble partners.
    if (category == kActorPlayer && info.isKiller && run && run->messages)
        run->messages->AddMessage(TimedSteps::Format("%dの経験値を、手にいれた。", info.experience), 0);
    // An enemy's experience value is not handed to its controller; only its level moves, further
    // down.
    if (taker.IsPartyMember() && controller)
        controller->GainExperience(info.experience);
    if (info.levelDelta == 0)
        return;
    // The default remains for a leader's or partner's loss, an enemy's gain and takers of other
    // categories.
    std::int32_t sound = kSoundOther;
    if (category == kActorPlayer && info.levelDelta > 0)
        sound = kSoundLeaderGains;
    else if ((category == kActorFriend && info.levelDelta > 0) || (category == kActorEnemy && info.levelDelta < 0))
        sound = kSoundPartnerGainsOrEnemyLoses;
    if (run && run->sound)
        run->sound->PlaySE(sound); // a playing instance restarts
    if (controller)
        controller->ChangeLevelBy(info.levelDelta);
    // A change of 0 has already returned above, so whatever is not a gain here is a loss.
    if (category == kActorFriend)
        taker.AddFriendship(info.levelDelta > 0 ? kFriendshipLevelUp : kFriendshipLevelDown, taker, 1.0f);
}
