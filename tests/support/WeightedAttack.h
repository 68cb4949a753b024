#pragma once
// A special attack whose choice weight, availability and range a test sets; it remembers whom
// it was last asked about.

#include "game/attacks/CAttackMethod.h"

class WeightedAttack : public CAttackMethod {
public:
    WeightedAttack(std::int8_t weight, bool choosable = true) : choosable(choosable) { choiceWeight = weight; }
    std::int32_t GetTypeId() const override { return 1; }
    bool Execute() override { return true; }
    void Present() override {}
    bool CanChoose(IGameObj* object) const override
    {
        askedAbout = object;
        return choosable;
    }
    bool CanUseOn(CActor*, IGameObj*) const override { return usable; }

    bool choosable;
    bool usable = true;
    mutable IGameObj* askedAbout = nullptr;
};
