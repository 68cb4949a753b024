#pragma once
// CounterGrudge and CounterCurse: a charm only one actor of the run holds at a time. Its holder
// is the process-wide target hits read (grudges return to it, curses aimed at the leader are
// reflected onto it); inflicting it on another actor takes it from the previous holder.

#include "game/actors/Condition.h"

/// The actor that holds CounterCurse, or null.
extern CActor* CurseReflectionTarget;
/// The actor that holds CounterGrudge, or null.
extern CActor* GrudgeReturnTarget;

template <std::int32_t Kind> class CounterCondition final : public Condition {
public:
    ~CounterCondition() override { Release(); }
    std::int32_t GetType() const override { return Kind; }
    /// Takes the charm from its previous holder; a fresh start is floor-counted (1 by default).
    bool Start(std::int32_t turns) override;
    void End() override;

private:
    static CActor*& Holder() { return Kind == CounterCurse ? CurseReflectionTarget : GrudgeReturnTarget; }
    void Release();
};

using CounterGrudgeCondition = CounterCondition<CounterGrudge>;
using CounterCurseCondition = CounterCondition<CounterCurse>;
