/*
 * Keeps the state common to all items and supplies the default answers that the kind classes
 * override. Init stamps category and kind on an object, then runs the virtual steps that load
 * parameters, bind fixed abilities and build the name. While an item is equipped, changes to its
 * ability list are mirrored on the wearer, one effect applied or removed per entry. The wearer is
 * found through the holder fields, so effects have to be undone before the item leaves its
 * inventory. The free functions at the end answer questions from the description tables.
 */
#include "items/IItemImpl.h"

#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/actors/IActorImpl.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemDescTable.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by category. An entry is one more than the highest kind, so 28 admits kinds 0 to 27.
constexpr std::int32_t kKindCounts[MaxItem] = {28, 25, 58, 14, 24, 41, 22, 15, 203, 24, 22, 2, 1, 2};

// Abilities whose presence on a saved item is never kept (the Satori and Nyudo family).
constexpr std::int16_t kStrippedAbilities[] = {7, 14, 25, 32, 141, 154};

// Status bits compared by SameAs: all but Unidentified, Frozen, Equipped and Forgotten.
constexpr std::uint16_t kSameAsMask = 0xff56;

// The wearer-side effects of the abilities that have one.
enum : std::int16_t {
    kGather = 48, kShortening = 78, kLifeBooster = 86, kLowBooster = 99, kMidBooster = 100, kHighBooster = 101,
    kPowerBooster = 108, kLongLasting = 115, kAutopurification = 129, kLevitation = 133, kFakeBoss = 163,
    kLifeUpLow = 200, kLifeUpMid = 201, kLifeUpHigh = 202,
};

// Pairs an ability with the condition it keeps on the wearer. Two abilities may name the same
// condition, as the Speedrun rows do.
struct PermanentCondition {
    std::int16_t ability;
    std::int32_t condition;
};
constexpr PermanentCondition kPermanentConditions[] = {
    {kShortening, Speedrun}, {kAutopurification, Speedrun}, {kLongLasting, StandLongUse}, {kLevitation, Float}};

// A step works either by a flat bonus or by a rate: a nonzero maxHpBonus selects the flat one and
// maxHpRate is then not read.
struct BonusStep {
    std::int16_t ability;
    std::int32_t maxHpBonus;
    float maxHpRate;
};
constexpr BonusStep kBonusSteps[] = {{kLifeBooster, 20, 0}, {kLifeUpLow, 10, 0}, {kLifeUpMid, 50, 0},
                                     {kLifeUpHigh, 100, 0}, {kLowBooster, 0, 0.05f}, {kMidBooster, 0, 0.1f},
                                     {kHighBooster, 0, 0.2f}};

// Added when the effect is applied and subtracted when it is removed, so both sides must use this
// one constant.
constexpr std::int32_t kStrengthBoost = 2;

bool IsEquipment(std::int32_t category) { return category == Weapon || category == Shield || category == Amulet; }

// Walks the manager's list 0 and clears the targets of the enemies that have a behaviour, leaving
// out the wearer. The cast is unchecked, so that list must hold nothing but CActor objects.
void ForgetTargetsOfEnemies(CActor& wearer)
{
    CGameObjManager& manager = wearer.Manager();
    for (IGameObj* object = manager.First(0); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        if (actor != &wearer && actor->status.category == kActorEnemy && actor->GetBehaviour())
            actor->GetBehaviour()->ResetTargets();
    }
}

} // namespace

// The 0 for an unknown category makes a test of the form "kind < count" fail for every kind from 0
// up, so callers need no separate category check.
std::int32_t GetKindCount(std::int32_t category)
{
    return category >= 0 && category < MaxItem ? kKindCounts[category] : 0;
}

// The holder is not told about the destruction. An item that is still listed somewhere has to go
// through DetachFromHolder first, or the list keeps a dangling pointer.
IItemImpl::~IItemImpl()
{
    category_ = kind_ = -1;
    status_ = 0;
    capacity_ = 0;
    holderKind_ = eItemHolder::None;
    holder_ = nullptr;
    disguiseRank_ = disguiseLevel_ = -1;
    serial_ = -1;
}

void IItemImpl::ResolveSavedRefs(bool) {}
void IItemImpl::WriteExtraRecord(std::uint8_t*, std::uint16_t) const {}
bool IItemImpl::ReadExtraRecord(const std::uint8_t*, std::uint16_t) { return true; }
std::uint16_t IItemImpl::GetExtraRecordSize() const { return 0; }

// Rejects what cannot be repaired and quietly corrects the rest, so the item may be changed even
// when the answer is false.
bool IItemImpl::Validate()
{
    if (category_ < 0 || category_ >= MaxItem || kind_ < 0 || kind_ >= GetKindCount(category_) ||
        capacity_ > kMaxAbilityCapacity)
        return false;
    // Keeps the low eight status bits: 0x0142 becomes 0x0042.
    status_ &= 0x00ff;
    if (!IsEquipment(category_))
        ClearStatus(kItemEquipped);
    // Being unidentified or forgotten as a single item is a state of weapons and shields; for
    // other categories hidden knowledge is kept per kind in the registry.
    if (category_ != Weapon && category_ != Shield)
        ClearStatus(kItemUnidentified | kItemForgotten);
    if (IsDisguise())
        ClearStatus(kItemEquipped);
    // Counted before the stripping below, so a list that is too long is refused even if removing
    // the stripped ids would have made it fit.
    if (abilities_.size() > capacity_)
        return false;
    std::erase_if(abilities_, [](std::int16_t id) {
        return id < 0 || std::find(std::begin(kStrippedAbilities), std::end(kStrippedAbilities), id) !=
                             std::end(kStrippedAbilities);
    });
    // Runs after the stripping, so a removed id cannot cause a refusal here. One remaining id
    // without the category's flag rejects the whole item.
    if (category_ == Weapon || category_ == Shield) {
        const std::uint32_t flag = category_ == Weapon ? kOrbWeapon : kOrbShield;
        for (std::int16_t id : abilities_)
            if (!AbilityHasFlags(id, flag))
                return false;
    }
    return true;
}

// Holder and serial stay as they are, since they belong to this object's place and record. The
// status word comes over whole and no ability effect is run. Fields added by a kind class are left
// for its override.
bool IItemImpl::CopyFrom(const IItemImpl* other)
{
    if (!other || other->category_ != category_ || other->kind_ != kind_)
        return false;
    status_ = other->status_;
    capacity_ = other->capacity_;
    disguiseRank_ = other->disguiseRank_;
    disguiseLevel_ = other->disguiseLevel_;
    abilities_ = other->abilities_;
    return true;
}

bool IItemImpl::SameAs(const IItemImpl* other) const
{
    // The XOR leaves the bits in which the two status words differ, and the mask drops those that
    // do not matter for stacking. Abilities are compared in order, so {3, 5} and {5, 3} count as
    // different.
    return other && other->category_ == category_ && other->kind_ == kind_ && other->capacity_ == capacity_ &&
           other->abilities_ == abilities_ && ((other->status_ ^ status_) & kSameAsMask) == 0 &&
           other->disguiseRank_ == disguiseRank_;
}

bool IItemImpl::Combine(IItemImpl*) { return false; }

// The base CanAddAbility refuses everything, so this works only for classes that override it.
bool IItemImpl::AddAbility(std::int16_t id)
{
    if (!CanAddAbility(id))
        return false;
    abilities_.push_back(id);
    // The effect is applied before the capacity check. If the list is now too long, the new entry
    // is the last and is dropped first, and its removal takes back exactly the effect given here.
    if (HasStatus(kItemEquipped))
        ApplyAbilityEffect(id);
    UpdateAbilityCapacity();
    return true;
}

bool IItemImpl::CanCombine(const IItemImpl*) const { return false; }
bool IItemImpl::CanAddAbility(std::int16_t) const { return false; }

// RemoveAbilityAt calls back into this method, but each call erases one entry first, so the
// recursion ends. With five abilities and capacity 3, index 4 goes, the nested call removes index
// 3, and the outer loops find nothing left to do.
void IItemImpl::UpdateAbilityCapacity()
{
    while (abilities_.size() > capacity_)
        RemoveAbilityAt(static_cast<std::int32_t>(abilities_.size()) - 1);
}

std::int32_t IItemImpl::CountFixedAbility(std::int16_t) const { return 0; }
std::int32_t IItemImpl::GetFixedAbilityCount() const { return 0; }
std::int16_t IItemImpl::GetFixedAbility(std::int32_t) const { return -1; }
bool IItemImpl::HasFixedAbility(std::int16_t) const { return false; }
void IItemImpl::UpdateDisplayName() {}

void IItemImpl::SetGivenName(const char* text)
{
    // The range test relies on the order of the category enumerators: Amulet to Orb are the
    // candidates, and Food lies between them and is taken out by hand.
    if (!text || category_ < Amulet || category_ > Orb || category_ == Food)
        return;
    const bool nameable = category_ == Sukima || HasStatus(kItemUnidentified | kItemForgotten) ||
                          (ItemRegistry() && ItemRegistry()->IsKindHidden(category_, kind_));
    if (!nameable)
        return;
    // The name is stored for the kind, not in this item. Without a registry nothing is stored,
    // though the display name is still rebuilt.
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->SetGivenNameForKind(text, category_, kind_);
    UpdateDisplayName();
}

const char* IItemImpl::GetGivenName() const { return nullptr; }
const char* IItemImpl::GetDisplayName() const { return GetName(); }
bool IItemImpl::IsUnpaid() const { return HasStatus(kItemUnpaid); }

// The base GetSellPrice is 0, so an item becomes sellable only when its class supplies a positive
// price.
bool IItemImpl::IsSellable() const
{
    if (IsUnpaid() || category_ == Trap || category_ == Power || category_ == Newspaper || category_ == Stair)
        return false;
    return GetSellPrice() > 0;
}

void IItemImpl::SetUnpaid() { SetStatus(kItemUnpaid); }
void IItemImpl::ClearUnpaid() { ClearStatus(kItemUnpaid); }
std::int32_t IItemImpl::GetBuyPrice() const { return 0; }
std::int32_t IItemImpl::GetSellPrice() const { return 0; }
void IItemImpl::Consume(CCommandController*, CActor*, CActor*, float) {}
void IItemImpl::Use(CCommandController*, CActor*, IItemImpl*, float) {}

bool IItemImpl::CheckThrowHit(DamageResult& hit, DamageRequest& request)
{
    // The item's context: rate 1.0, critical chance 10, no result flags.
    DamageContext context;
    context.InitForItem(request.source, request.target, this);
    // Filled in before the early return, so drugs and tags also report whether they hit. The
    // return value tells whether damage was computed, not whether the throw hit; a miss by another
    // category still returns true.
    hit.hit = Damage::HitCheck(request.hitKind, context) ? 1 : 0;
    if (category_ == Drug || category_ == Tag)
        return false;
    request.lost = Damage::CalcDamage(context, request.damageKind);
    return true;
}

void IItemImpl::OnThrownHit(CCommandController*, CActor*, CActor*, float) {}
void IItemImpl::OnFloorChanged(std::int32_t, std::int32_t, std::int32_t) {}
void IItemImpl::SetUnidentified() {}
void IItemImpl::SetForgotten() {}
void IItemImpl::ClearForgotten() {}
bool IItemImpl::ReservedQuery(std::int32_t) const { return false; }
bool IItemImpl::ReservedFlag() const { return false; }
bool IItemImpl::LoadParams() { return true; }
void IItemImpl::BindFixedAbilities() {}
std::vector<IItemImpl*>* IItemImpl::Contents() { return nullptr; }
std::int32_t IItemImpl::GetAmount() const { return 0; }
void IItemImpl::SetDropValue(std::int32_t) {}
std::int32_t IItemImpl::FreePlaces() const { return 0; }
void IItemImpl::ApplyLegacyValue(std::int32_t) {}

// An orb stands for one ability, and its kind number is that ability's id. For other material the
// loop runs over a copy, so it stays valid even if AddAbility changes the list being read. The
// material must not be null.
void IItemImpl::TakeAbilitiesOf(const IItemImpl* material)
{
    if (material->GetCategory() == Orb)
        AddAbility(material->GetKind());
    else
        for (std::int16_t id : std::vector<std::int16_t>(material->GetAbilities()))
            AddAbility(id);
}

std::int32_t IItemImpl::GetRank() const { return 0; }
std::int32_t IItemImpl::GetGrowth() const { return 0; }
std::int32_t IItemImpl::GetCorrection() const { return 0; }
bool IItemImpl::SetCorrection(long) { return false; }
void IItemImpl::Apply(CActor*) {}

CActor* IItemImpl::GetOwner() const
{
    // An inventory item's holder is the list it is in: the actor's own, or a list a behaviour
    // keeps for the actor (swallowed or caught items); the owner is the list's.
    return holderKind_ == eItemHolder::Inventory && holder_ ? static_cast<CInventory*>(holder_)->GetOwner() : nullptr;
}

// Meant for an item that is not equipped: the ability list is cleared without taking effects off a
// wearer. A negative category is caught by GetKindCount, which returns 0 for it.
bool IItemImpl::Init(std::int32_t kind, std::int32_t category)
{
    if (category >= MaxItem || kind < 0 || kind >= GetKindCount(category))
        return false;
    category_ = static_cast<std::int16_t>(category);
    kind_ = static_cast<std::int16_t>(kind);
    status_ = 0;
    capacity_ = 0;
    holderKind_ = eItemHolder::None;
    holder_ = nullptr;
    disguiseRank_ = disguiseLevel_ = -1;
    abilities_.clear();
    serial_ = -1;
    // Called after the reset, so that values an override loads, such as the capacity, are not
    // wiped. On failure the category and kind just set remain, and the later steps are skipped.
    if (!LoadParams())
        return false;
    UpdateAbilityCapacity();
    BindFixedAbilities();
    UpdateDisplayName();
    return true;
}

void IItemImpl::SetCapacity(std::int32_t capacity)
{
    // Clamping comes before the narrowing to eight bits. Otherwise -1 would turn into 255 and 300
    // into 44.
    capacity_ = static_cast<std::uint8_t>(std::clamp(capacity, 0, kMaxAbilityCapacity));
}

std::int32_t IItemImpl::CountAbility(std::int16_t id) const
{
    return static_cast<std::int32_t>(std::count(abilities_.begin(), abilities_.end(), id));
}

std::int16_t IItemImpl::GetOrbAt(std::int32_t index) const
{
    return index >= 0 && index < static_cast<std::int32_t>(abilities_.size()) ? abilities_[static_cast<std::size_t>(index)]
                                                                                : -1;
}

// Neither conflicts nor capacity are checked here; the caller must have chosen an id that may
// stand in this place.
std::int16_t IItemImpl::ReplaceAbilityAt(std::int32_t index, std::int16_t id)
{
    const std::int16_t old = GetOrbAt(index);
    if (index < 0 || index >= static_cast<std::int32_t>(abilities_.size()))
        return -1;
    // The old effect goes before the new one comes. Replacing kShortening by kAutopurification
    // shows why: both grant Speedrun, and removing the old one last would take away the condition
    // just granted.
    const bool worn = HasStatus(kItemEquipped);
    if (worn)
        RemoveAbilityEffect(old);
    abilities_[static_cast<std::size_t>(index)] = id;
    if (worn)
        ApplyAbilityEffect(id);
    return old;
}

void IItemImpl::RemoveAbilityAt(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(abilities_.size()))
        return;
    // The id is read before the erase, because the effect removal still needs it afterwards.
    const std::int16_t id = abilities_[static_cast<std::size_t>(index)];
    abilities_.erase(abilities_.begin() + index);
    if (HasStatus(kItemEquipped))
        RemoveAbilityEffect(id);
    UpdateAbilityCapacity();
}

void IItemImpl::RemoveAbility(std::int16_t id)
{
    // Only the first match is removed, so further copies of the id keep their place and effect.
    // When the id is absent the capacity is still enforced.
    const auto at = std::find(abilities_.begin(), abilities_.end(), id);
    if (at == abilities_.end()) {
        UpdateAbilityCapacity();
        return;
    }
    RemoveAbilityAt(static_cast<std::int32_t>(at - abilities_.begin()));
}

void IItemImpl::TakeAbilitiesAt(std::vector<std::int16_t>& out, const std::vector<std::int32_t>& indices)
{
    out.clear();
    // Marking positions instead of erasing them one by one keeps the indices valid, and makes
    // repeated or out-of-range ones harmless. From {10, 20, 30, 40} with indices {3, 1, 1}, out
    // gets {20, 40} and {10, 30} is kept.
    std::vector<bool> taken(abilities_.size(), false);
    for (std::int32_t index : indices)
        if (index >= 0 && index < static_cast<std::int32_t>(abilities_.size()))
            taken[static_cast<std::size_t>(index)] = true;
    std::vector<std::int16_t> kept;
    const bool worn = HasStatus(kItemEquipped);
    for (std::size_t i = 0; i < abilities_.size(); ++i) {
        if (!taken[i]) {
            kept.push_back(abilities_[i]);
            continue;
        }
        out.push_back(abilities_[i]);
    }
    abilities_ = std::move(kept);
    // Must run before the capacity update: at this point out holds just the chosen abilities.
    // Those dropped later lose their effect inside RemoveAbilityAt, and going over them here as
    // well would subtract it twice.
    if (worn)
        for (std::int16_t id : out)
            RemoveAbilityEffect(id);
    // Continuing that example with capacity 1, before is {10, 30}, the update leaves {10}, and out
    // ends as {20, 40, 30}.
    const std::vector<std::int16_t> before = abilities_;
    UpdateAbilityCapacity();
    // The capacity update drops from the end: what it dropped is the tail of `before`.
    for (std::size_t i = abilities_.size(); i < before.size(); ++i)
        out.push_back(before[i]);
}

// Does not look at the Equipped bit; Equip and Unequip call it once per change. Fixed abilities go
// first, and an id of -1 from GetFixedAbility is ignored by the effect methods.
void IItemImpl::ApplyAll(bool apply)
{
    const auto each = [&](std::int16_t id) { apply ? ApplyAbilityEffect(id) : RemoveAbilityEffect(id); };
    for (std::int32_t i = 0; i < GetFixedAbilityCount(); ++i)
        each(GetFixedAbility(i));
    for (std::int16_t id : std::vector<std::int16_t>(abilities_))
        each(id);
}

void IItemImpl::Equip()
{
    CActor* owner = GetOwner();
    if (!owner || HasStatus(kItemEquipped))
        return;
    // An orb is merely marked: it takes no slot on the actor and none of its abilities are
    // applied.
    if (category_ == Orb) {
        SetStatus(kItemEquipped);
        return;
    }
    if (!IsEquipment(category_))
        return;
    // Set first: placing the item on the owner comes back here through the actor's item host,
    // which then finds it equipped and stops, so the effects are applied once whichever side
    // began.
    SetStatus(kItemEquipped);
    if (category_ == Weapon)
        owner->EquipWeapon(this);
    else if (category_ == Shield)
        owner->EquipShield(this);
    else
        owner->EquipAmulet(this);
    ApplyAll(true);
}

// Needs the holder fields still intact, since both the slot and the effects are reached through
// the owner. Without an owner nothing changes, not even the Equipped bit.
void IItemImpl::Unequip()
{
    CActor* owner = GetOwner();
    if (!owner || !HasStatus(kItemEquipped))
        return;
    // Cleared first, so that a call coming back here from the actor finds the item already off and
    // stops, and the effects are removed once.
    ClearStatus(kItemEquipped);
    // The slot is emptied only if this very item is in it; one that has meanwhile been filled by
    // another item is left alone.
    if (category_ == Weapon && owner->GetWeapon() == this)
        owner->UnequipWeapon();
    else if (category_ == Shield && owner->GetShield() == this)
        owner->UnequipShield();
    else if (category_ == Amulet && owner->GetAmulet() == this)
        owner->UnequipAmulet();
    if (!IsEquipment(category_))
        return;
    ApplyAll(false);
}

// Adds to the wearer's current values, so repeated abilities stack: two kLifeBooster entries give
// 40 more maximum HP. Whether the item is equipped is for the caller to check, and each call needs
// one matching RemoveAbilityEffect.
void IItemImpl::ApplyAbilityEffect(std::int16_t id)
{
    CActor* wearer = GetOwner();
    if (!wearer || id < 0 || id >= kAbilityCount)
        return;
    for (const BonusStep& step : kBonusSteps)
        if (step.ability == id) {
            // For kLifeUpMid the flat bonus grows by 50; for kLowBooster the flat value is 0, so
            // the rate grows by 0.05.
            if (step.maxHpBonus)
                wearer->SetMaxHpBonus(wearer->status.maxHpBonus + step.maxHpBonus);
            else
                wearer->SetMaxHpRate(wearer->status.maxHpRate + step.maxHpRate);
        }
    for (const PermanentCondition& grant : kPermanentConditions)
        if (grant.ability == id) {
            wearer->conditions.SetCondition(grant.condition, -1);
            // The condition is checked again after being set, so the permanent mark is put only on
            // a slot that is really active.
            if (wearer->conditions.IsActive(grant.condition))
                wearer->conditions.slots[static_cast<std::size_t>(grant.condition)].flags |= kConditionPermanent;
        }
    if (id == kPowerBooster)
        wearer->status.SetStrengthBonus(wearer->status.strengthBonus + kStrengthBoost);
    if (id == kFakeBoss)
        wearer->status.raceBits |= 1u << kRaceExtraBoss;
}

// The mirror image of ApplyAbilityEffect: amounts are subtracted, not reset, so bonuses from other
// sources survive. A new effect added there needs its counterpart here.
void IItemImpl::RemoveAbilityEffect(std::int16_t id)
{
    CActor* wearer = GetOwner();
    if (!wearer || id < 0 || id >= kAbilityCount)
        return;
    for (const BonusStep& step : kBonusSteps)
        if (step.ability == id) {
            if (step.maxHpBonus)
                wearer->SetMaxHpBonus(wearer->status.maxHpBonus - step.maxHpBonus);
            else
                wearer->SetMaxHpRate(wearer->status.maxHpRate - step.maxHpRate);
        }
    for (const PermanentCondition& grant : kPermanentConditions)
        if (grant.ability == id) {
            // The permanent mark is taken off first, so that RemoveCondition works on an ordinary
            // condition.
            wearer->conditions.slots[static_cast<std::size_t>(grant.condition)].flags &=
                static_cast<std::uint8_t>(~kConditionPermanent);
            wearer->conditions.RemoveCondition(grant.condition);
        }
    if (id == kPowerBooster)
        wearer->status.SetStrengthBonus(wearer->status.strengthBonus - kStrengthBoost);
    if (id == kFakeBoss)
        wearer->status.raceBits &= ~(1u << kRaceExtraBoss);
    // This ability has no step in ApplyAbilityEffect; its only action in this pair comes on
    // removal, when enemies drop their current targets.
    if (id == kGather)
        ForgetTargetsOfEnemies(*wearer);
}

// The holder is a void pointer, so the kind alone decides the cast. Whoever calls SetHolder must
// pass a pointer already converted to the type used here: IFloorItemHolder, CInventory or
// IItemImpl.
void IItemImpl::DetachFromHolder()
{
    switch (holderKind_) {
    case eItemHolder::Floor:
        if (holder_)
            static_cast<IFloorItemHolder*>(holder_)->LetGoOfItem(this);
        break;
    case eItemHolder::Inventory:
        if (holder_)
            static_cast<CInventory*>(holder_)->Remove(this);
        break;
    case eItemHolder::Sukima:
    case eItemHolder::StorageSukima:
        if (auto* contents = holder_ ? static_cast<IItemImpl*>(holder_)->Contents() : nullptr)
            std::erase(*contents, this);
        break;
    // For holder kinds not handled above, only the fields are reset; taking the item out of that
    // list is up to the caller.
    default:
        break;
    }
    // Done last, so the item still names its holder while that holder lets go of it.
    SetHolder(eItemHolder::None, nullptr);
}

void IItemImpl::ExchangeHolder(IItemImpl* other)
{
    // Items in storage, or in a container in storage, cannot be exchanged. If either side is such
    // an item the call leaves both untouched.
    const auto movable = [](eItemHolder kind) {
        return kind == eItemHolder::None || kind == eItemHolder::Floor || kind == eItemHolder::Inventory ||
               kind == eItemHolder::Sukima;
    };
    if (!other || other == this || !movable(holderKind_) || !movable(other->holderKind_))
        return;
    // Both places are saved before anything changes, because the fields are emptied below and each
    // item then needs the other's old values.
    const eItemHolder myKind = holderKind_, theirKind = other->holderKind_;
    void* const myHolder = holder_;
    void* const theirHolder = other->holder_;
    // Each takes the other's place; the lists are rewritten in place, nothing is detached.
    const auto takePlace = [](IItemImpl* item, IItemImpl* replaced, eItemHolder kind, void* holder) {
        item->SetHolder(kind, holder);
        switch (kind) {
        case eItemHolder::Floor:
            static_cast<IFloorItemHolder*>(holder)->CarryItem(item);
            break;
        case eItemHolder::Inventory:
            static_cast<CInventory*>(holder)->ReplaceListed(replaced, item);
            break;
        case eItemHolder::Sukima:
            if (auto* contents = static_cast<IItemImpl*>(holder)->Contents())
                std::replace(contents->begin(), contents->end(), replaced, item);
            break;
        default:
            break;
        }
    };
    // An item leaving an inventory is unequipped while it still knows its owner.
    Unequip();
    other->Unequip();
    // Both items are without a holder before the first takes its new place. If one had none to
    // begin with, the other ends up with none. Neither is equipped again afterwards.
    holderKind_ = other->holderKind_ = eItemHolder::None;
    holder_ = other->holder_ = nullptr;
    takePlace(this, other, theirKind, theirHolder);
    takePlace(other, this, myKind, myHolder);
}

bool IItemImpl::IsUnidentified() const
{
    // HasStatus is true when at least one of the given bits is set, so either state suffices.
    if (HasStatus(kItemUnidentified | kItemForgotten))
        return true;
    const CDungeonItemManager* registry = ItemRegistry();
    return registry && registry->IsKindHidden(category_, kind_);
}

void IItemImpl::Identify()
{
    ClearStatus(kItemUnidentified | kItemForgotten);
    if (holderKind_ != eItemHolder::Storage && holderKind_ != eItemHolder::StorageSukima)
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->IdentifyKind(category_, kind_);
    // Comes last, so that an override building the name sees the item already identified.
    UpdateDisplayName();
}

bool IItemImpl::CanBeNamed() const
{
    // Weapons and shields fall under the default: they can be unidentified, yet the player cannot
    // name them.
    switch (category_) {
    case Sukima: return true;
    case Amulet:
    case Drug:
    case Card:
    case Tag:
    case Orb: return IsUnidentified();
    default: return false;
    }
}

IItemImpl* IItemImpl::GetContainedItem(std::int32_t index) const
{
    const std::vector<IItemImpl*>* contents = Contents();
    if (!contents || index < 0 || index >= static_cast<std::int32_t>(contents->size()))
        return nullptr;
    return (*contents)[static_cast<std::size_t>(index)];
}

// An unknown id or a null item counts as a conflict, so a caller that asks first will refuse it.
// Only the exclusions listed for the new id are consulted; a pair that must be refused in either
// order has to be listed on both sides.
bool CheckAbilityConflict(const IItemImpl* item, std::int16_t id)
{
    const AbilityDesc* desc = GetAbilityDesc(id);
    if (!desc || !item)
        return true;
    const auto excluded = [&](std::int16_t other) {
        return std::find(desc->exclusions.begin(), desc->exclusions.end(), other) != desc->exclusions.end();
    };
    for (std::int16_t present : item->GetAbilities())
        if (excluded(present))
            return true;
    // A maxCount of 0 or less means no limit. With a maxCount of 1, one copy in the list is enough
    // to refuse another; fixed abilities are not counted.
    if (desc->maxCount > 0 && item->CountAbility(id) >= desc->maxCount)
        return true;
    for (std::int32_t i = 0; i < item->GetFixedAbilityCount(); ++i)
        if (excluded(item->GetFixedAbility(i)))
            return true;
    return false;
}

bool AbilityHasFlags(std::int32_t id, std::uint32_t flags)
{
    const AbilityDesc* desc = GetAbilityDesc(id);
    // All requested bits must be present, unlike HasStatus: own flags 0x2 do not satisfy a request
    // for 0x6. A request of 0 is true for any known id.
    return desc && (desc->flags & flags) == flags;
}

bool SukimaKindHasFlags(std::int32_t kind, std::uint32_t flags)
{
    const SukimaDesc* desc = GetSukimaDesc(kind);
    return desc && (static_cast<std::uint32_t>(desc->flags) & flags) == flags;
}

bool CheckItemUseFlags(std::int32_t category, std::int32_t kind, std::uint32_t flags)
{
    std::uint32_t own = 0;
    bool known = false;
    switch (category) {
    // Containers and orbs have no use flags read from a table. The comparison is exact, so a
    // combination of flags is answered with false.
    case Sukima: return flags == kUseDirect;
    case Orb: return flags == kUseChoose;
    case Food:
    case Drug:
    case Card:
    case Tag: {
        const FoodDesc* desc = category == Food ? GetFoodDesc(kind)
                               : category == Drug ? GetDrugDesc(kind)
                               : category == Card ? GetCardDesc(kind)
                                                  : GetTagDesc(kind);
        known = desc != nullptr;
        own = desc ? desc->useFlags : 0;
        break;
    }
    case Other:
        if (const OtherDesc* desc = GetOtherDesc(kind)) {
            known = true;
            own = static_cast<std::uint32_t>(desc->useFlags);
        }
        break;
    default: break;
    }
    // Without a table row the item answers as one that is used directly, and only when exactly
    // kUseDirect is asked for. This covers the remaining categories as well as kinds the tables do
    // not know.
    return known ? (own & flags) == flags : flags == kUseDirect;
}
