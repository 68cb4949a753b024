#pragma once
// The guard robot's carpet bombing: 10 to 50 blocks of 3 x 3 cells of the arena (its first
// room) blow up; whoever stands on a listed cell dies unless Invincible or strong against
// explosions, and the items lying on every block are destroyed (stairs and warp traps stay).

#include "bosses/CannonAttack.h"
#include "game/objects/GridPoint.h"

class DropBomb : public CannonAttack {
public:
    static constexpr std::int32_t kTypeId = 170;

    explicit DropBomb(CDungeonMap* map);

    /// 170 (絨毯爆撃).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// n = 10..50 shuffled cells of the first room, each followed by its eight neighbours.
    bool MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t direction, std::int32_t halfWidth) override;
    /// One death hit per target (0 under Invincible); the bomb centres are kept.
    bool Execute() override;
    void Present() override;
    /// Explosions over the centres in view (their items destroyed as they go off), the items
    /// of the others at once; the time the hits follow.
    float PresentBombs(float start);
    /// Every result at the time (at once and quietly where unseen).
    void PresentHits(float start);
    /// Keeps every ninth marked cell: the centres.
    void StoreBombCentres();
    /// Whether the centre's 3 x 3 block meets the camera's view.
    bool IsBombInView(GridPoint centre) const;
    /// Destroys the items on the centre and its eight neighbours. Static: the timed blast
    /// outlives the move when its owner's kind is rebuilt.
    static void DestroyItemsAround(CDungeonMap* map, GridPoint centre);

    std::vector<GridPoint> centres;
};
