#pragma once
// The wonder trap: the startled actor drops three to six of its loose items around itself; a
// dropped container may burst and detonating powder may go off.

#include "items/CTrapImpl.h"

class CWonderTrap : public CTrapImpl {
public:
    static constexpr std::int32_t kBurstPercent = 10, kBlastPercent = 20;

    bool Trigger(CCommandController* commands, CActor* actor) override;

private:
    /// What becomes of the dropped items on the floor from the time: bursts and blasts.
    void Scatter(CCommandController& commands, CActor& actor, const std::vector<IItemImpl*>& dropped, float at);
};
