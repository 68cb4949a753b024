/*
 * Keeps one actor's status conditions in two linked forms: a slot record per kind, which is saved,
 * and a list of live objects that act on those records. SetCondition passes a request through
 * Admit, has Make build and bind an object, and lists it only if its Start accepts. The Notify
 * calls then walk the list, and an object that answers true is ended and deleted through EndLive.
 * Load rebuilds the objects from the slots without starting them. The owner must be set before
 * conditions can be admitted.
 */
#include "game/actors/ConditionController.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/Condition.h"
#include "game/actors/ConditionKindFlags.h"

#include <cstring>

namespace {
// Equipment abilities the admission reads.
constexpr std::int32_t kCalming = 36, kInsomnia = 37, kAntibodyAbility = 35, kConditionControllerHealthy = 132;
constexpr std::int32_t kHibernationAbility = 75, kRecording = 74, kAdamancy = 125;
constexpr std::int32_t kConditionControllerAmuletSlot = 2;
constexpr std::uint8_t kWaitTactic = 3;
constexpr std::uint32_t kKeepsMemoryFloor = 0x10;
// Friendship events of an infliction on a partner.
constexpr std::int32_t kFriendBadEvent = 10, kFriendGoodEvent = 2;

// Torpor counts here, so it is admitted by the sleep rules, although IsAsleep does not test for
// it.
bool IsSleepKind(std::int32_t kind)
{
    return kind == Sleep || kind == Dozing || kind == Slumber || kind == Hibernation || kind == Torpor ||
           kind == DozingEx;
}
} // namespace

std::int32_t EquipmentAbilityCount(const CActor& actor, std::int32_t ability)
{
    return actor.CountOrb(ability);
}

ConditionController::ConditionController() = default;
// Defined here because destroying the live list needs the complete Condition type, which the
// header only forward-declares.
ConditionController::~ConditionController() = default;

// Tests run from general to specific: range and owner, then protections against bad kinds, then
// sleep, then rules for single kinds. The flag tests look at the kind as requested, before any
// rewrite.
bool ConditionController::Admit(std::int32_t& kind, std::int16_t& turns) const
{
    auto refuse = [&] {
        kind = -1;
        return false;
    };
    if (kind < 0 || kind >= kConditionKinds || !owner)
        return refuse();
    const CActor& actor = *owner;
    const bool bad = HasConditionFlag(kind, kConditionBad);
    if (bad && (IsActive(Invincible) || IsActive(MightyGuard)))
        return refuse();
    if (actor.status.HasRace(kRaceExtraBoss) && HasConditionFlag(kind, kConditionBossProof))
        return refuse();
    if (bad && actor.status.tactic == kWaitTactic && actor.CountOrb(kAdamancy, kConditionControllerAmuletSlot) > 0)
        return refuse();

    const bool player = actor.status.category == kActorPlayer;
    const bool party = actor.IsPartyMember();
    if (IsSleepKind(kind)) {
        // An active Hibernation also blocks a second Hibernation, so it cannot be renewed this
        // way.
        if (IsActive(Hibernation) || IsActive(Sleepless) || EquipmentAbilityCount(actor, kInsomnia) > 0)
            return refuse();
        // With this ability any sleep kind turns into Hibernation, so the caller must go on with
        // the rewritten kind.
        if (EquipmentAbilityCount(actor, kHibernationAbility) > 0)
            kind = Hibernation;
        return true;
    }
    switch (kind) {
    case Confusion:
        if (EquipmentAbilityCount(actor, kCalming) > 0 || IsActive(Sedation))
            return refuse();
        break;
    case Trip:
        // Only the player can trip; for other actors the request becomes Confusion with its turns
        // unchanged.
        if (!player)
            kind = Confusion;
        break;
    case Starvation: case FullStomach: case SlowDigestion: case Buddy: case Dear:
        if (!player)
            return refuse();
        break;
    case Flaccid:
        if (EquipmentAbilityCount(actor, kAntibodyAbility) + EquipmentAbilityCount(actor, kConditionControllerHealthy) > 0 ||
            IsActive(Antibody))
            return refuse();
        break;
    case Scapegoat: case Unhinged: case CounterGrudge: case CounterCurse:
        if (party)
            return refuse();
        break;
    case Good: case Bad: case Fortune:
        if (!party)
            return refuse();
        break;
    case Hypnotic:
        if (!player) {
            kind = Confusion;
            // A default-length request would otherwise take Confusion's own default; here it is
            // cut to one turn, while an explicit count is kept.
            if (turns == -1)
                turns = 1;
        }
        break;
    case MemoryDisorder:
        if ((actor.run && (actor.run->FloorEffects() & kKeepsMemoryFloor)) || EquipmentAbilityCount(actor, kRecording) > 0)
            return refuse();
        break;
    default:
        break;
    }
    return kind >= 0;
}

// The object keeps a pointer into the slots array, which stays put because the controller cannot
// be copied. The result is bound but not started, which Load relies on.
std::unique_ptr<Condition> ConditionController::Make(std::int32_t kind)
{
    std::unique_ptr<Condition> made(CreateCondition(kind));
    if (made)
        made->Init(owner, this, &slots[static_cast<std::size_t>(kind)]);
    return made;
}

void ConditionController::SetCondition(std::int32_t kind, std::int32_t turns)
{
    std::int16_t asked = static_cast<std::int16_t>(turns);
    if (!Admit(kind, asked))
        return;
    std::unique_ptr<Condition> fresh;
    Condition* target = nullptr;
    // An inactive kind gets a new object. An active one is restarted in place if its flags allow
    // re-applying; otherwise the target stays null and the request is dropped.
    if (!IsActive(kind)) {
        fresh = Make(kind);
        target = fresh.get();
    } else if (HasConditionFlag(kind, kConditionReapply)) {
        target = FindLive(kind);
    }
    if (!target)
        return;

    // Read after Admit, so a kind it rewrote is judged by its new flags. The friendship event goes
    // out before Start and does not depend on its answer.
    const bool bad = HasConditionFlag(kind, kConditionBad);
    if (owner->status.category == kActorFriend)
        owner->AddFriendship(bad ? kFriendBadEvent : kFriendGoodEvent, *owner, 1.0f);

    std::int32_t startTurns = asked;
    // Bosses replace the requested length of a bad condition, the default request of -1 included:
    // a request for 10 turns on a kRaceBoss actor becomes 1 or 2 at random, or 2 when the run has
    // no generator. BossCirno is matched by type first, so its 5 turns win over the race rules.
    if (bad) {
        if (owner->status.type == static_cast<std::int32_t>(eActorType::BossCirno))
            startTurns = 5;
        else if (owner->status.HasRace(kRaceBoss))
            startTurns = (owner->run && owner->run->random && owner->run->random->NextBool()) ? 1 : 2;
        else if (owner->status.HasRace(kRaceExtraBoss))
            startTurns = 1;
    }
    // During Start a new object is not yet in the list, so FindLive cannot see it. If Start
    // refuses, the object is destroyed on return without a call to End; a re-applied object stays
    // owned by the list either way.
    if (target->Start(startTurns) && fresh)
        live_.push_back(std::move(fresh));
}

Condition* ConditionController::FindLive(std::int32_t kind) const
{
    for (const auto& condition : live_)
        if (condition->GetType() == kind)
            return condition.get();
    return nullptr;
}

// End must run before the erase, since the erase destroys the object. Being a list, it leaves
// iterators to other nodes valid.
ConditionController::LiveList::iterator ConditionController::EndLive(LiveList::iterator at)
{
    (*at)->End();
    return live_.erase(at);
}

void ConditionController::RemoveCondition(std::int32_t kind)
{
    if (!IsActive(kind))
        return;
    for (auto it = live_.begin(); it != live_.end(); ++it)
        if ((*it)->GetType() == kind) {
            // The iterator is dead after this call, so the loop must not go on.
            EndLive(it);
            return;
        }
    SetActive(kind, false); // an active slot without its object: the record alone
}

// Going by kind rather than along the list also clears active slots that have no object. Permanent
// conditions are removed too.
void ConditionController::ClearAll()
{
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        RemoveCondition(kind);
}

// A handler may inflict new conditions during the walk: they are appended, leave the iterator
// valid and are reached in this same pass. A handler must not remove its own condition through the
// controller, because the iterator is still needed after it returns; it answers true instead.
template <class Moment> void ConditionController::Broadcast(Moment moment)
{
    for (auto it = live_.begin(); it != live_.end();)
        it = moment(**it) ? EndLive(it) : std::next(it);
}

void ConditionController::NotifyTurnStart()
{
    // Cleared before the broadcast, so bits that handlers set in OnTurnStart last into the turn.
    state = 0;
    Broadcast([](Condition& c) { return c.OnTurnStart(); });
}

void ConditionController::NotifyTurnEnd() { Broadcast([](Condition& c) { return c.OnTurnEnd(); }); }
void ConditionController::NotifyActionBegin() { Broadcast([](Condition& c) { return c.OnActionBegin(); }); }
void ConditionController::NotifyActionEnd() { Broadcast([](Condition& c) { return c.OnActionEnd(); }); }

void ConditionController::NotifyHit(DamageRequest& request)
{
    // Conditions share one request, so a change made by an earlier one is seen by those listed
    // after it.
    Broadcast([&](Condition& c) { return c.OnHit(request); });
}

bool ConditionController::NotifyDeath(const DeadInfo& info)
{
    // A cancellation answers for this death only: a second death in the same turn stands
    // unless something cancels it again.
    state &= ~static_cast<std::uint32_t>(kDeathCancelled);
    // A handler cancels the death by setting the state bit; its return value only says whether the
    // condition itself has ended. The remaining conditions are still called after a cancellation.
    Broadcast([&](Condition& c) { return c.OnDeath(info); });
    return (state & kDeathCancelled) == 0;
}

void ConditionController::NotifyFloorChange()
{
    Broadcast([](Condition& c) { return c.OnFloorChange(); });
    // Runs after the broadcast, so a condition that has just expired can be granted again by the
    // equipment; 0x7 selects all three items.
    ApplyEquipment(0x7);
}

void ConditionController::ApplyEquipment(std::int32_t mask)
{
    struct Grant {
        std::int32_t ability, kind;
    };
    // Shortening, Autopurification, LongLasting, Levitation.
    constexpr Grant kGrants[] = {{78, Speedrun}, {129, Speedrun}, {115, StandLongUse}, {133, Float}};
    if (!owner || !owner->run || !owner->run->items)
        return;
    IActorItemHost& items = *owner->run->items;
    const IItemImpl* worn[] = {owner->GetWeapon(), owner->GetShield(), owner->GetAmulet()};
    for (std::int32_t slot = 0; slot < 3; ++slot) {
        const IItemImpl* item = worn[slot];
        // Bit n of the mask selects entry n of the array: 0x5 looks at the weapon and the amulet
        // and skips the shield.
        if (!(mask & (1 << slot)) || !item)
            continue;
        for (const Grant& grant : kGrants) {
            if (items.CountFixedAbility(item, grant.ability) + items.CountAbility(item, grant.ability) <= 0)
                continue;
            SetCondition(grant.kind, -1);
            // SetCondition may refuse or leave a running condition alone, so the slot decides. A
            // timed Speedrun that was already running becomes permanent here.
            if (IsActive(grant.kind))
                slots[static_cast<std::size_t>(grant.kind)].flags |= kConditionPermanent;
        }
    }
}

void ConditionController::UpdateIcons(float seconds)
{
    constexpr float kShowSeconds = 0.7f;
    for (const auto& condition : live_)
        condition->UpdateIcon(seconds);
    if (live_.empty()) {
        shownKind_ = -1;
        return;
    }
    iconTimer_ += seconds;
    // The current icon stays until its time is up, but a kind that has ended is replaced at once.
    if (shownKind_ >= 0 && iconTimer_ < kShowSeconds && IsActive(shownKind_))
        return;
    const std::int32_t from = shownKind_ >= 0 ? shownKind_ + 1 : 0;
    // The search starts after the shown kind and wraps, reaching that kind last, so a lone active
    // kind is found again. With 2 and 43 active and 43 shown, it starts at 44 and arrives at 2 on
    // step 11, as (44 + 11) % 53 = 2.
    for (std::int32_t step = 0; step < kConditionKinds; ++step) {
        const std::int32_t kind = (from + step) % kConditionKinds;
        if (IsActive(kind)) {
            shownKind_ = kind;
            break;
        }
    }
    // Subtracting keeps the overshoot, so the rhythm does not drift with the frame rate.
    while (iconTimer_ >= kShowSeconds)
        iconTimer_ -= kShowSeconds;
}

void ConditionController::Save(Serializer& out) const
{
    out.WriteDword(state);
    for (const ConditionSlot& slot : slots) {
        std::uint8_t bytes[8];
        bytes[0] = slot.flags;
        bytes[1] = static_cast<std::uint8_t>(slot.limit);
        bytes[2] = slot.extra;
        bytes[3] = slot.pad;
        // The float is stored as its raw bits, low byte first, independent of the host's byte
        // order: 1.5 is 0x3FC00000 and is written as 00 00 C0 3F.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &slot.elapsed, 4);
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        out.WriteByteArray(bytes, sizeof bytes);
    }
}

void ConditionController::Load(Deserializer& in)
{
    state = in.ReadDword();
    const std::int32_t count = in.Version >= kConditionSlotsFullVersion ? kConditionKinds : kConditionKinds - 1;
    // Resets in place, so live objects keep valid slot pointers and see the loaded values. It also
    // leaves the last slot, DozingEx, empty when an older record holds only 52.
    slots = {};
    for (std::int32_t kind = 0; kind < count; ++kind) {
        std::uint8_t bytes[8] = {};
        in.ReadByteArray(bytes, sizeof bytes);
        ConditionSlot& slot = slots[static_cast<std::size_t>(kind)];
        slot.flags = bytes[0];
        // Going back through int8_t restores the sign: a limit of -1 is stored as 0xFF.
        slot.limit = static_cast<std::int8_t>(bytes[1]);
        slot.extra = bytes[2];
        slot.pad = bytes[3];
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(bytes[4 + i]) << (8 * i);
        std::memcpy(&slot.elapsed, &bits, 4);
    }
    if (in.Failed())
        return;
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind) {
        const bool active = IsActive(kind);
        Condition* existing = FindLive(kind);
        if (active && !existing) {
            // Start is not called, so the limit and count just read are kept.
            if (auto made = Make(kind))
                live_.push_back(std::move(made));
        } else if (!active && existing) {
            for (auto it = live_.begin(); it != live_.end(); ++it)
                if (it->get() == existing) {
                    // Goes through the virtual End, so the kind's own clean-up runs as well.
                    EndLive(it);
                    break;
                }
        }
    }
}
