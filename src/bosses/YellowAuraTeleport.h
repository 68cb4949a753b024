#pragma once
// The yellow aura's blink: Byakuren vanishes to a free cell beside her target, strikes, and
// when the blow lands blinks back to a cell of her room.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"
#include "game/objects/GridPoint.h"

#include <cstdint>

class YellowAuraTeleport : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 11;

    /// Range type 4, reach 1, weight 0 until the yellow aura.
    explicit YellowAuraTeleport(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Picks the cell beside the target, decides the blow and, when it lands, the way back;
    /// false without a target, without yellow chosen, outside a room or with no free cell.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// Yellow is her chosen aura and she stands in a room.
    static bool CanTeleport(const CActor* actor);
    /// Puts the actor on the cell at once (map and pixels).
    static void MoveOwnerTo(IGameObj* actor, GridPoint cell);

    GridPoint destination{0, 0};
    GridPoint returnCell{0, 0};
    /// Whether the last landed blow found a cell to blink back to.
    bool returns = false;
    const DamageResult& Result() const { return result_; }

private:
    /// Effect 25 and its sound on the cell at the time.
    void AddTeleportFlash(GridPoint cell, float time);
    /// A timed move of the attacker to the cell, then the facing toward the target.
    void AddMoveSteps(GridPoint cell, float time);
    bool CellSeen(GridPoint cell) const;
    /// The blow may be dealt across the corner between the two cells.
    bool CanStrikeFrom(GridPoint cell) const;
    bool InRoom(GridPoint cell) const;

    DamageResult result_;
};
