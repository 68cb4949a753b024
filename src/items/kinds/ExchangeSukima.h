#pragma once
// Its contents become money when the thrown container breaks.

#include "items/kinds/CSukimaImpl.h"

class ExchangeSukima : public CSukimaImpl {
public:
    void OnThrown(CCommandController* commands, CActor* thrower, CCell* landing, float delay) override;
};
