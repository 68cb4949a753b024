#pragma once
// Does nothing when declared; carried, it blunts the first of the deep route's miasma bursts.

#include "items/cards/CInertCardImpl.h"

class StarsRitual final : public CInertCardImpl {};
