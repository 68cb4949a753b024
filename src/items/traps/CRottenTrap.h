#pragma once
// The rotten trap: every carried food spoils one step (a waffle-like food becomes a mock
// waffle, a mock waffle a burnt one).

#include "items/CTrapImpl.h"

class CRottenTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
