#pragma once
// Half's possession: the spirit slips into the actor beside it, which gains a level, and the
// spirit leaves the floor without dying (no death, no experience).

#include "game/attacks/CSkillAttack.h"

#include <cstdint>

class CActor;

class Possession : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 36;

    using CSkillAttack::CSkillAttack;

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The target is the only one; true.
    bool Execute() override { return TargetChosen(); }
    /// Nothing unless the target is an actor; else shown or applied at once.
    void Present() override;
    /// The line, the spirit's charge and lunge, the spirit fading into the target, the level
    /// and the spirit's leaving once it has vanished.
    void PresentAnimated() override;
    /// The line and the level at once; the spirit leaves at once.
    void ApplyEffect() override;

    /// Takes the spirit off the map and retires it with the floor's other retired objects.
    static void RemoveHalf(CActor& half);

private:
    /// The line "... possessed ..." and the target's level.
    std::string Line() const;
    void QueueLevel() const;
};
