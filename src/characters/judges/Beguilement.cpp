/*
 * Decides a short Trip on one target and later carries out what came of it. Execute has the victim
 * settle the hit into result_ and sets prepared_; PresentAnimated applies that result to whoever
 * ended up receiving it and tells of the unusual outcomes. The order matters, as without a
 * prepared result the second step does nothing.
 */
#include "characters/judges/Beguilement.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/IMessageWindow.h"
#include "game/turns/HitSteps.h"

namespace {

constexpr RankTable<std::int8_t> kBeguilementReach{0, 1, 3, 5, 10, 1, 1};
const char* const kCurseReturned = "呪詛返しが発動した！";
const char* const kDamageTaken = "%sは%dのダメージをうけた";

using CharacterKit::AsActor;

} // namespace

Beguilement::Beguilement(CDungeonMap* map, std::int32_t rank) : CSkillAttack(map)
{
    choiceWeight = 0;
    rangeType = 2;
    reach = kBeguilementReach.At(rank);
}

bool Beguilement::Execute()
{
    // Cleared first, so that a cast without an actor as target cannot replay the last result.
    prepared_ = false;
    result_ = DamageResult{};
    CActor* victim = AsActor(target);
    if (!attacker || !victim)
        return false;
    CollectTargets();
    const DamageRequest request = CharacterKit::ConditionRequest(attacker, victim, Trip, kTripTurns);
    result_.hit = 1;
    result_.attackTypeId = kTypeId;
    prepared_ = true;
    victim->ReceiveHit(result_, request);
    return true;
}

void Beguilement::Tell(const std::string& text)
{
    if (visible && commands)
        AddLogMessage(text, 0, 0);
    else if (attacker && attacker->run && attacker->run->messages)
        attacker->run->messages->AddMessage(text, 0);
}

void Beguilement::PresentAnimated()
{
    if (!prepared_)
        return;
    // Spent before use: ApplyEffect leads here too, and a second call must not apply the hit
    // again.
    prepared_ = false;
    // The receiver is taken from the result and can differ from target, as when the curse is
    // turned back; the dash below is still stopped for target.
    CActor* receiver = AsActor(result_.target);
    if (receiver)
        receiver->ApplyHitResult(result_);
    if (result_.flags & DamageResult::kConverted) {
        if (receiver) {
            Tell(TimedSteps::Format(kDamageTaken, receiver->GetName(), result_.lost));
            if (receiver->status.hp == 0) {
                receiver->PlayWalkMotion(receiver->GetFacing());
                QueueDeath(CharacterKit::SpecialDeath(receiver, attacker, kTypeId, result_.visible));
            }
        }
    } else if (result_.flags & DamageResult::kRedirected) {
        Tell(kCurseReturned);
        const std::int32_t kind = result_.conditionKind;
        // The kind must lie within the table and have a message there before it can serve as a
        // format.
        if (receiver && kind >= 0 && kind < static_cast<std::int32_t>(ConditionInflictMessages.size()) &&
            ConditionInflictMessages[static_cast<std::size_t>(kind)])
            Tell(TimedSteps::Format(ConditionInflictMessages[static_cast<std::size_t>(kind)], receiver->GetName()));
    }
    if (visible)
        InterruptLeader(target);
}
