#pragma once
// The riddle of relocation: every item lying on the floor moves to another room cell (stairs
// first, then traps, then the rest), no two to one cell; warp traps and unpaid goods stay.

#include "game/attacks/CAttackMethod.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <vector>

class RiddleRellocation : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 47;

    /// One item that moves: its floor object's id and the cell it goes to.
    struct Move {
        std::int32_t itemId;
        GridPoint to;
    };

    explicit RiddleRellocation(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    void Present() override;
    /// Kaguya's cell is shown, or a movable item the player can see lies on a shown cell.
    bool IsVisibleToPlayer() const override;
    /// A movable item lies on the floor.
    bool CanChoose(IGameObj* owner) const override;

    /// The destinations, drawn from the run's generator: stairs, then traps, then the rest.
    std::vector<Move> ComputeDestinations() const;
    /// Takes the moving items off their cells, hidden.
    static void LiftItems(CDungeonMap& map, const std::vector<Move>& moves);
    /// Puts them down on their destinations, shown again; a landform there takes them in.
    static void DropItems(CDungeonMap& map, const std::vector<Move>& moves);

private:
    bool IsMovable(IGameObj* floorItem) const;
};
