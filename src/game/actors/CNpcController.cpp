/*
 * Takes the turns of characters outside the party and the enemies, with conditions asked first and
 * the actor's own behaviour second. DecideAttack prepares the choice before it tests a condition.
 * When no condition rules, only the types IsGuard accepts pass the decision, the move and the
 * attack on to their behaviour.
 */
#include "game/actors/CNpcController.h"

#include "app/eActorType.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"

namespace {

constexpr std::int32_t kNpcControllerConfusedAttackRoll = 25;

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
        return TargetBeside(behaviour) && RollPercent() <= kNpcControllerConfusedAttackRoll ? 1 : 0;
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
    // Blind counts here but not in DecideAttack, so a blinded guard still decides by its behaviour
    // and only its steps go astray.
    const bool stray = c.IsActive(Blind) || c.IsActive(Confusion) || c.IsActive(Scapegoat) || c.IsActive(Berserk);
    if (stray)
        StrayMove(behaviour, c.IsActive(Berserk));
    else if (IsGuard())
        behaviour.Move();
    // any other stays where it stands
}

void CNpcController::Attack(IActorImpl& behaviour)
{
    if (IsGuard())
        behaviour.Attack();
}
