#pragma once
// The hallucination trap: the victim trips (Trip).

#include "items/CTrapImpl.h"

class CConfusionTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
