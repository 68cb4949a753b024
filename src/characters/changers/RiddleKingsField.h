#pragma once
// The riddle of the king's field: eight to fifteen traps from the floor's trap table appear on
// random cells; those the player can see rise out of smoke.

#include "game/attacks/CAttackMethod.h"

#include <cstdint>
#include <vector>

class RiddleKingsField : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 45; // "五つの難題"

    explicit RiddleKingsField(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    bool Execute() override { return true; }
    void Present() override;
    /// Always shown.
    bool IsVisibleToPlayer() const override { return true; }

    /// Draws 8-15 and places as many traps from the floor's table on random cells,
    /// remembering those placed.
    void PlaceTraps();
    /// Starts, beside the running action, the smoke over the new traps the player sees.
    void QueueRevealAction();
    /// The reveal's list: smoke over every remembered trap that is shown and on a shown cell,
    /// and the sound; false when there is none.
    bool BuildRevealCommands(CCommandController& list, std::intptr_t unused);

    /// Object ids of the traps the last PlaceTraps placed.
    std::vector<std::int32_t> placedTraps;
};
