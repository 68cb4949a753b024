/*
 * Binds VirusAttack to one shared settings object and adds no behaviour itself.
 */
#pragma once
// Yamame's weakening virus: Debility.

#include "game/attacks/VirusAttack.h"

class Debilitation : public VirusAttack {
public:
    static const Settings kSettings;

    explicit Debilitation(CDungeonMap* map = nullptr) : VirusAttack(map, kSettings) {}
};
