#pragma once
// Komachi's drawing: she pulls her target onto a free cell beside her and every other actor in
// her sight onto the cells around her, then slashes the target at once (unless the shop's alarm
// is raised). Keepers and other non-player characters are never pulled.

#include "game/attacks/CAttackMethod.h"
#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>

class Drawing : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 56;
    /// The cells around her in the order they are tried: the eight neighbours (the target's
    /// choices), then four cells two steps away (bystanders may use all twelve).
    static constexpr std::array<GridPoint, 12> kPullOffsets{{
        {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {0, -2}, {0, 2}, {-2, 0}, {2, 0},
    }};
    static constexpr std::size_t kNeighbourOffsets = 8;

    using CAttackMethod::CAttackMethod;

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    /// The line, her motion, the pulls and the follow-up slash, timed when shown, else at once.
    void Present() override;
    /// Her cell, a living actor in range on a shown cell, or any of the twelve cells is shown.
    bool IsVisibleToPlayer() const override;
    /// Whether the actor has a neighbour cell (floor, corridor, entrance or door) it may enter
    /// in a straight step.
    bool CanChoose(IGameObj* object) const override;
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;

    /// Moves the actor onto the cell as a pull: its room, its behaviour's target and chase goal
    /// forgotten, the leader's darkness and sight, the dash stopped, the arrival checks queued.
    static void Pull(IGameObj* actor, GridPoint cell);
    /// Queues Komachi's normal attack on the target unless the shop's alarm is raised.
    static void FollowUpStrike(CActor* komachi, IGameObj* target);

private:
    /// Schedules (shown) or does (unseen) the pull of the object.
    void PullAt(IGameObj* object, GridPoint cell, float time);
};
