#include "game/actors/CEnemyController.h"

#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"

namespace {

/// A confused actor beside its target lands a blow on rolls up to this; it heads for its
/// own goal on rolls above 70 (see StrayMove).
constexpr std::int32_t kEnemyControllerConfusedAttackRoll = 25;

} // namespace

std::int32_t CEnemyController::GetCategory() const { return kActorEnemy; }

std::int32_t CEnemyController::DecideAttack(IActorImpl& behaviour)
{
    PrepareDecision(behaviour);
    const ConditionController& c = Owner().conditions;
    if (c.IsActive(Confusion) || c.IsActive(Scapegoat))
        return TargetBeside(behaviour) && ClearLineToTarget(behaviour) && RollPercent() <= kEnemyControllerConfusedAttackRoll ? 1 : 0;
    if (c.IsActive(Berserk) || c.IsActive(Silence))
        return TargetBeside(behaviour) && ClearLineToTarget(behaviour) ? 1 : 0;
    behaviour.ValidateAttack();
    return behaviour.CanAttackNow();
}

void CEnemyController::Move(IActorImpl& behaviour)
{
    const ConditionController& c = Owner().conditions;
    StrayMove(behaviour, c.IsActive(Berserk) || c.IsActive(Silence));
}

void CEnemyController::Attack(IActorImpl& behaviour) { behaviour.Attack(); }

void CEnemyController::SetLevel(std::int32_t level) { Owner().ApplyLevel(level); }

void CEnemyController::SetRank(std::int32_t rank) { Owner().ChangeRank(rank); }
