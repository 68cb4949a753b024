#pragma once
// The guard robot's beam: it takes every actor on the marked band down to 1 HP (it never
// kills by itself, and Invincible does not stop it). Style 0 is the armoured beam from the
// chest, style 1 the battery's beam at the goal.

#include "bosses/CannonAttack.h"

class LaserBeam : public CannonAttack {
public:
    static constexpr std::int32_t kTypeId = 169;

    explicit LaserBeam(CDungeonMap* map);

    /// 169 (ビーム照射).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The band: from the owner's neighbour in the direction to the floor's edge, each cell
    /// with up to halfWidth cells on either side (walls do not stop it).
    bool MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t direction, std::int32_t halfWidth) override;
    /// One result per target: its HP less 1.
    bool Execute() override;
    /// The beam, then the hits, seen or not.
    void Present() override;
    /// The beam's sprites, log line, voice and sound from the start; the time they end.
    float PresentBeam(float start);
    /// Every result from the time: hit sprite and pose where seen, log line and result always.
    void PresentHits(float start);

    /// 0 the armoured beam, 1 the battery's; set by the boss before firing.
    std::int32_t style = 0;
    /// The beam's eDirectionType; set by the boss before firing.
    std::int32_t direction = 4;
};
