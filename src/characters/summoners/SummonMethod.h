#pragma once
// The base of the summoners' calls: straight line, reach 1, chosen by weight; nothing is
// decided before the presentation, which calls the actors; chosen only with a free cell
// around the caller, shown when the player sees the caller or a cell around.

#include "game/attacks/CAttackMethod.h"

#include <string>

class SummonMethod : public CAttackMethod {
public:
    SummonMethod(CDungeonMap* map, std::int8_t weight);

    /// True: the actors come in the presentation.
    bool Execute() override { return true; }
    /// Whether the player sees the caller's cell or a cell around it.
    bool IsVisibleToPlayer() const override;
    /// An actor with a free cell around it.
    bool CanChoose(IGameObj* object) const override;

protected:
    /// The caller's line: at the time in the shown list, else straight into the log.
    void Tell(const std::string& line, float time, bool shown);
};
