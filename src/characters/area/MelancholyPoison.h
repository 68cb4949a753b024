#pragma once
// Medicine's poison of gloom: Melancholic on one adjacent actor.

#include "characters/area/PoisonSpray.h"

class MelancholyPoison : public PoisonSpray {
public:
    static const Settings kSettings;

    explicit MelancholyPoison(CDungeonMap* map = nullptr) : PoisonSpray(map, kSettings) {}
};
