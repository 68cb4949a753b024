#pragma once
// Medicine's nerve poison: the condition Neurotoxin on one adjacent actor. The class shares
// its name with the condition's enumerator, so code outside it names it `class Neurotoxin`.

#include "characters/area/PoisonSpray.h"

class Neurotoxin : public PoisonSpray {
public:
    static const Settings kSettings;

    explicit Neurotoxin(CDungeonMap* map = nullptr) : PoisonSpray(map, kSettings) {}
};
