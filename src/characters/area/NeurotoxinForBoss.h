#pragma once
// Medicine's nerve poison at rank Boss: the boss poison with the condition Neurotoxin.

#include "characters/area/MelancholyPoisonForBoss.h"

class NeurotoxinForBoss : public MelancholyPoisonForBoss {
public:
    static const Settings kSettings;

    explicit NeurotoxinForBoss(CDungeonMap* map = nullptr) : MelancholyPoisonForBoss(map, kSettings) {}
};
