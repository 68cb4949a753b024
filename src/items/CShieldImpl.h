#pragma once
// A shield: a ranked item without extra abilities.

#include "items/CRankedItemImpl.h"

class CShieldImpl : public CRankedItemImpl {};
