/*
 * Gives Komachi her two attacks and keeps her Slow condition in step with whether an able enemy
 * Eiki is near. Move and Attack run the shared behaviour first and refresh the condition
 * afterwards.
 */
#include "characters/judges/Komachi.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/judges/Drawing.h"
#include "characters/moves/SlashAttack.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int8_t kDrawingWeight = 15;

bool IsAbleEiki(const IGameObj* object)
{
    // The collected list holds plain object pointers, so the type must be checked before the cast
    // to CActor.
    if (!object || object->GetGameObjType() != kGameObjActor)
        return false;
    const auto& actor = static_cast<const CActor&>(*object);
    return actor.status.type == static_cast<std::uint8_t>(eActorType::Eiki) && CharacterKit::IsAbleEnemy(actor);
}

} // namespace

void Komachi::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceGod));
    CharacterKit::SetPermanentCondition(owner, Slow);
    attacks.clear();
    attacks.push_back(std::make_unique<SlashAttack>(Map()));
    auto drawing = std::make_unique<Drawing>(Map());
    drawing->rangeType = 4;
    drawing->choiceWeight = kDrawingWeight;
    drawing->hitKind = 1;
    attacks.push_back(std::move(drawing));
}

void Komachi::Move()
{
    IActorImpl::Move();
    UpdateSlowness();
}

bool Komachi::Attack()
{
    // The answer is kept so that the refresh also runs when no attack was queued.
    const bool queued = IActorImpl::Attack();
    UpdateSlowness();
    return queued;
}

void Komachi::UpdateSlowness()
{
    CActor& owner = Owner();
    std::vector<IGameObj*> seen;
    // Without a map the list stays empty, which counts as no Eiki and sets Slow.
    if (Map())
        Map()->CollectNearbyActors(seen, &owner);
    if (std::any_of(seen.begin(), seen.end(), IsAbleEiki))
        owner.conditions.RemoveCondition(Slow);
    else
        owner.conditions.SetCondition(Slow, kSlowTurns);
}
