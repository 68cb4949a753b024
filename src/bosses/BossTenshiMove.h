#pragma once
// The base of the boss Tenshi's damaging moves: the results they decided, and the run's
// sound, camera and generator their presentations use. Her quake and her beam shake the
// whole floor: they are played whether or not the player sees them.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <vector>

class ICameraControl;
class SoundManager;
namespace Kavra::Random {
class IKavraRandomGenerator;
}

class BossTenshiMove : public CSkillAttack {
public:
    using CSkillAttack::CSkillAttack;

    const std::vector<DamageResult>& Results() const { return results_; }

protected:
    SoundManager* Sound() const;
    ICameraControl* Camera() const;
    Kavra::Random::IKavraRandomGenerator* Random() const;

    std::vector<DamageResult> results_;
};

class BossTenshiPlayedMove : public BossTenshiMove {
public:
    using BossTenshiMove::BossTenshiMove;

    /// Always: the whole floor feels it.
    bool IsVisibleToPlayer() const override { return true; }
    void Present() override { PresentAnimated(); }
    void ApplyEffect() override { PresentAnimated(); }
};
