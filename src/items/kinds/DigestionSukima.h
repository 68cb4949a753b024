#pragma once
// Its contents become the orbs of their abilities when the thrown container breaks.

#include "items/kinds/CSukimaImpl.h"

class DigestionSukima : public CSukimaImpl {
public:
    void OnThrown(CCommandController* commands, CActor* thrower, CCell* landing, float delay) override;
};
