#pragma once
// The boss Suwako's rain: frog shots fall on up to twenty random cells within three steps of
// her, and whoever stands on a struck cell, she herself included, takes a hit of the attack
// formula when the shot lands. A hit the player cannot see is applied and logged at once.

#include "game/attacks/CAttackMethod.h"
#include "items/cards/RainStrike.h"

class CCell;

class BeNotDefeatedByTheRain : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 126; // "土着神「ケロちゃん風雨に負けず」"
    static constexpr std::int32_t kReach = 3;

    explicit BeNotDefeatedByTheRain(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Keeps the three and forgets the last rain.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Picks the cells and decides the hit on every actor standing on one; true.
    bool Execute() override;
    /// The rain in full; each hit when its shot lands, or at once when its cell is unseen.
    void Present() override;
    /// The target within Manhattan distance 3 of her, when she has cells around her.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;

    std::vector<CCell*> cells;
    std::vector<RainStrike> picked;
    std::vector<DamageResult> results;
    /// For each result, the index of its target's picked cell.
    std::vector<std::size_t> cellOfResult;

private:
    void PresentResult(const DamageResult& result, float landing, float end);
};
