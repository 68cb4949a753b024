/*
 * Raise restores the target's HP and puts it to sleep; both presenting methods call it and differ
 * in how they show the result. Seiga::TryReviveJiangShi queues this attack by its list index with
 * the dying actor as target, which is how it runs despite a choice weight of 0.
 */
#include "characters/summoners/ReviveJiangShi.h"

#include "characters/CharacterKit.h"
#include "characters/summoners/Seiga.h"
#include "characters/moves/SummonSteps.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"

#include <algorithm>

namespace {

constexpr std::int32_t kReviveJiangShiFlashEffect = 70;
const char* const kReviveJiangShiRaisedLine = "%sは%sを復活させた！";

} // namespace

ReviveJiangShi::ReviveJiangShi(CDungeonMap* map_) : CSkillAttack(map_)
{
    rangeType = 0;
    reach = 1;
    choiceWeight = 0;
}

void ReviveJiangShi::Raise(CActor& raised)
{
    // The floor of zero keeps a negative maximum from being set as HP.
    raised.SetHp(std::max(0, raised.status.GetMaxHp()));
    raised.AddCondition(Sleep, -1);
}

void ReviveJiangShi::PresentAnimated()
{
    CActor* raised = CharacterKit::AsActor(target);
    if (!attacker || !commands || !raised)
        return;
    const float t = SummonSteps::kArrivalTime;
    AppendHitEffect(attacker, commands, kReviveJiangShiFlashEffect, 0);
    commands->AddCommand(new CCmdPlayAnim(attacker, Seiga::kCastRow, false, 0));
    commands->AddCommand(new CCmdIdleAnim(attacker, attacker->GetMotionDuration(Seiga::kCastRow)));
    // Takes effect while the commands are still being queued; the arrival steps and the log line
    // alone wait for t.
    Raise(*raised);
    SummonSteps::AddArrivalSteps(*commands, *raised, t);
    commands->AddCommand(new CCmdLogMessage(attacker->run ? attacker->run->messages : nullptr,
                                            CharacterKit::Line(kReviveJiangShiRaisedLine, attacker, raised), t));
}

void ReviveJiangShi::ApplyEffect()
{
    CActor* raised = CharacterKit::AsActor(target);
    if (!attacker || !raised)
        return;
    Raise(*raised);
    // There are no arrival steps on this path, so visibility is set by hand.
    raised->SetVisible(true);
    TimedSteps::LogNow(attacker, CharacterKit::Line(kReviveJiangShiRaisedLine, attacker, raised));
}
