#pragma once
// A shield: a ranked item without extra abilities.

#include "items/kinds/CRankedItemImpl.h"

class CShieldImpl : public CRankedItemImpl {};
