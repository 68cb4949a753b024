/*
 * Supplies the data and decisions behind eating: what a food is worth, who may eat it when it is
 * thrown, and who picks at it. Texts, prices and abilities come from the kind's description, while
 * stat changes come from a local table indexed by kind. PrepareEffect reads that table for the
 * player and layers the adjustments on top, and Consume then turns the outcome into hit results.
 * The throw check and the eating that follows a throw share one test, so they cannot disagree
 * about the same actor.
 */
#include "items/kinds/CFoodImpl.h"

#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemDescTable.h"
#include "items/ItemKindTexts.h"

#include "game/actors/DamageRequest.h"

namespace {

// Rows are found by kind, so they must stay in eFoodType order: row 6, kCake, gives 50 HP, 30
// satiety and 3 maximum satiety. A kind added to the enum without a row still compiles, but its
// condition becomes 0 instead of the -1 used by rows that give none.
struct FoodRow {
    ItemEffectParams params;
    std::int32_t condition;
};

// hp, max hp, satiety, max satiety, strength, max strength, level, always raise max satiety
constexpr FoodRow kFoodRows[kFoodKinds] = {
    {{0, 0, 200, 5, 0, 0, 0, 1}, -1},   {{0, 0, 100, 4, 0, 0, 0, 0}, -1}, {{0, 0, 50, 2, 0, 0, 0, 0}, -1},
    {{0, 0, 25, 0, 0, 0, 0, 0}, -1},    {{0, 0, 25, 0, 0, 0, 0, 0}, -1},  {{0, 0, 25, 0, 0, 0, 0, 0}, -1},
    {{50, 0, 30, 3, 0, 0, 0, 0}, -1},   {{0, 0, 200, 5, 0, 0, 0, 1}, Drunk}, {{0, 0, 15, 0, 0, 0, 0, 0}, Buddy},
    {{0, 0, 15, 0, 0, 0, 0, 0}, Dear},  {{0, 0, 0, 10, 0, 0, 0, 1}, -1},  {{0, 0, 200, 5, 1, 1, 0, 1}, -1},
    {{0, 20, 200, 5, 0, 0, 0, 1}, -1},  {{0, 50, 200, 200, 3, 3, 0, 1}, -1},
};

enum : std::int32_t { kKanako = 18, kSuwako = 58, kFoodYoshika = 67 };
constexpr std::int32_t kSweets = 162;
constexpr std::int32_t kFoodEdacity = 45;
constexpr std::int32_t kFoodCherryPicking = 166;
constexpr std::int32_t kAmuletSlot = 2;
constexpr std::int32_t kFoodWholeMeal = 999;

bool LikesSweets(const CActor& actor) { return actor.status.type == kKanako && actor.CountOrb(kSweets, kAmuletSlot) > 0; }

} // namespace

// Replaces the ability list rather than adding to it; a kind without a description ends up with an
// empty list and still loads.
bool CFoodImpl::LoadParams()
{
    const FoodDesc* desc = GetFoodDesc(GetKind());
    Abilities() = desc ? desc->abilities : std::vector<std::int16_t>{};
    return true;
}

// Capacity equals the number of described abilities and is set before the base update runs.
void CFoodImpl::UpdateAbilityCapacity()
{
    const FoodDesc* desc = GetFoodDesc(GetKind());
    SetCapacity(desc ? static_cast<std::int32_t>(desc->abilities.size()) : 0);
    IItemImpl::UpdateAbilityCapacity();
}

const char* CFoodImpl::GetDisplayName() const { return GetName(); }
const char* CFoodImpl::GetReading() const { return KindReading(*this); }
const char* CFoodImpl::GetDescription() const { return KindDescription(*this); }

// Only the first price entry counts; a kind without a description or prices costs 0.
std::int32_t CFoodImpl::GetBuyPrice() const
{
    const FoodDesc* desc = GetFoodDesc(GetKind());
    return desc && !desc->prices.empty() ? desc->prices[0].buy : 0;
}

std::int32_t CFoodImpl::GetSellPrice() const
{
    const FoodDesc* desc = GetFoodDesc(GetKind());
    return desc && !desc->prices.empty() ? desc->prices[0].sell : 0;
}

bool CFoodImpl::IsEatenWhenThrownAt(const CActor* target) const
{
    return target && (LikesSweets(*target) || (target->status.type == kFoodYoshika && GetKind() == kEchigoShort));
}

// The base check runs first and its refusal stands; this one can only turn a strike into a miss. A
// target that is not an actor becomes null, which is never an eater, so the base answer is kept.
bool CFoodImpl::CheckThrowHit(DamageResult& hit, DamageRequest& request)
{
    const bool strikes = IItemImpl::CheckThrowHit(hit, request);
    const CActor* target = request.target && request.target->GetGameObjType() == kGameObjActor
                               ? static_cast<const CActor*>(request.target)
                               : nullptr;
    return strikes && !IsEatenWhenThrownAt(target);
}

// Both outputs are reset first, so a kind outside the table yields the defaults instead of reading
// past the rows.
void CFoodImpl::GetEffectParams(ItemEffectParams& params, ItemEffectCondition& condition) const
{
    params = ItemEffectParams{};
    condition = ItemEffectCondition{};
    if (GetKind() < 0 || GetKind() >= kFoodKinds)
        return;
    params = kFoodRows[GetKind()].params;
    condition.kind = kFoodRows[GetKind()].condition;
}

void CFoodImpl::PrepareEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition)
{
    params = ItemEffectParams{};
    condition = ItemEffectCondition{};
    const bool player = target && target->status.category == kActorPlayer;
    if (player) {
        GetEffectParams(params, condition);
        // Without the always-raise flag, maximum satiety grows only on a full stomach. kBigWaffle
        // eaten at 80 of 100 loses its +4; eaten at 100 of 100 it keeps it.
        if (!params.flags && target->status.satiety < target->status.maxSatiety)
            params.maxSatiety = 0;
    }
    // Runs for non-players too, on empty parameters. The order matters: the sweets HP is assigned
    // afterwards and replaces any HP set by the adjustment, while Edacity adds to whatever satiety
    // is left.
    AdjustEffect(user, target, params, condition);
    if (target && LikesSweets(*target))
        params.hp = kFoodWholeMeal;
    if (player && WearsAbility(target, kFoodEdacity))
        params.satiety += 10;
}

CActor* CFoodImpl::FindCherryPicker(CActor* eater)
{
    if (!eater)
        return nullptr;
    CActor* picker = nullptr;
    CGameObjManager& manager = eater->Manager();
    for (IGameObj* object = manager.First(0); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        if (actor == eater || !actor->IsPartyMember() || actor->status.type != kSuwako)
            continue;
        const std::int32_t dx = actor->cell.x - eater->cell.x;
        const std::int32_t dy = actor->cell.y - eater->cell.y;
        const std::int32_t distance = dx * dx + dy * dy;
        // Squared distance 1 is a side neighbour and 2 a diagonal one; the same cell (0) and two
        // cells away (4) are left out. A later match replaces an earlier one.
        if (distance == 1 || distance == 2)
            picker = actor;
    }
    return picker && picker->CountOrb(kFoodCherryPicking, kAmuletSlot) > 0 ? picker : nullptr;
}

// The two counts are rated separately and added, so the result can pass 1: two listed and one
// fixed give 0.75 + 0.5 = 1.25.
double CFoodImpl::CherryPickRate(std::int32_t listed, std::int32_t fixed)
{
    double rate = 0;
    if (listed > 0)
        rate += 0.5 + 0.25 * (listed - 1);
    if (fixed > 0)
        rate += 0.5 + 0.25 * (fixed - 1);
    return rate;
}

// Falls back to low when the actor, its run or the generator is absent, so callers need no check
// of their own.
std::int32_t CFoodImpl::Roll(const CActor* actor, std::int32_t low, std::int32_t high)
{
    return actor && actor->run && actor->run->random ? actor->run->random->NextIntRange(low, high) : low;
}
