/*
 * Carries out what the tags do when applied to an actor, used directly or thrown. The methods
 * mostly decide at once (rolls, hit results, chosen items) and queue the state change and its
 * presentation on the command controller, so a queued function meets the state as it is at its own
 * time. Randomness, actions and turn hooks come from the actor's run, which may be null; the
 * helpers at the top absorb that. Where a tag has TryApply, it filters targets and then hands over
 * to ApplyEffect. CreateTagImpl maps a kind number to its class.
 */
#include "items/kinds/TagKinds.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/ExperienceTable.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackMethod.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetLocation.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turnloop/HitSteps.h"
#include "game/turns/ITurnHooks.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemDrops.h"
#include "items/ItemKindTexts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Actor type numbers, compared with status.type and used as keys of the white tag's table.
enum : std::int32_t {
    kHina = 14, kIku = 16, kKeine = 19, kKisume = 20, kAya = 2, kEirin = 8, kKomachi = 23,
    kLunaChild = 27, kMedicine = 31, kMokou = 35, kNue = 41, kParsee = 42, kPatchouli = 43, kReimu = 45,
    kSakuya = 50, kSatori = 52, kTei = 59, kToramaru = 61, kUdongein = 62, kYamame = 66,
    kYukari = 69, kBossTenshi = 76, kBossGuard = 82,
};
constexpr std::int32_t kFloorCount = 1; // DamageRequest::conditionFlags: count floors
// Ability numbers: the first doubles lightning damage, the second makes a knocked-off item drop
// instead of fly.
constexpr std::int16_t kBagua = 41, kHeavy = 52;
// Item number within the Drug category, used wherever something turns into water.
constexpr std::int32_t kNaturalWater = 5;
constexpr std::int32_t kMaxInventory = 20;
constexpr std::int32_t kMagicalCause = 264;
constexpr std::int32_t kRemedyKillCause = 263;
constexpr std::int32_t kMetamorphoseCause = 260;
constexpr std::int32_t kBlowOutCause = 257;
constexpr std::int32_t kFireLandform = 2, kSanctuaryLandform = 38;

// --- shared steps ---

Kavra::Random::IKavraRandomGenerator* RandomOf(const CActor& actor) { return actor.run ? actor.run->random : nullptr; }
std::uint32_t Draw(const CActor& actor)
{
    auto* random = RandomOf(actor);
    // Without a generator the draw is 0, which selects the first range of a weighted choice.
    return random ? random->Next() : 0;
}
std::int32_t DrawRange(const CActor& actor, std::int32_t a, std::int32_t b)
{
    auto* random = RandomOf(actor);
    // Falls back to the lower bound, so the result stays inside the range even without a
    // generator.
    return random ? random->NextIntRange(a, b) : a;
}
ActionMakers* ActionsOf(const CActor& actor) { return actor.run ? actor.run->actions : nullptr; }
CDungeonMap* MapOf(const CActor& actor) { return actor.Manager().GetMap(); }

bool Seen(CActor& actor)
{
    // No map counts as unseen, which suppresses the presentation but not the effect itself.
    const CDungeonMap* map = MapOf(actor);
    return map && map->IsTileVisible(&actor, actor.cell);
}
bool IsBoss(const CActor& actor) { return actor.status.HasRace(kRaceExtraBoss); }
bool IsEnemy(const CActor& actor) { return actor.status.category == kActorEnemy; }

void Log(CCommandController& commands, CActor* about, std::string text, float time)
{
    commands.AddCommand(new CCmdLogMessage(MessagesOf(about), std::move(text), time));
}
void ItemEffect(CCommandController& commands, CActor& actor, float time, bool force = false)
{
    HitSteps::AddItemEffectSteps(commands, actor, time, force);
}
void IdleIfSeen(CCommandController& commands, CActor& actor, float time)
{
    if (Seen(actor))
        commands.AddCommand(new CCmdIdleAnim(&actor, time));
}
bool ConditionHit(CCommandController& commands, CActor* user, CActor& target, std::int32_t condition,
                  std::int32_t turns, bool floors, std::int32_t cause, float time)
{
    // Passes on whether the turns count floors as a flag; hit kind and cause identify the tag as
    // the origin.
    return HitSteps::AddConditionSteps(commands, user, target, CTagImpl::kTagHitKind, cause, condition, turns, time,
                                       false, floors ? kFloorCount : 0);
}
void QueueDeath(CActor* killer, CActor& victim, std::int32_t cause, float time)
{
    // The turn hooks carry out the death, so an actor without them cannot be queued.
    if (!victim.run || !victim.run->turns)
        return;
    DeadInfo death;
    death.victim = &victim;
    death.killer = killer;
    death.time = time;
    // Visibility is recorded now, although the death itself is timed for later.
    death.visible = Seen(victim) ? 1 : 0;
    death.causeKind = CTagImpl::kTagHitKind;
    death.causeId = cause;
    victim.run->turns->AddDeadInfo(death);
}

// Runs as a queued call. The amount is handed on as it is: callers pass levels for enemies and
// experience points for party members.
void PushLevelChange(CActor* target, std::int32_t amount)
{
    if (ActionMakers* actions = ActionsOf(*target))
        actions->levelUp(target, amount);
    // Empties the gauge even when no action could be started.
    target->gauge = 0;
}

// Measured against the ceiling, which RestoreStrength later sets as the new value.
bool StrengthLow(const CActor& actor) { return actor.GetStrength() < actor.status.StrengthCeiling(); }
bool BadConditionActive(const CActor& actor)
{
    // Needs both an active condition and the bad flag; good conditions do not make the remedy
    // useful.
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (actor.conditions.IsActive(kind) && HasConditionFlag(kind, kConditionBad))
            return true;
    return false;
}
bool CanSterilise(const CActor& actor)
{
    // Two actor types can be killed by the remedy, unless they are extra bosses or currently
    // silenced.
    return (actor.status.type == kYamame || actor.status.type == kMedicine) && !IsBoss(actor) &&
           !actor.conditions.IsActive(Silence);
}
void CureBadConditions(CActor* actor)
{
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (HasConditionFlag(kind, kConditionBad))
            actor->conditions.RemoveCondition(kind);
}
void RestoreStrength(CActor* actor) { actor->SetStrength(actor->status.StrengthCeiling()); }

// The condition tags' fixed rows; acceleration, deceleration and revival choose their own.
struct ConditionRow {
    // Tag kind that the row belongs to, matched against GetKind().
    std::int32_t kind;
    // Condition inflicted by that tag.
    std::int32_t condition;
    // Turns handed to the condition hit as they stand.
    std::int32_t turns;
};
// Searched by HitFor. A condition tag that neither has a row here nor overrides HitFor shows its
// effect but inflicts nothing.
constexpr ConditionRow kConditionRows[] = {
    {CTagImpl::FreezeTag, Freeze, -1},           {CTagImpl::SilenceTag, Silence, -1},        {CTagImpl::MimicTag, Scapegoat, 20},
    {CTagImpl::CounterGrudgeTag, CounterGrudge, -1}, {CTagImpl::CounterCurse, ::CounterCurse, -1}, {CTagImpl::ReviveTag, Revival, -1},
};

} // namespace

// --- condition tags ---

CConditionTag::Hit CConditionTag::HitFor(const CActor&)
{
    for (const ConditionRow& row : kConditionRows)
        if (row.kind == GetKind())
            return {row.condition, row.turns, false};
    // The default Hit is relied on to mean no condition, which ApplyEffect recognises by a
    // negative number.
    return {};
}

// The shared path of the condition tags: show the effect, ask the virtual HitFor what to inflict,
// then queue it. Subclasses change only the choice.
bool CConditionTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    const Hit hit = HitFor(*target);
    // A target that is exempt still sees the item effect, and the tag still counts as applied.
    if (hit.condition >= 0)
        ConditionHit(*commands, user, *target, hit.condition, hit.turns, hit.floors, CauseOf(GetKind()), delay);
    return true;
}

bool CAccelerateTag::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    // Refuses non-actors and the player before any step is queued.
    if (!actor || actor->status.category == kActorPlayer)
        return false;
    return ApplyEffect(commands, user, actor, delay);
}

CConditionTag::Hit CAccelerateTag::HitFor(const CActor& target)
{
    // Enemies keep the speed by floors and not by turns; others get 2 or 3 turns.
    if (IsEnemy(target))
        return {Quick, -1, true};
    return {Quick, DrawRange(target, 2, 3), false};
}

CConditionTag::Hit CDecelerateTag::HitFor(const CActor& target)
{
    // This type is exempt, so only the item effect plays.
    if (target.status.type == kBossGuard)
        return {};
    // Ordinary enemies are slowed by floors. Extra bosses fall through to the 20 turns that other
    // actors get.
    if (IsEnemy(target) && !IsBoss(target))
        return {Slow, -1, true};
    return {Slow, 20, false};
}

CConditionTag::Hit CReviveTag::HitFor(const CActor& target)
{
    // The player gets no condition from this tag through here, only the item effect.
    if (target.status.category == kActorPlayer)
        return {};
    return {Revival, -1, false};
}

// --- levels ---

bool CLevelUpTag::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    // Only enemies pass; the finer limits are left to ApplyEffect.
    return actor && IsEnemy(*actor) ? ApplyEffect(commands, user, actor, delay) : false;
}

bool CLevelUpTag::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // An enemy at its top rank cannot rise: with a rankCount of 4, rank 3 gives 3 + 1 >= 4 and
    // only the effect plays. Non-enemies are tested too, because ApplyEffect can be reached
    // without TryApply.
    if (!IsEnemy(*target) || IsBoss(*target) || target->status.rank + 1 >= target->statusDef.rankCount) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    // Queued, so that the level changes at the delay together with the rest of the sequence.
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&PushLevelChange, target, 1), delay));
    return true;
}

bool CLevelDownTag::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    const std::int32_t category = target->status.category;
    // Nothing can be taken from non-player characters, extra bosses, level 1 or below, or enemies
    // at rank 0; the tag still counts as applied.
    if (category == kActorNonPlayer || IsBoss(*target) || target->status.level <= 1 ||
        (category == kActorEnemy && target->status.rank == 0)) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    // One level for an enemy; replaced by a number of experience points for a party member.
    std::int32_t amount = -1;
    if (target->IsPartyMember()) {
        ItemEffect(*commands, *target, delay);
        // One point below the current level's threshold drops exactly one level.
        amount = ExperienceTable::ExperienceForLevel(target->status.level) - 1 -
                 static_cast<std::int32_t>(target->status.experience);
    }
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&PushLevelChange, target, amount), delay));
    return true;
}

// --- places ---

namespace {

// Runs at the delay. SwapObjects exchanges the two on the map and may refuse, in which case both
// stay where they are drawn.
void SwapPlaces(CActor* user, CActor* target)
{
    CDungeonMap* map = MapOf(*user);
    if (!map || !map->SwapObjects(user, target))
        return;
    constexpr float kCell = CDungeonMap::kCellSize;
    // Moves the sprites to match the new cells: cell index times cell size, plus the actor's own
    // centre offset. It has to follow the swap, which updates the cells.
    user->SetPosition(user->cell.x * kCell + user->centre.x, user->cell.y * kCell + user->centre.y);
    target->SetPosition(target->cell.x * kCell + target->centre.x, target->cell.y * kCell + target->centre.y);
}

} // namespace

bool CReplaceTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // Swapping needs a second party; two boss types cannot be moved and only show the effect.
    if (!user || target == user || target->status.type == kBossTenshi || target->status.type == kBossGuard) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&SwapPlaces, user, target), delay));
    if (ITurnHooks* turns = user->run ? user->run->turns : nullptr) {
        turns->ClassifyUnit(user);
        turns->ClassifyUnit(target);
    }
    ItemEffect(*commands, *user, delay);
    ItemEffect(*commands, *target, delay, true);
    return true;
}

bool CBlowOutTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // The same two types stand firm here as with the place-swapping tag, and a user is needed as
    // the origin of the push.
    if (!user || target->status.type == kBossTenshi || target->status.type == kBossGuard) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    // The blow-away action carries its own presentation and the cause of its collisions.
    if (ActionMakers* actions = ActionsOf(*user))
        actions->blowOut(user, user->cell, std::vector<IGameObj*>{target});
    (void)kBlowOutCause;
    return true;
}

// --- lightning ---

bool CThunderBoltTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // Without a user the target's generator supplies the roll.
    StrikeTarget(commands, user, target, delay, DrawRange(user ? *user : *target, 20, 30));
    return true;
}

void CThunderBoltTag::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    if (!commands || !target)
        return;
    // A thrown tag discharges its whole count in one strike: 3 uses roll between 60 and 90 in
    // place of 20 to 30.
    const std::int32_t uses = GetUses();
    StrikeTarget(commands, thrower, target, delay, DrawRange(thrower ? *thrower : *target, 20 * uses, 30 * uses));
}

// Decides the whole strike at once with ReceiveHit, then spreads the result over the timeline:
// flash, voice and sound at the delay, the HP change 0.4 later. The log line and death check use
// the damage that was decided, not the HP at that later time.
void CThunderBoltTag::StrikeTarget(CCommandController* commands, CActor* user, CActor* target, float delay,
                                   std::int32_t damage)
{
    if (!commands || !target)
        return;
    if (user) {
        const IItemImpl* amulet = user->GetAmulet();
        // Doubled once, however many of these orbs are counted.
        if (user->ItemOrbCount(kBagua, amulet) + user->FixedOrbCount(kBagua, amulet) > 0)
            damage *= 2;
    }
    DamageContext context;
    context.InitForItem(user, target, this);
    DamageRequest request;
    request.source = user;
    request.target = target;
    request.hitKind = kTagHitKind;
    request.damageKind = 2;
    request.stat = 1;
    request.lost = Damage::CalcFixedDamage(context, static_cast<float>(damage));
    request.item = this;
    DamageResult result;
    // Set before ReceiveHit, as there is no hit roll: the strike lands unless the target's
    // handling changes it.
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(kCause);
    target->ReceiveHit(result, request);
    // Read back from the result, since the target may have altered the requested loss.
    const std::int32_t dealt = result.lost;
    // A forecast, because the result is not applied yet: 25 HP against 25 damage counts as dying.
    const bool dies = target->status.hp - dealt <= 0;
    if (Seen(*target)) {
        commands->AddCommand(new CCmdDamageAnim(target, false, delay));
        CGameObjManager& objects = target->Manager();
        if (CEffect* bolt = objects.CreateEffect(116)) {
            bolt->SetScale(2, 2);
            // Centred over the cell and shifted up, so that the bolt comes down from above.
            bolt->SetPosition(target->cell.x * CDungeonMap::kCellSize + 50, target->cell.y * CDungeonMap::kCellSize - 10);
            commands->AddCommand(new CCmdPlayEffect(&objects, bolt, nullptr, false, delay, delay + 1.125f));
        }
        commands->AddCommand(new CCmdSystemVoice(target, 1, delay));
        // A dying target must not return to its idle motion.
        if (!dies)
            commands->AddCommand(new CCmdIdleAnim(target, delay + 1.125f, true));
    }
    // Binds the decided result, so the same numbers that were logged are applied.
    commands->AddCommand(new CCmdCallFunction(NewRunnableMethod(target, &CActor::ApplyHitResult, result), delay + 0.4f));
    commands->AddCommand(new CCmdPlaySE(user && user->run ? user->run->sound : nullptr, 35, delay));
    Log(*commands, target,
        FormatLine("%sは招雷の札で、%sに%dのダメージをあたえた。", user ? user->GetName() : "", target->GetName(), dealt),
        delay);
    if (dies)
        QueueDeath(user, *target, kCause, delay);
}

// --- metamorphosis ---

namespace {

void Transform(CActor* target, FloorEnemyRow row)
{
    // At least 1, because std::clamp needs its upper bound not to lie below the lower one.
    const std::int32_t ranks = std::max<std::int32_t>(target->statusDef.rankCount, 1);
    // A table rank of 5 with 4 ranks becomes 3, the highest valid index.
    const std::int32_t rank = std::clamp(row.Rank, 0, ranks - 1);
    // The bounds also keep the value within the single byte it is stored in.
    const std::int32_t level = std::clamp(row.Level, 0, 99);
    target->status.rank = static_cast<std::uint8_t>(rank);
    target->status.level = static_cast<std::uint8_t>(level);
    target->SetActorType(row.ActorType, true);
    // As with a level change, the new form starts with an empty gauge.
    target->gauge = 0;
    // The change of type can alter how the turn loop sorts the actor, so it is classified anew.
    if (ITurnHooks* turns = target->run ? target->run->turns : nullptr)
        turns->ClassifyUnit(target);
}

} // namespace

bool CMetamorphoseTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    // Players and other non-enemies are not replaced; they receive a condition instead.
    if (!IsEnemy(*target)) {
        ConditionHit(*commands, user, *target, Yukkuri, -1, false, kMetamorphoseCause, delay);
        return true;
    }
    if (IsBoss(*target))
        return true;
    CDungeonMap* map = MapOf(*target);
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    if (!description)
        return true;
    // One enemy type is excluded by the map's host. It must count as weight 0 in both passes
    // below, or the draw would not match the total.
    const std::int32_t barred = map->Host().BarredEnemyType();
    const auto& rows = description->Floor.Enemies;
    // Kept in 64 bits so that adding up many weights cannot overflow.
    std::int64_t total = 0;
    for (const FloorEnemyRow& row : rows)
        total += row.ActorType == barred ? 0 : std::max(row.Weight, 0);
    // Also prevents a division by zero in the remainder below.
    if (total <= 0)
        return true;
    const std::int64_t r = Draw(*target) % static_cast<std::uint64_t>(total);
    std::int64_t start = 0;
    for (const FloorEnemyRow& row : rows) {
        const std::int64_t weight = row.ActorType == barred ? 0 : std::max(row.Weight, 0);
        // Each row owns the range from start up to start + weight. With weights 10, 0 and 30, r =
        // 10 skips the first range, finds the second empty and lands in the third.
        if (r >= start && r < start + weight) {
            // Formatted now, so the line names the old form even though the change comes later.
            Log(*commands, target, FormatLine("%sは、変異した！", target->GetName()), delay);
            commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&Transform, target, row), delay));
            break;
        }
        start += weight;
    }
    return true;
}

// --- remedy ---

bool CUniversalRemedyTag::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    if (!actor)
        return false;
    // A target with nothing to cure is refused, unless it is one the remedy kills.
    if (!CanSterilise(*actor) && !StrengthLow(*actor) && !BadConditionActive(*actor))
        return false;
    return ApplyEffect(commands, user, actor, delay);
}

bool CUniversalRemedyTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // The three facts are taken before anything is queued, so that the lines below describe the
    // state being cured.
    const bool sterilise = CanSterilise(*target);
    const bool weak = StrengthLow(*target);
    const bool ill = BadConditionActive(*target);
    // Reached when the tag is applied without TryApply; the use counts but changes nothing.
    if (!sterilise && !weak && !ill) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    if (Seen(*target)) {
        CGameObjManager& objects = target->Manager();
        if (CEffect* glow = HitSteps::CreateCellEffect(objects, 57, target->cell, {2, 2}, {50, 25}))
            commands->AddCommand(new CCmdPlayEffect(&objects, glow, nullptr, false, delay, delay + 0.9142857f));
        commands->AddCommand(new CCmdPlaySE(target->run ? target->run->sound : nullptr, 36, delay));
    }
    // Killing excludes curing: this branch returns before any recovery is queued.
    if (sterilise) {
        QueueDeath(user, *target, kRemedyKillCause, delay);
        Log(*commands, target, FormatLine("%sを、殺菌処理した！", target->GetName()), delay);
        return true;
    }
    // Both recoveries are queued even if only one is needed; only the lines depend on what was
    // wrong.
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&CureBadConditions, target), delay));
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&RestoreStrength, target), delay));
    if (weak)
        Log(*commands, target, FormatLine("%sの、ちからは回復した。", target->GetName()), delay);
    if (ill)
        Log(*commands, target, FormatLine("%sの、状態異常は回復した。", target->GetName()), delay);
    return true;
}

// --- seven effects ---

namespace {

// Categories that can turn into water: Weapon, Shield, Amulet, Food, Drug, Card, Tag, Orb, Other.
bool CanTurnToWater(const IItemImpl* item)
{
    // Equipped items are spared, so the exchange never has to deal with a worn item.
    if (!item || item->HasStatus(kItemEquipped))
        return false;
    switch (item->GetCategory()) {
    case Weapon: case Shield: case Amulet: case Food: case Drug: case Card: case Tag: case Orb: case Other:
        return true;
    default:
        return false;
    }
}

// Runs at the delay and replaces one inventory item, billing the player for it if it was unpaid.
void ItemToWater(CActor* owner, IItemImpl* old)
{
    CDungeonItemManager* registry = ItemRegistry();
    // The item was chosen earlier and may have changed hands since; then nothing happens.
    if (!registry || !old || old->GetOwner() != owner)
        return;
    // Created before anything is touched, so a failure leaves the old item in place.
    IItemImpl* water = registry->CreateItem(Drug, kNaturalWater);
    if (!water)
        return;
    if (IMessageWindow* messages = MessagesOf(owner))
        messages->AddMessage(FormatLine("%sは、みずになった。", old->GetDisplayName()), 0);
    // Water takes over the old item's place, which must be done while the old item still has a
    // holder.
    old->ExchangeHolder(water);
    // The original is about to disappear, so its price becomes shop debt; a negative price counts
    // as 0.
    if (old->IsUnpaid()) {
        CDungeonMap* map = MapOf(*owner);
        if (map)
            map->Host().AddShopDebt(std::max(old->GetBuyPrice(), 0));
    }
    registry->DestroyItem(old, false);
}

void GiveWater(CActor* target)
{
    CDungeonItemManager* registry = ItemRegistry();
    IItemImpl* water = registry ? registry->CreateItem(Drug, kNaturalWater) : nullptr;
    // Water the inventory refuses belongs to nobody and is destroyed here.
    if (water && !InventoryOf(*target).Add(water))
        registry->DestroyItem(water, false);
}

} // namespace

// Branches by category: a player loses one random item to water, an ordinary enemy dies and
// receives water, and extra bosses or other actors only get the line that the effect vanished.
void CMagicalTag::TurnToWater(CCommandController& commands, CActor& user, CActor& target, float delay)
{
    ItemEffect(commands, target, delay);
    const std::string vanished = FormatLine("%sの効果は、ふしぎなちからで、かき消された。", GetDisplayName());
    switch (target.status.category) {
    case kActorPlayer: {
        std::vector<IItemImpl*> candidates;
        for (IItemImpl* item : InventoryOf(target).Items())
            if (CanTurnToWater(item))
                candidates.push_back(item);
        // A player without a suitable item gets the item effect but no message.
        if (candidates.empty())
            return;
        // The choice is made now, while the exchange waits for the delay and checks the owner
        // again.
        IItemImpl* chosen = candidates[Draw(target) % candidates.size()];
        commands.AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&ItemToWater, &target, chosen), delay));
        return;
    }
    case kActorEnemy:
        if (IsBoss(target)) {
            Log(commands, &target, vanished, delay);
            return;
        }
        QueueDeath(&user, target, kMagicalCause, delay);
        // Goes into the enemy's inventory at once, whereas its death is only queued.
        GiveWater(&target);
        Log(commands, &target, FormatLine("%sは、みずになった。", target.GetName()), delay);
        return;
    default:
        Log(commands, &target, vanished, delay);
        return;
    }
}

bool CMagicalTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // Randomness and actions come from the user if there is one, otherwise from the target.
    CActor& drawer = user ? *user : *target;
    // One draw picks the outcome: 20 % Slow, 20 % warp, 15 % each for Sleep, Confusion and Drunk,
    // 10 % explosion, 5 % water. The limits below are cumulative, so r = 54 is still Sleep and 55
    // is Confusion. Without a generator r is 0, which means Slow.
    const std::uint32_t r = Draw(drawer) % 100;
    // The effect and the condition always go together; capturing by reference is fine because the
    // lambda is used only within this call.
    auto condition = [&](std::int32_t kind, std::int32_t turns) {
        ItemEffect(*commands, *target, delay);
        ConditionHit(*commands, user, *target, kind, turns, false, kMagicalCause, delay);
    };
    if (r < 20) {
        condition(Slow, -1);
    } else if (r < 40) {
        // Extra bosses cannot be sent away, so no new draw is made and only the effect shows.
        if (IsBoss(*target)) {
            ItemEffect(*commands, *target, delay);
            return true;
        }
        CDungeonMap* map = MapOf(*target);
        // Starts as the target's own cell, which remains the destination if there is no map.
        GridPoint destination = target->cell;
        if (map)
            map->FindRandomRoomPosition(destination, target, 0);
        if (ActionMakers* actions = ActionsOf(drawer))
            actions->warp(target, destination);
        Log(*commands, target, FormatLine("%sは、どこかへ行ってしまった。", target->GetName()), delay);
    } else if (r < 55) {
        condition(Sleep, -1);
    } else if (r < 70) {
        condition(Confusion, 10);
    } else if (r < 85) {
        condition(Drunk, 10);
    } else if (r < 95) {
        if (ActionMakers* actions = ActionsOf(drawer))
            actions->detonate(user, target->cell, 1, kMagicalCause, this, nullptr);
    } else if (user) {
        // Needs a user to name as the killer; without one, this range of the draw does nothing.
        TurnToWater(*commands, *user, *target, delay);
    }
    return true;
}

// --- fire and barrier ---

namespace {

// Shared by fire and barrier: only the cell types named here can carry either of them, and a null
// cell cannot.
bool Burnable(const CCell* cell)
{
    if (!cell)
        return false;
    switch (cell->Type) {
    case eCellType::Floor: case eCellType::Corridor: case eCellType::Entrance: case eCellType::Door:
        return true;
    default:
        return false;
    }
}

// Looks at the item layer of the cell and asks the map's host for its category, since traps and
// stairs lie there as items.
bool HoldsTrapOrStair(const CCell& cell, CActor& someone)
{
    CDungeonMap* map = MapOf(someone);
    IGameObj* item = cell.Occupant(kGameObjItem);
    if (!map || !item)
        return false;
    const IFloorMapHost::FloorItemFacts facts = map->Host().DescribeFloorItem(item);
    return facts.Category == Trap || facts.Category == Stair;
}

// Wraps the static member for the command queue.
void IgniteLater(CActor* user, CCell* cell) { CBurnOutTag::IgniteCell(user, cell); }

CCell* Neighbour(const CDungeonMap& map, const CCell& cell, std::int32_t direction)
{
    // The mask wraps the direction round the eight steps, so callers may add or subtract freely: 1
    // - 2 = -1 becomes 7.
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
    return map.GetCell(cell.X + step.x, cell.Y + step.y);
}

} // namespace

// Fire works on cells, not on an actor, so the effect lives in Use and OnThrownHit and this
// reports that nothing was applied.
bool CBurnOutTag::ApplyEffect(CCommandController*, CActor*, CActor*, float) { return false; }

// The result tells whether the flame may travel on, not whether fire was placed.
bool CBurnOutTag::BurnCell(CTagImpl*, CCommandController& commands, CActor* user, CCell* cell, float time)
{
    if (!user || !Burnable(cell))
        return false;
    // Traps and stairs are not set alight, yet the flame passes over them.
    if (HoldsTrapOrStair(*cell, *user))
        return true;
    commands.AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&IgniteLater, user, cell), time));
    return true;
}

void CBurnOutTag::IgniteCell(CActor* user, CCell* cell)
{
    // Fetches the map afresh, since this runs when the queued time has come.
    CDungeonMap* map = user ? MapOf(*user) : nullptr;
    if (map && cell)
        map->PlaceLandform(kFireLandform, {cell->X, cell->Y}, 0);
}

// Sends a flame in the facing direction over up to five cells, ending at a cell that cannot burn
// or at the first actor. Each cell is queued separately, and the tag's flight is then drawn to the
// last visible cell reached.
void CBurnOutTag::Use(CCommandController* commands, CActor* user, IItemImpl*, float)
{
    CDungeonMap* map = user ? MapOf(*user) : nullptr;
    if (!commands || !map)
        return;
    const std::int32_t facing = user->GetFacing() & 7;
    CCell* cell = Neighbour(*map, *map->GetCell(user->cell.x, user->cell.y), facing);
    GridPoint end = cell ? GridPoint{cell->X, cell->Y} : user->cell;
    // Time at which the first cell ignites; it ignores the delay parameter.
    float time = 0.26f;
    bool passedEmpty = false;
    for (std::int32_t n = 0; n < 5 && cell; ++n) {
        if (!BurnCell(this, *commands, user, cell, time))
            break;
        // Only cells the player can see use up time and extend the drawn flight. If each one is
        // visible, ignition runs at 0.26, 0.31, 0.36, 0.41 and 0.46.
        if (map->IsTileVisible(user, {cell->X, cell->Y})) {
            end = {cell->X, cell->Y};
            time += 0.05f;
        }
        // At an actor the fire spreads to the cell behind it and to both sides, then stops. For
        // facing 1 the directions are 1, 7 and 3.
        if (cell->Occupant(kGameObjActor)) {
            for (std::int32_t turn : {facing, facing - 2, facing + 2})
                BurnCell(this, *commands, user, Neighbour(*map, *cell, turn), time);
            break;
        }
        // Stays false if the very first cell holds an actor or cannot burn, and then no travelling
        // sound is played.
        passedEmpty = true;
        cell = Neighbour(*map, *cell, facing);
    }
    if (passedEmpty)
        commands->AddCommand(new CCmdPlaySE(user->run ? user->run->sound : nullptr, 23, 0.3f));
    if (map->GetCell(user->cell.x, user->cell.y) && Neighbour(*map, *map->GetCell(user->cell.x, user->cell.y), facing))
        AddFlightSteps(*commands, *user, end);
}

void CBurnOutTag::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    CDungeonMap* map = target ? MapOf(*target) : nullptr;
    CCell* centre = map ? map->GetCell(target->cell.x, target->cell.y) : nullptr;
    if (!commands || !centre || !thrower)
        return;
    // The thrower is passed as the user of the fire, although the hit cell is the target's.
    BurnCell(this, *commands, thrower, centre, delay);
    // Every second one of the eight directions, which makes a cross round the centre.
    for (std::int32_t direction : {0, 4, 2, 6}) {
        CCell* cell = Neighbour(*map, *centre, direction);
        // Cells the thrower sees catch fire slightly after the centre; unseen ones need no
        // staggering.
        const bool seen = cell && map->IsTileVisible(thrower, {cell->X, cell->Y});
        BurnCell(this, *commands, thrower, cell, seen ? delay + 0.05f : delay);
    }
    commands->AddCommand(new CCmdPlaySE(thrower->run ? thrower->run->sound : nullptr, 23, delay));
}

namespace {

// A barrier needs a passable cell without sanctuary or another landform. The last argument decides
// about items: true rejects a cell with one, false rejects only stairs.
bool TakesBarrier(const CCell* cell, CActor& someone, bool anyItem)
{
    // The null test inside Burnable comes first, so the cell can be dereferenced after it.
    if (!Burnable(cell) || (cell->Flags & CCell::kSanctuary) || cell->Occupant(kGameObjLandform))
        return false;
    IGameObj* item = cell->Occupant(kGameObjItem);
    if (!item)
        return true;
    if (anyItem)
        return false;
    CDungeonMap* map = MapOf(someone);
    return !map || map->Host().DescribeFloorItem(item).Category != Stair;
}

void RaiseLater(CCell* cell, CActor* actor, bool wide) { CSanctuaryTag::RaiseBarrier(cell, actor, wide); }

} // namespace

// The barrier is laid on cells through Use and OnThrownHit; applying it to an actor does nothing.
bool CSanctuaryTag::ApplyEffect(CCommandController*, CActor*, CActor*, float) { return false; }

void CSanctuaryTag::RaiseBarrier(CCell* cell, CActor* actor, bool)
{
    // Finds the map through the actor when the queued call runs, and does nothing without one.
    CDungeonMap* map = actor ? MapOf(*actor) : nullptr;
    if (map && cell)
        map->PlaceLandform(kSanctuaryLandform, {cell->X, cell->Y}, 0);
}

void CSanctuaryTag::Use(CCommandController* commands, CActor* user, IItemImpl*, float)
{
    CDungeonMap* map = user ? MapOf(*user) : nullptr;
    const CCell* own = map ? map->GetCell(user->cell.x, user->cell.y) : nullptr;
    if (!commands || !own)
        return;
    // May be null at the edge of the map; TakesBarrier then refuses it.
    CCell* ahead = Neighbour(*map, *own, user->GetFacing());
    // The flight is shown before the check, so it also plays when the barrier is refused.
    AddFlightSteps(*commands, *user, ahead ? GridPoint{ahead->X, ahead->Y} : user->cell);
    if (!TakesBarrier(ahead, *user, false)) {
        Log(*commands, user, "ここには、貼ることができない！", 0);
        return;
    }
    // Matches the time of the message below, so the barrier and its line appear together.
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&RaiseLater, ahead, user, false), 0.26f));
    Log(*commands, user, "目の前に、結界をはった！", 0.26f);
}

void CSanctuaryTag::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    CDungeonMap* map = target ? MapOf(*target) : nullptr;
    CCell* cell = map ? map->GetCell(target->cell.x, target->cell.y) : nullptr;
    if (!commands || !thrower || !cell)
        return;
    // Stricter than direct use: here an item of any kind on the target's cell prevents the
    // barrier.
    if (!TakesBarrier(cell, *thrower, true)) {
        Log(*commands, thrower, "ここには、貼ることができない！", 0);
        return;
    }
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&RaiseLater, cell, thrower, true), delay));
    Log(*commands, thrower, "周囲を、結界で囲んだ！", delay);
}

// --- invocation and knock-away ---

bool CInvokeTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    // Party members are not made to act, and without a user there is nobody to attack.
    if (!user || target->IsPartyMember())
        return true;
    // Any of these conditions keeps the target from attacking; the tag still counts as applied.
    constexpr std::int32_t kBlocking[] = {Confusion, Sleep, Freeze, Scapegoat, Berserk, Dozing,
                                          Slumber,   Hibernation, Silence, Sheltered};
    for (std::int32_t kind : kBlocking)
        if (target->conditions.IsActive(kind))
            return true;
    IActorImpl* behaviour = target->GetBehaviour();
    if (!behaviour)
        return true;
    std::vector<std::pair<CAttackMethod*, std::int32_t>> usable;
    std::int32_t total = 0;
    // Attacks are numbered from 1 here, and the first null ends the list.
    for (std::int32_t index = 1; CAttackMethod* method = behaviour->GetAttack(index); ++index) {
        // Keeps only attacks that could be chosen against the user, are usable and reach that far.
        if (!method->CanChoose(user) || !method->CanUseOn(target, user) || !CAttackMethod::IsInRange(target, user, *method))
            continue;
        // Read as an unsigned byte, so no weight can become negative and upset the draw.
        const std::int32_t weight = static_cast<std::uint8_t>(method->choiceWeight);
        usable.emplace_back(method, weight);
        total += weight;
    }
    // No usable attack, or only weights of 0: the remainder below would divide by zero.
    if (total <= 0)
        return true;
    std::int32_t r = static_cast<std::int32_t>(Draw(*target) % static_cast<std::uint32_t>(total));
    for (const auto& [method, weight] : usable) {
        // Subtracts weights until r falls inside one. With weights 3 and 5, r = 4 fails the first
        // test, becomes 1 and picks the second attack.
        if (r < weight) {
            if (ActionMakers* actions = ActionsOf(*target))
                actions->attack(target, user, method, false);
            break;
        }
        r -= weight;
    }
    return true;
}

namespace {

// Runs after the item has been announced: a heavy one lands on the target's cell, others are
// thrown onwards.
void LetItemGo(CActor* target, IItemImpl* item)
{
    ActionMakers* actions = ActionsOf(*target);
    if (!actions)
        return;
    if (item->HasAbility(kHeavy) || item->HasFixedAbility(kHeavy)) {
        actions->dropItem(target->cell, item, 0);
        return;
    }
    const CDungeonMap* map = MapOf(*target);
    // Flies the way the map's leader faces; without a leader actor, the way the target faces.
    const std::int32_t direction = map && AsActor(map->Leader) ? AsActor(map->Leader)->GetFacing() : target->GetFacing();
    actions->throwItem(target, item, direction, 10);
}

} // namespace

bool CItemDropTag::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    // Party members see the effect but lose nothing.
    if (target->IsPartyMember())
        return true;
    // The item is rolled here and not taken from the target's inventory. Without one the method
    // reports false, although the item effect is already queued.
    IItemImpl* item = RollFloorItem(10, *target);
    if (!item)
        return false;
    IdleIfSeen(*commands, *target, delay);
    Log(*commands, target, FormatLine("%sから%sを、はじきとばした！", target->GetName(), item->GetDisplayName()), delay);
    // Slightly later than the message, so that the item leaves after the line has been started.
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&LetItemGo, target, item), delay + 0.2f));
    return true;
}

// --- white tag and the old note ---

namespace {

struct WhiteRow {
    // Actor type the white tag is applied to.
    std::int32_t actorType;
    // Kind of tag that this actor turns it into.
    std::int32_t tagKind;
};
// Searched from the front by KindFor. One actor type is missing here because its result is drawn
// at random there.
constexpr WhiteRow kWhiteRows[] = {
    {kAya, CTagImpl::AccelerateTag},      {kLunaChild, CTagImpl::DecelerateTag},   {kSakuya, CTagImpl::FreezeTag},     {kTei, CTagImpl::LevelUpTag},
    {kKeine, CTagImpl::LevelDownTag},     {kYukari, CTagImpl::ReplaceTag},         {kKisume, CTagImpl::SilenceTag},    {kKomachi, CTagImpl::BlowOutTag},
    {kUdongein, CTagImpl::MimicTag},      {kIku, CTagImpl::ThunderBoltTag},        {kNue, CTagImpl::MetamorphoseTag},  {kParsee, CTagImpl::CounterGrudgeTag},
    {kHina, CTagImpl::CounterCurse},      {kEirin, CTagImpl::UniversalRemedyTag},  {kPatchouli, CTagImpl::MagicalTag}, {kReimu, CTagImpl::SanctuaryTag},
    {kSatori, CTagImpl::InvokeTag},       {kToramaru, CTagImpl::ItemDropTag},
};

void SpendAll(CTagImpl* tag) { tag->UseUp(tag->GetUses()); }
void AddTo(CTagImpl* tag, std::int32_t uses) { tag->AddUses(uses); }

} // namespace

std::int32_t CWhiteTag::KindFor(std::int32_t actorType, CActor& drawer)
{
    // This type gives a revival tag for draws 0 to 19 and a burning tag for the remaining 80 of
    // 100.
    if (actorType == kMokou)
        return Draw(drawer) % 100 < 20 ? ReviveTag : BurnOutTag;
    for (const WhiteRow& row : kWhiteRows)
        if (row.actorType == actorType)
            return row.tagKind;
    // No entry: ApplyEffect takes a negative kind as nothing to create.
    return -1;
}

// Moves the white tag's uses onto another tag. The uses are emptied straight away, and the target
// receives them through a queued call.
void CWhiteTag::Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay)
{
    if (!commands)
        return;
    // Must be read before SpendAll, which leaves nothing to copy.
    const std::int32_t uses = GetUses();
    // Spent while the list is built, so that the use action finds the tag empty and removes it.
    SpendAll(this);
    if (!target)
        return;
    const char* name = user ? user->GetName() : "";
    auto* tag = dynamic_cast<CTagImpl*>(target);
    // On an item that is no tag the uses are lost all the same, as they were spent above.
    if (!tag) {
        if (IMessageWindow* messages = MessagesOf(user)) {
            messages->AddMessage(FormatLine("%sは%sを、%sに使った。", name, GetDisplayName(), target->GetDisplayName()), 0);
            messages->AddMessage("しかし、なにも起きなかった。", 0);
        }
        return;
    }
    Log(*commands, user, FormatLine("%sは%sに\n%sを書き写して、ひとつにまとめた。", name, GetDisplayName(), tag->GetDisplayName()),
        delay);
    // Queued with time 0 and not the delay: 3 white uses on a tag with 2 make 5 while the line may
    // still be waiting.
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&AddTo, tag, uses), 0));
}

bool CWhiteTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // The target's type decides the kind; the user, if present, only supplies the generator.
    const std::int32_t kind = KindFor(target->status.type, user ? *user : *target);
    ItemEffect(*commands, *target, delay);
    IdleIfSeen(*commands, *target, delay);
    CDungeonItemManager* registry = ItemRegistry();
    // Types without an assigned tag still see the effect, and the use counts.
    if (kind < 0 || !registry)
        return true;
    auto* made = dynamic_cast<CTagImpl*>(registry->CreateItem(Tag, kind));
    if (!made)
        return true;
    // A revival tag gets a single use; other kinds take over the white tag's current count.
    made->AddUses(kind == ReviveTag ? 1 : GetUses());
    // A tag that finds no room in a full inventory is given to nobody.
    if (InventoryOf(*target).Count() >= kMaxInventory || !InventoryOf(*target).Add(made)) {
        // Never handed to an inventory, so it has to be destroyed here.
        registry->DestroyItem(made, false);
        return true;
    }
    Log(*commands, target, FormatLine("%sは%sに、はりついてしまった。", GetDisplayName(), target->GetName()), delay);
    return true;
}

bool COld10000yen::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // Shows the effect and the idle motion, changes no state and still reports success.
    ItemEffect(*commands, *target, delay);
    IdleIfSeen(*commands, *target, delay);
    return true;
}

// --- the factory ---

IItemImpl* CreateTagImpl(std::int32_t kind)
{
    // Ownership of the new object passes to the caller. A new tag class needs its own case here,
    // or its kind yields null.
    switch (kind) {
    case CTagImpl::AccelerateTag: return new CAccelerateTag;
    case CTagImpl::DecelerateTag: return new CDecelerateTag;
    case CTagImpl::FreezeTag: return new CFreezeTag;
    case CTagImpl::LevelUpTag: return new CLevelUpTag;
    case CTagImpl::LevelDownTag: return new CLevelDownTag;
    case CTagImpl::ReplaceTag: return new CReplaceTag;
    case CTagImpl::SilenceTag: return new CSilenceTag;
    case CTagImpl::BlowOutTag: return new CBlowOutTag;
    case CTagImpl::MimicTag: return new CMimicTag;
    case CTagImpl::ThunderBoltTag: return new CThunderBoltTag;
    case CTagImpl::MetamorphoseTag: return new CMetamorphoseTag;
    case CTagImpl::CounterGrudgeTag: return new CCounterGrudgeTag;
    case CTagImpl::CounterCurse: return new CCounterCurse;
    case CTagImpl::UniversalRemedyTag: return new CUniversalRemedyTag;
    case CTagImpl::MagicalTag: return new CMagicalTag;
    case CTagImpl::BurnOutTag: return new CBurnOutTag;
    case CTagImpl::SanctuaryTag: return new CSanctuaryTag;
    case CTagImpl::InvokeTag: return new CInvokeTag;
    case CTagImpl::ItemDropTag: return new CItemDropTag;
    case CTagImpl::ReviveTag: return new CReviveTag;
    case CTagImpl::WhiteTag: return new CWhiteTag;
    case CTagImpl::Old10000yen: return new COld10000yen;
    default: return nullptr;
    }
}
