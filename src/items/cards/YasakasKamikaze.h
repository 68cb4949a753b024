#pragma once
// Does nothing when declared; carried, it blunts the third of the deep route's miasma bursts.

#include "items/cards/CInertCardImpl.h"

class YasakasKamikaze final : public CInertCardImpl {};
