/*
 * Resolves a batch of deaths either as a timed presentation or at once. Prepare scans the batch
 * first; if a death is visible it queues commands and leaves the deaths themselves to End,
 * otherwise it heals the killer and applies them on the spot. Both ways then drop the belongings
 * of victims outside the party and may queue a CLevelUpAction. Victims must therefore stay
 * readable until Prepare returns, even those already applied.
 */
#include "game/turns/CDemiseAction.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/attacks/TimedSteps.h"
#include "game/turns/CLevelUpAction.h"
#include "game/turns/HitSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorItemHost.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"
#include "game/actors/ITurnRunHost.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kOtherCategory = 9; // eItemCategory

constexpr std::int32_t kCauseStarvation = 11, kCauseExhaustion = 12;
constexpr std::int32_t kCauseIdVirus = 166; // the spider virus that ran out of control
constexpr std::int32_t kFallMotion = 41;
constexpr std::int32_t kFadeEffect = 46, kFadeSound = 33;
constexpr std::int32_t kMessageRevive = 2;
constexpr std::int32_t kFriendshipLeaderFell = 11, kFriendshipPartnerFell = 12, kFriendshipPartnerKilled = 5;
constexpr std::int32_t kBloodSucker = 121, kCandySearcher = 172;
constexpr std::int32_t kCandyCharacter = 30;
constexpr std::int32_t kWonderCandy = 2, kLargeWonderCandy = 3;

// Null counts as outside the party, so a batch without a killer earns no kill counts, friendship
// or candy.
bool InParty(const CActor* actor) { return actor && actor->IsPartyMember(); }

// Rounds half away from zero.
std::int32_t DemiseActionRoundAway(float value)
{
    return static_cast<std::int32_t>(value >= 0 ? std::trunc(value + 0.5f) : std::trunc(value - 0.5f));
}

} // namespace

CDemiseAction::CDemiseAction(std::vector<DeadInfo> deaths, CActor* killer, CActionManager* queue)
    : deaths_(std::move(deaths)), killer_(killer), queue_(queue)
{
}

const ActorRunContext* CDemiseAction::Run() const
{
    for (const DeadInfo& death : deaths_)
        if (death.victim && death.victim->run)
            return death.victim->run;
    return nullptr;
}

float CDemiseAction::OffsetOf(const DeadInfo& death) const
{
    // With the earliest death at 1.0, one at 1.5 starts at 1.6 x 0.5 = 0.8. The earliest time is
    // taken over the whole batch, unseen deaths included, and must have been set by Prepare.
    return staggered_ && death.visible ? kStaggerFactor * (death.time - earliestTime_) : 0.0f;
}

bool CDemiseAction::Prepare()
{
    anyVisible_ = false;
    leaderAmongVictims_ = false;
    earliestTime_ = std::numeric_limits<float>::max();
    for (const DeadInfo& death : deaths_) {
        anyVisible_ = anyVisible_ || death.visible;
        leaderAmongVictims_ = leaderAmongVictims_ || (death.victim && death.victim->status.category == kActorPlayer);
        earliestTime_ = std::min(earliestTime_, death.time);
    }
    commands.Clear();

    if (anyVisible_) {
        for (const DeadInfo& death : deaths_)
            if (death.visible && death.victim)
                BuildPresentation(death);
    } else {
        // No command will carry the heal here, so it runs once per record: three deaths heal the
        // killer three times.
        for (std::size_t i = 0; i < deaths_.size(); ++i)
            HealKiller();
        ApplyDeaths();
    }

    // In a seen batch this runs before the deaths are applied, in an unseen one after. The offset
    // lets a drop start together with its victim's presentation.
    for (const DeadInfo& death : deaths_)
        if (death.victim && !InParty(death.victim))
            DropBelongings(*death.victim, OffsetOf(death));

    // The constructor sums the victims' experience right here, so they must still hold their
    // status. A fallen leader or a killer at 0 HP stops the reward for the whole batch.
    if (!leaderAmongVictims_ && killer_ && killer_->status.hp != 0 && queue_)
        queue_->PushAction(new CLevelUpAction(killer_, deaths_));
    appliedAtOnce = !anyVisible_;
    return anyVisible_;
}

void CDemiseAction::End()
{
    // An unseen batch was already applied in Prepare; without this test its deaths would count
    // twice.
    if (anyVisible_)
        ApplyDeaths();
    ActAction::End();
}

void CDemiseAction::BuildPresentation(const DeadInfo& death)
{
    CActor& victim = *death.victim;
    const float t = OffsetOf(death);
    SoundManager* sound = victim.run ? victim.run->sound : nullptr;
    const bool waits = victim.status.category == kActorPlayer ||
                       (victim.status.category == kActorEnemy && victim.status.HasRace(kRaceExtraBoss));
    // Exhaustion is treated as starvation for the leader only; another victim with that cause
    // fades out like any other death.
    const bool starved = death.causeKind == kCauseStarvation ||
                         (death.causeKind == kCauseExhaustion && victim.status.category == kActorPlayer);
    if (starved || death.causeId == kCauseIdVirus) {
        // The victim falls where it stands and is not faded out.
        const bool hungry = death.causeKind == kCauseStarvation ||
                            (death.causeKind == kCauseExhaustion && victim.status.satiety == 0);
        // A leader dead of exhaustion with satiety 0 gets the hunger voice, and with satiety left
        // the death voice. A virus death that is not also a starvation takes the death voice.
        commands.AddCommand(new CCmdSystemVoice(&victim, starved && hungry ? kVoiceHunger : kVoiceDeath, t, waits, false, sound));
        commands.AddCommand(new CCmdPlayAnim(&victim, kFallMotion, false, t));
        // Leaving here also skips the timed heal, so a victim that falls this way gives the killer
        // no HP.
        return;
    }
    commands.AddCommand(new CCmdSystemVoice(&victim, kVoiceDeath, t, waits, false, sound));
    CGameObjManager& objects = victim.Manager();
    CEffect* effect = HitSteps::CreateCellEffect(objects, kFadeEffect, victim.cell, {2.0f, 2.0f}, {50.0f, 25.0f});
    commands.AddCommand(new CCmdPlaySE(sound, kFadeSound, t));
    commands.AddCommand(new CCmdPlayEffect(&objects, effect, nullptr, false, t, t + kFadeSeconds));
    commands.AddCommand(new CCmdSetAlpha(&victim, 255, 0, t, t + kFadeSeconds));
    // Queued once for each fading victim, at the moment its fade ends, so several victims heal the
    // killer several times.
    commands.AddCommand(new CCmdCallFunction(NewRunnableMethod(this, &CDemiseAction::HealKiller), t + kFadeSeconds));
}

void CDemiseAction::ApplyDeaths()
{
    for (const DeadInfo& death : deaths_)
        if (death.victim)
            ApplyDeath(death);
}

void CDemiseAction::ApplyDeath(const DeadInfo& death)
{
    switch (death.victim->status.category) {
    case kActorPlayer: LeaderFalls(death); break;
    case kActorFriend: PartnerLeaves(*death.victim); break;
    // Everything that is neither leader nor partner ends here, not enemies alone.
    default: EnemyFalls(*death.victim); break;
    }
}

void CDemiseAction::LeaderFalls(const DeadInfo& death)
{
    const ActorRunContext* run = death.victim->run;
    CDungeonMap* map = death.victim->Manager().GetMap();
    if (map)
        ++map->Host().Progress().LeaderFalls;
    // The game over depends on the run, not on the map: without a map it is still set, and only
    // the fall count and the partners' friendship change are left out.
    if (run && run->dungeon) {
        run->dungeon->SetGameFlags(kGameOver);
        run->dungeon->KeepLeaderDeath(death.causeKind, death.causeId, killer_ ? killer_->GetName() : "");
    }
    if (!map)
        return;
    for (IGameObj* object : map->Partners)
        if (auto* partner = dynamic_cast<CActor*>(object))
            partner->AddFriendship(kFriendshipLeaderFell, *partner, 1.0f);
}

void CDemiseAction::PartnerLeaves(CActor& partner)
{
    CDungeonMap* map = partner.Manager().GetMap();
    // The partner is used further on and is sent a message to revive it, so this call must leave
    // the object alive; an enemy goes through RetireObject instead.
    if (map)
        map->RemoveObject(&partner);
    partner.gauge = 0;
    partner.conditions.ClearAll();
    if (!map)
        return;
    std::int32_t slot = -1;
    // Slots are matched by object id. Empty slots are skipped, and slot stays -1 when there is no
    // match.
    for (std::size_t i = 0; i < map->Partners.size(); ++i)
        if (map->Partners[i] && map->Partners[i]->GetId() == partner.GetId())
            slot = static_cast<std::int32_t>(i);
    // A partner missing from the party slots returns after the first delay and moves no slot's.
    std::int16_t delay = kRevivalStep;
    if (slot >= 0) {
        // The slot's present value is used for this return and then raised for the next: a slot at
        // 250 gives 250 now and holds 500 afterwards, and at 1000 it stays there.
        std::int16_t& slotDelay = map->Host().Progress().RunState.RunShorts[slot];
        delay = slotDelay;
        slotDelay = static_cast<std::int16_t>(std::min<std::int32_t>(slotDelay + kRevivalStep, kRevivalMost));
    }
    const std::int32_t turn = partner.run && partner.run->turns ? partner.run->turns->GetTurnNumber() : 0;
    // The message is due one turn past the delay: a fall in turn 40 with a delay of 250 gives turn
    // 291. Without turn hooks the count starts from 0.
    partner.Manager().SendMessage(partner.GetId(), -1, kMessageRevive, turn + delay + 1, 0);
    partner.AddFriendship(kFriendshipPartnerFell, partner, 1.0f);
}

void CDemiseAction::EnemyFalls(CActor& victim)
{
    // A kill by the party raises two counters, the overall one and the one of the current run; a
    // partner's kill also changes its friendship.
    if (InParty(killer_)) {
        if (CDungeonMap* map = victim.Manager().GetMap()) {
            GameProgressData& progress = map->Host().Progress();
            ++progress.EnemiesDefeated;
            ++progress.RunState.EnemiesDefeated;
        }
        if (killer_->status.category == kActorFriend)
            killer_->AddFriendship(kFriendshipPartnerKilled, *killer_, 1.0f);
    }
    // The victim is retired whoever killed it, even without a killer.
    if (CDungeonMap* map = victim.Manager().GetMap())
        map->RetireObject(&victim);
}

void CDemiseAction::DropBelongings(CActor& victim, float offset)
{
    const ActorRunContext* run = victim.run;
    IActorItemHost* items = run ? run->items : nullptr;
    if (!items)
        return;
    // The list is fetched again after each removal because the old copy still holds the removed
    // item. A failed removal must end the loop, or the same first item would be tried forever.
    for (std::vector<IItemImpl*> held = items->InventoryItems(victim); !held.empty(); held = items->InventoryItems(victim)) {
        IItemImpl* item = items->RemoveFromInventory(victim, held.front());
        if (!item)
            break;
        Drop(victim, *items, item, offset);
    }
    DropCandy(victim, offset);
}

void CDemiseAction::Drop(CActor& victim, IActorItemHost& items, IItemImpl* item, float offset)
{
    // Once handed to the drop, the item is the drop's: unseen it lies on the floor already,
    // and with no cell free the drop has destroyed it; its answer only says whether it plays.
    ActionMakers* actions = victim.run ? victim.run->actions : nullptr;
    // An unset slot cannot take the item, so the slot is tested before the call.
    if (actions && actions->dropItem.IsSet())
        actions->dropItem(victim.cell, item, offset);
    else
        items.DestroyItem(item, false); // nothing could take it: it leaves the game, not lingers nowhere
}

void CDemiseAction::DropCandy(CActor& victim, float offset)
{
    const ActorRunContext* run = victim.run;
    // The conditions are all checked before the first draw, so a kill that does not qualify leaves
    // the random sequence untouched.
    if (!InParty(killer_) || killer_->status.type != kCandyCharacter || killer_->CountOrb(kCandySearcher) <= 0 ||
        !run || !run->random || !run->items)
        return;
    Kavra::Random::IKavraRandomGenerator& random = *run->random;
    // One remainder in a hundred passes; the second draw is made only then. Its remainders below
    // 70 give the large candy, 70 to 99 the other.
    if (random.Next() % 100 != 0)
        return;
    const std::int32_t kind = random.Next() % 100 < 70 ? kLargeWonderCandy : kWonderCandy;
    if (IItemImpl* candy = run->items->CreateItem(kOtherCategory, kind))
        Drop(victim, *run->items, candy, offset);
}

void CDemiseAction::HealKiller()
{
    if (!killer_)
        return;
    const IItemImpl* amulet = killer_->GetAmulet();
    // Only the amulet counts here, not the weapon or shield. Its two kinds of orb count are kept
    // apart because each has its own first step in the ratio.
    const std::int32_t b = killer_->ItemOrbCount(kBloodSucker, amulet);
    const std::int32_t f = killer_->FixedOrbCount(kBloodSucker, amulet);
    // The first of a kind gives 0.1 and each further one 0.05. Two of one kind make 0.15, but one
    // of each makes 0.2. With 0.15 and 80 max HP the heal is 12.
    const float ratio = (b > 0 ? 0.1f + 0.05f * static_cast<float>(b - 1) : 0.0f) +
                        (f > 0 ? 0.1f + 0.05f * static_cast<float>(f - 1) : 0.0f);
    if (ratio <= 0)
        return;
    const std::int32_t amount = DemiseActionRoundAway(static_cast<float>(killer_->status.GetMaxHp()) * ratio);
    // The result is filled in directly as a landed hit and does not pass through ReceiveHit, so
    // the amount is applied as computed here.
    DamageResult result;
    result.request.stat = 1;
    result.request.gained = amount;
    result.gained = amount;
    result.hit = 1;
    result.quietLog = 1;
    const CDungeonMap* map = killer_->Manager().GetMap();
    // Without a map the heal counts as visible.
    result.visible = !map || map->IsTileVisible(killer_, killer_->cell) ? 1 : 0;
    killer_->ApplyHitResult(result);
    if (killer_->run && killer_->run->messages)
        killer_->run->messages->AddMessage(TimedSteps::Format("%sは、ＨＰが%d回復した！", killer_->GetName(), amount),
                                           HitSteps::kQuietStyle);
}
