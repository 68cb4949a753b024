#pragma once
// Suika's strike with her gourd: it reaches two cells along a line without her lunging, hits
// with a splash, and the swung gourd is drawn sweeping past her; the weapon's after-hit
// abilities come a third of a second later than a plain strike's.

#include "game/attacks/CStrikeAttack.h"

class GourdAttack : public CStrikeAttack {
public:
    static constexpr HitFx kSplashFx{76, 43, -1, 50, 15, 1.5f}; // hit_mizu
    static constexpr std::int32_t kGourdEffect = 61;             // Gourd_L3
    static constexpr float kWeaponOrbDelay = 1.0f / 3.0f;
    static constexpr float kGourdSweep = 0.27f;

    explicit GourdAttack(CDungeonMap* map = nullptr);

    /// The strike's Begin; the splash as the ordinary hit, and no lunge.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// The strike's, then Suika and her target turn toward each other.
    bool Execute() override;
    void AddWeaponOrbStep(float time) override;
    /// The weapon's Destruction at once, then the gourd swept past her facing's side.
    void AddDestructionStep(float time) override;
};
