#include "game/actors/CNpcController.h"

#include "app/eActorType.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"

namespace {

constexpr std::int32_t kConfusedAttackRoll = 25;
constexpr std::int32_t kConfusedPurposeRoll = 70;

} // namespace

std::int32_t CNpcController::GetCategory() const { return kActorNonPlayer; }

bool CNpcController::IsGuard() const
{
    const auto type = static_cast<eActorType>(Owner().status.type);
    return type == eActorType::Guard || type == eActorType::Rinnosuke;
}

std::int32_t CNpcController::DecideAttack(IActorImpl& behaviour)
{
    PrepareDecision(behaviour);
    const ConditionController& c = Owner().conditions;
    if (c.IsActive(Confusion) || c.IsActive(Scapegoat))
        return TargetBeside(behaviour) && RollPercent() <= kConfusedAttackRoll ? 1 : 0;
    if (c.IsActive(Berserk))
        return TargetBeside(behaviour) ? 1 : 0;
    if (!IsGuard())
        return 1; // and then does nothing
    behaviour.ValidateAttack();
    return behaviour.CanAttackNow();
}

void CNpcController::Move(IActorImpl& behaviour)
{
    const ConditionController& c = Owner().conditions;
    CCell* step = nullptr;
    if (c.IsActive(Blind))
        step = behaviour.move.RandomStep();
    else if (c.IsActive(Confusion) || c.IsActive(Scapegoat))
        step = RollPercent() > kConfusedPurposeRoll ? behaviour.move.StepToward(behaviour.PathGoal())
                                                    : behaviour.move.RandomStep();
    else if (c.IsActive(Berserk))
        step = behaviour.move.StepToward(behaviour.PathGoal());
    else if (IsGuard())
        return behaviour.Move();
    else
        return; // stays where it stands
    if (step)
        PostStep(behaviour, step);
    else
        behaviour.Move();
}

void CNpcController::Attack(IActorImpl& behaviour)
{
    if (IsGuard())
        behaviour.Attack();
}

std::int32_t CNpcController::GainExperience(std::int32_t amount)
{
    return Owner().IsPartyMember() ? GainPartyExperience(amount) : 0;
}
