/*
 * Puts the MemoryDisorder condition on the target through the ordinary hit path and wipes the seen
 * cells only if the condition took hold. Present first checks the two protections, then lets
 * ReceiveHit settle the result, which may name another receiver. The result is applied before
 * ForgetMap runs, since ForgetMap reads the condition from the target. Unseen, this happens at
 * once; seen, it is queued in the same order.
 */
#include "characters/changers/RiddleMemoryDisorder.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/changers/Kaguya.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"

#include <string>
#include <vector>

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr std::int32_t kRiddleMemoryDisorderShieldSlot = 1;
const char* const kRiddleMemoryDisorderConfusedLine = "フロア構造が把握できなくなった！";
// The line names the heroine whoever the target is, as it always has.
const char* const kKeptLine = "早苗はマップを忘れることはなかった。";

/// The lines a condition hit logs: the turned-back curse, the condition on its receiver, and
/// the damage a converted hit did.
std::vector<std::string> HitLines(const CActor& kaguya, const DamageResult& result)
{
    // The lines follow the order of events: the curse turning back, then the condition, then
    // damage. One result may give several lines or none.
    std::vector<std::string> lines;
    if (result.flags & DamageResult::kRedirected)
        lines.emplace_back("呪詛返しが発動した！");
    // The kind is used as an index, so negative and too large values are ruled out first; a kind
    // without a message adds no line.
    if (result.hit && result.conditionKind >= 0 &&
        result.conditionKind < static_cast<std::int32_t>(ConditionInflictMessages.size()))
        if (const char* inflicted = ConditionInflictMessages[static_cast<std::size_t>(result.conditionKind)])
            lines.push_back(CharacterKit::Line(inflicted, result.target));
    if (result.lost > 0)
        lines.push_back(CharacterKit::Line("%sは%sに%dのダメージをあたえた。", &kaguya, result.target, result.lost));
    return lines;
}

} // namespace

RiddleMemoryDisorder::RiddleMemoryDisorder(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 2;
    rangeType = 0;
}

bool RiddleMemoryDisorder::CanUseOn(CActor*, IGameObj* target_) const
{
    const CActor* actor = CharacterKit::AsActor(target_);
    return actor && actor->status.category == kActorPlayer;
}

// Tests the condition instead of trusting that the hit worked, so a target that did not get it
// keeps the map.
void RiddleMemoryDisorder::ForgetMap(CDungeonMap& map, IGameObj* target_)
{
    const CActor* actor = CharacterKit::AsActor(target_);
    if (actor && actor->conditions.IsActive(MemoryDisorder))
        map.SetAllCellsSeen(0);
}

void RiddleMemoryDisorder::Present()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !map || !victim)
        return;
    const float t = Kaguya::OpenRiddle(*this, visibleToPlayer);
    Log(*this, visibleToPlayer, CharacterKit::Line(Kaguya::kSelectionLine, attacker), t);
    Log(*this, visibleToPlayer, kRiddleMemoryDisorderConfusedLine, t);
    const bool recorded = victim->CountOrb(kRecordingOrb, kRiddleMemoryDisorderShieldSlot) > 0;
    // Either protection ends the riddle before a request is made, so neither condition nor damage
    // can follow.
    if (recorded || (FloorFlags(map) & kMapRevealed)) {
        Log(*this, visibleToPlayer, kKeptLine, t);
        return;
    }
    DamageRequest request = CharacterKit::ConditionRequest(attacker, victim, MemoryDisorder, -1);
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(kTypeId);
    victim->ReceiveHit(result, request);
    // ReceiveHit may have redirected the hit, so the result goes to whoever it names, and to the
    // victim when it names no actor.
    CActor* receiver = CharacterKit::AsActor(result.target);
    if (!receiver)
        receiver = victim;
    CDungeonMap* floor = map;
    if (!visibleToPlayer) {
        receiver->ApplyHitResult(result);
        for (const std::string& line : HitLines(*attacker, result))
            TimedSteps::LogNow(attacker, line);
        CharacterKit::QueueDeathIfDown(*receiver, attacker, kTypeId);
        // Asks about the victim, not the receiver: when the curse was turned back on someone else,
        // the victim lacks the condition and the map stays.
        ForgetMap(*floor, victim);
        return;
    }
    AddInterruptStep(receiver, t);
    // The result is captured by value because the local one is gone when the step runs. The actor
    // is tested again, as the step may be handed none.
    At(*this, t, receiver, attacker, [result, t](IGameObj* object, IGameObj* kaguya) {
        if (CActor* hit = CharacterKit::AsActor(object)) {
            hit->ApplyHitResult(result);
            CharacterKit::QueueDeathIfDown(*hit, CharacterKit::AsActor(kaguya), kTypeId, t);
        }
    });
    for (const std::string& line : HitLines(*attacker, result))
        AddLogMessage(line, t, 0);
    // Queued after the step that applies the result, at the same time; ahead of it, ForgetMap
    // would not find the condition yet.
    At(*this, t, victim, nullptr, [floor](IGameObj* object, IGameObj*) { ForgetMap(*floor, object); });
}
