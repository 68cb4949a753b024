#pragma once
// Does nothing when declared; carried, it blunts the second of the deep route's miasma bursts.

#include "items/cards/CInertCardImpl.h"

class Kamikaze final : public CInertCardImpl {};
