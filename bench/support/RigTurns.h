#pragma once
// The turn loop's cost on a test rig whose floor is laid: one turn to settle, then the CPU time
// of each measured turn (its frames of turn loop, object updates and concurrent actions), the
// party dashing so that a turn is one step.

#include "game/actions/PlayerDashing.h"
#include "support/CpuClock.h"
#include "support/TurnRig.h"

#include <algorithm>

namespace bench {

/// The leader cannot fall: a crowd that walks up to the party would otherwise end the floor
/// before it is measured.
inline void KeepLeaderStanding(TurnRig& rig)
{
    auto& leader = *static_cast<CActor*>(rig.map.Leader);
    leader.conditions.SetCondition(Invincible, -1);
    leader.conditions.slots[Invincible].flags |= kConditionPermanent;
}

/// Microseconds of CPU per turn over `turns` turns; negative when the run ended on the way.
/// With `worstFrame`, also the CPU of the dearest frame among them.
inline double CpuPerTurn(TurnRig& rig, std::int32_t turns, double* worstFrame = nullptr)
{
    PlayerDashing = true;
    while (rig.turns.GetTurnNumber() < 1)
        rig.Frame(TurnRig::kDt);
    const double start = CpuMicroseconds();
    while (rig.turns.GetTurnNumber() < 1 + turns && rig.endings.empty()) {
        // Timing each frame adds a clock read to it (about a microsecond): asked for only where
        // a frame is long beside that.
        const double before = worstFrame ? CpuMicroseconds() : 0;
        rig.Frame(TurnRig::kDt);
        if (worstFrame)
            *worstFrame = std::max(*worstFrame, CpuMicroseconds() - before);
    }
    const double spent = CpuMicroseconds() - start;
    PlayerDashing = false;
    return rig.endings.empty() ? spent / turns : -1;
}

} // namespace bench
