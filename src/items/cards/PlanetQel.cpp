/*
 * Raises gravity for the actors on the floor, trying Slow and then Gravity on each, with some hits
 * converted to damage. ApplyGravity works in two passes: the first decides every hit and counts
 * the outcomes, the second queues steps and lines from the stored results. The counts must be
 * complete before any line is queued, since a group of two or more gets one shared line and its
 * single lines turn quiet. Nothing happens on a stronghold floor.
 */
#include "items/cards/PlanetQel.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

struct Weight {
    float x, y, scale, offset;
};
// The offset is a delay after the card's start: the last entry shows at once and the others
// follow, all before the hit at 2.8 seconds.
constexpr Weight kWeights[] = {{0, -75, 15, 0.7f},      {307, 139, 3, 0.7f},    {390, -240, 4, 0.5667f},
                               {-398, -301, 3, 0.4667f}, {-361, 155, 4, 0.5667f}, {0, -85, 5, 0}};
constexpr float kPlanetQelHitTime = 2.8f;
constexpr float kPlanetQelAfterHitDelay = 0.3f;

bool Converted(const DamageResult& result) { return (result.flags & DamageResult::kConverted) != 0; }

// A result may name another actor than the one aimed at. Steps and lines have to follow the named
// one; the aimed actor serves only when the result holds none.
CActor* TargetOf(const DamageResult& result, CActor& fallback)
{
    auto* actor = dynamic_cast<CActor*>(result.target);
    return actor ? actor : &fallback;
}

// An actor standing on water that can walk on floor drops into it once it stops floating.
bool FallsIntoWater(const CActor& actor)
{
    const CDungeonMap* map = actor.Manager().GetMap();
    const CCell* cell = map ? map->GetCell(actor.cell.x, actor.cell.y) : nullptr;
    return cell && cell->Type == eCellType::Water && actor.passability[TerrainFloor] != 0;
}

} // namespace

void PlanetQel::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    if (FloorTypeOf(*user) == kStrongholdFloor) {
        Nothing(*commands, *user, d);
        return;
    }
    Sound(*commands, *user, 148, d);
    for (const Weight& weight : kWeights)
        PlayEffect(*commands, MakeUserEffect(*user, 63, {weight.x, weight.y}, weight.scale, true), d + weight.offset);
    ApplyGravity(*commands, d + kPlanetQelHitTime, *user);
}

void PlanetQel::ApplyGravity(CCommandController& commands, float t, CActor& user)
{
    // First pass: every hit is decided now.
    struct Listed {
        DamageResult result;
        CActor* target;
    };
    std::vector<Listed> listed;
    std::int32_t damageSum = 0, damageCount = 0, slowed = 0, weighed = 0;
    // Tries one condition on one actor and files the result. The return value tells only whether
    // the hit was converted to damage: a miss and an inflicted condition both give false.
    const auto hit = [&](CActor& actor, std::int32_t kind, std::int32_t& counter) {
        DamageResult result = HitSteps::ReceiveItemCondition(this, &user, actor, kind);
        if (!result.hit)
            return false;
        CActor* target = TargetOf(result, actor);
        result.target = target;
        // A converted hit counts towards the damage average and not towards the condition's
        // counter, so the group line for Slow or Gravity covers real conditions only.
        if (Converted(result)) {
            damageSum += result.lost;
            ++damageCount;
        } else {
            ++counter;
        }
        listed.push_back({result, target});
        return Converted(result);
    };
    // The walk tests neither side nor party, so the user and its partner are hit like anyone else.
    for (IGameObj* object = user.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto& actor = *static_cast<CActor*>(object);
        // A partner that fell lies off the map at 0 HP until it is revived: gravity passes it by.
        if (actor.HasFlags(kGameObjOffMap) || actor.status.hp == 0)
            continue;
        // Gravity is tried unless Slow was converted, so an actor takes damage from at most one
        // conversion on Slow and skips the second attempt. One that is slowed and weighed down
        // appears twice in the list.
        if (!hit(actor, Slow, slowed))
            hit(actor, Gravity, weighed);
    }

    std::uint8_t damageStyle = 0, slowStyle = 0, weightStyle = 0;
    // Two hits of 10 and 15 give 25 / 2 = 12, as the division drops the fraction. A single hit
    // gets no average and keeps its own line at normal style; requiring more than one also rules
    // out a division by zero.
    if (damageCount > 1) {
        Log(commands, user, Format("平均%dのダメージをあたえた。", damageSum / damageCount), t);
        damageStyle = HitSteps::kQuietStyle;
    }
    if (slowed > 1) {
        Log(commands, user, ConditionGroupMessages[Slow], t);
        slowStyle = HitSteps::kQuietStyle;
    }
    if (weighed > 1) {
        Log(commands, user, ConditionGroupMessages[Gravity], t);
        weightStyle = HitSteps::kQuietStyle;
    }

    for (const Listed& entry : listed) {
        const DamageResult& result = entry.result;
        CActor& target = *entry.target;
        // The result is applied before the reaction steps at the same time, so that the reactions
        // find the target already changed.
        HitSteps::AddApplyStep(commands, target, result, t);
        HitSteps::AddDamageReactionSteps(commands, target, t);
        if (Converted(result)) {
            const std::string line =
                &target == &user ? Format("%sは、%dのダメージをうけた！", target.GetName(), result.lost)
                                 : Format("%sは%sに%dのダメージをあたえた。", user.GetName(), target.GetName(), result.lost);
            Log(commands, user, line, t, damageStyle);
        } else {
            if (result.flags & DamageResult::kRedirected)
                Log(commands, user, "呪詛返しが発動した！", t);
            if (result.conditionKind == Slow)
                Log(commands, user, Format(ConditionInflictMessages[Slow], target.GetName()), t, slowStyle);
            if (result.conditionKind == Gravity) {
                Log(commands, user, Format(ConditionInflictMessages[Gravity], target.GetName()), t, weightStyle);
                // Weighed down, a floating target loses Float at the moment the condition lands.
                if (target.FindFloatCondition())
                    UserStep(commands, target, t, [](CActor& actor) { actor.RemoveCondition(Float); });
                // The warp is pushed as an action beside the running one, so it needs the user's
                // run and its queue; without them the target stays where it is.
                if (FallsIntoWater(target) && user.run && user.run->actionQueue)
                    user.run->actionQueue->PushConcurrentAction(new CWarpAction(&target));
            }
        }
        QueueAfterHit(commands, result, t + kPlanetQelAfterHitDelay);
    }
    Log(commands, user, "周囲の重力が、10倍になった！", t);
}
