#pragma once
// A weapon: a ranked item that also keeps extra abilities of its own counted as fixed ones.

#include "items/kinds/CRankedItemImpl.h"

class CWeaponImpl : public CRankedItemImpl {};
