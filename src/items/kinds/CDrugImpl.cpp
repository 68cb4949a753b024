/*
 * Holds what a drug is before anyone drinks it: its table data, prices and names, and the record
 * of changes a drinking asks for. PrepareEffect builds that record in a fixed order from the
 * kind's row, the target's satiety rules and the AdjustEffect hook, which kinds override.
 * CollectWideRangeTargets finds the allies who share in a healing. Nothing here changes an actor.
 */
#include "items/kinds/CDrugImpl.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/objects/CGameObjManager.h"
#include "items/kinds/CDrugImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemKindTexts.h"

#include <algorithm>
#include <array>

namespace {

struct DrugRow {
    std::int32_t condition; ///< eConditionType, -1 none
    std::int32_t effect;    ///< eEffectType, -1 none
};

// Indexed by kind, so rows must keep the order of eDrugType: row 19 is kSake, with Drunk and
// effect 149. A new kind without a row would be filled with zeros, which means condition 0 and not
// the -1 for none.
constexpr DrugRow kDrugRows[kDrugKinds] = {
    {-1, 155},          {-1, 65},           {-1, 36},        {-1, 57},           {-1, 26},     {-1, 131},
    {-1, 69},           {Strong, 99},       {Invincible, 136}, {Clairvoyance, 123}, {Quick, 102}, {Berserk, 111},
    {Slow, 39},         {-1, 64},           {Confusion, 109}, {Sleep, 181},       {Slow, 40},   {-1, -1},
    {-1, 36},           {Drunk, 149},       {Good, 1},       {Bad, 1},           {Float, -1},  {-1, 65},
};

constexpr std::int32_t kPlayerSatiety = 5;
constexpr std::int32_t kWideRange = 95;
constexpr std::int32_t kDrugEdacity = 45;

// Whether two actors stand on the same side: the party, or everyone else.
bool SameSide(const CActor& a, const CActor& b) { return a.IsPartyMember() == b.IsPartyMember(); }

} // namespace

bool WearsAbility(const CActor* actor, std::int32_t ability) { return actor && actor->CountOrb(ability) > 0; }

bool CDrugImpl::LoadParams()
{
    const DrugDesc* desc = GetDrugDesc(GetKind());
    Abilities() = desc ? desc->abilities : std::vector<std::int16_t>{};
    return true;
}

void CDrugImpl::UpdateAbilityCapacity()
{
    const DrugDesc* desc = GetDrugDesc(GetKind());
    SetCapacity(desc ? static_cast<std::int32_t>(desc->abilities.size()) : 0);
    IItemImpl::UpdateAbilityCapacity();
}

const char* CDrugImpl::GetDisplayName() const { return KindAliasOrName(*this); }
const char* CDrugImpl::GetName() const { return KindName(*this); }
const char* CDrugImpl::GetReading() const { return KindReading(*this); }
const char* CDrugImpl::GetDescription() const { return KindDescription(*this); }

std::int32_t CDrugImpl::GetBuyPrice() const
{
    const DrugDesc* desc = GetDrugDesc(GetKind());
    // A kind without an entry, or with an empty price list, costs 0.
    return desc && !desc->prices.empty() ? desc->prices[0].buy : 0;
}

std::int32_t CDrugImpl::GetSellPrice() const
{
    const DrugDesc* desc = GetDrugDesc(GetKind());
    return desc && !desc->prices.empty() ? desc->prices[0].sell : 0;
}

std::int32_t CDrugImpl::GetKindEffect() const
{
    // The bounds test comes first because a kind outside the enum would read past the table.
    return GetKind() >= 0 && GetKind() < kDrugKinds ? kDrugRows[GetKind()].effect : -1;
}

void CDrugImpl::GetEffectParams(ItemEffectParams& params, ItemEffectCondition& condition) const
{
    // Both records are reset, so values the caller put in them are lost. The satiety is set
    // regardless of who drinks; PrepareEffect takes it away again from others than the player.
    params = ItemEffectParams{};
    params.satiety = kPlayerSatiety;
    condition = ItemEffectCondition{};
    if (GetKind() >= 0 && GetKind() < kDrugKinds)
        condition.kind = kDrugRows[GetKind()].condition;
}

void CDrugImpl::AdjustEffect(CActor*, CActor*, ItemEffectParams&, ItemEffectCondition&) {}

void CDrugImpl::PrepareEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition)
{
    GetEffectParams(params, condition);
    if (!target || target->status.category != kActorPlayer) {
        params.satiety = 0;
        params.maxSatiety = 0;
    } else if (WearsAbility(target, kDrugEdacity)) {
        // With the 5 from the row this makes 15.
        params.satiety += 10;
    }
    // Runs last, so a kind sees the satiety already settled for this target and can still override
    // it, even for actors who were just given 0.
    AdjustEffect(user, target, params, condition);
}

void CDrugImpl::CollectWideRangeTargets(CActor* actor, std::vector<CActor*>& out) const
{
    out.clear();
    // The ability does not count without an amulet worn. A count of 0 leaves the map null as well,
    // so the one test below covers both cases.
    const std::int32_t count = actor && actor->GetAmulet() ? actor->CountOrb(kWideRange, 2) : 0;
    CDungeonMap* map = count > 0 ? actor->Manager().GetMap() : nullptr;
    if (!map)
        return;
    std::vector<IGameObj*> found;
    if (count == 1) {
        // Cleared at the start, so directions without an occupant stay null and are skipped.
        std::array<IGameObj*, kDirectionCount> neighbours{};
        map->GetNeighbourOccupants(map->GetCell(actor->cell.x, actor->cell.y), neighbours, 0);
        for (IGameObj* object : neighbours)
            if (object)
                found.push_back(object);
    } else {
        map->CollectNearbyActors(found, actor);
    }
    for (IGameObj* object : found) {
        // The cast is unchecked, so both ways of gathering must deliver nothing but actors.
        auto* other = static_cast<CActor*>(object);
        // Sides are compared with the actor's own: a party member reaches the party, and anyone
        // else reaches those outside it.
        if (other != actor && SameSide(*actor, *other))
            out.push_back(other);
    }
}
