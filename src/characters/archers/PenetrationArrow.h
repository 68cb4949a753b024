#pragma once
// The arrow of the higher ranks: it flies to the edge of the map through walls, landforms and
// actors alike, and every living actor on its line takes a hit, nearest first, each with its
// own roll; the average damage is logged when it struck several.

#include "characters/archers/ArrowAttack.h"

class PenetrationArrow : public ArrowAttack {
public:
    using ArrowAttack::ArrowAttack;

    /// Lists every living actor on the line, then shows (or applies at once) the shot and
    /// the hits.
    void Present() override;
    /// Some cell from the archer's to the map's edge toward the target is shown.
    bool IsVisibleToPlayer() const override;
};
