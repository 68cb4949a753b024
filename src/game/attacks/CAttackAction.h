#pragma once
// The action of every melee, skill and counter attack: it drives one attack method through
// Begin, Execute and Present. An attack the player cannot see is resolved in Prepare and
// dropped; a seen one plays the method's command list.

#include "game/actions/ActAction.h"

#include <cstdint>

class CActor;
class CAttackMethod;

class CAttackAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 5;

    /// The method belongs to the attacker's behaviour, not to the action.
    CAttackAction(CActor* attacker, IGameObj* target, CAttackMethod* method);

    std::int32_t GetType() const override { return kTypeId; }
    /// Begins, executes and presents the method; false when the method refuses or the player
    /// cannot see the attack (then it has been applied already).
    bool Prepare() override;

    /// Marks the attack as a reaction to an earlier hit (handed to the method).
    void SetReaction(bool reaction) { flag_ = reaction ? 1 : 0; }

private:
    CActor* attacker_;
    IGameObj* target_;
    CAttackMethod* method_;
    std::uint8_t flag_ = 0;
};
