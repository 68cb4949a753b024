#pragma once
// Flandre's forbidden sword: she turns to her target, hits it and sweeps fire over a fan of
// cells in front of her (9 cells facing straight, 10 facing diagonally). A burning cell is
// rekindled instead of lit twice; cells with a trap or stair are passed over.

#include "game/attacks/CAttackMethod.h"
#include "game/objects/GridPoint.h"

#include <array>
#include <vector>

class CCell;

class Laevatain : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 30; // "禁忌「レーヴァテイン」"
    /// The sweep effect turns by the facing in steps of 2π/9.
    static constexpr float kRotationStep = 0.6981317f;

    explicit Laevatain(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    void Present() override;
    /// The attacker's or the target's cell is shown.
    bool IsVisibleToPlayer() const override;

    /// The cells the sweep covers from `from` facing that way, in order (offsets of the
    /// facing's pattern; cells off the map included).
    static std::vector<GridPoint> SweepCells(GridPoint from, std::int32_t facing);
    /// Lights a fire on the cell; the new fire takes the item lying there (not a trap or stair)
    /// and then the actor standing there. Nothing when no fire can be placed.
    static void IgniteCell(CDungeonMap& map, CCell& cell);

private:
    void HitTarget(float t);
    bool Sweep(float t);
};
