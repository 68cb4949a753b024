#pragma once
// The poison trap: strength falls by 1 unless an Antibody or Healthy orb protects.

#include "items/CTrapImpl.h"

class CPoisonTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
