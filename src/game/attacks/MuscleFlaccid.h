/*
 * Binds VirusAttack to a static record, as the base keeps only a reference to it.
 */
#pragma once
// Yamame's slackening virus: Flaccid.

#include "game/attacks/VirusAttack.h"

class MuscleFlaccid : public VirusAttack {
public:
    static const Settings kSettings;

    explicit MuscleFlaccid(CDungeonMap* map = nullptr) : VirusAttack(map, kSettings) {}
};
