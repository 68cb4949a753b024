#pragma once
// An item-drop tag (kind 40): an enemy or non-player stepping on it drops an item; the player
// loses its loose items all over the floor. Partners leave it alone.

#include "dungeon/landforms/CLandTagImpl.h"

class CActor;

class CItemDropTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;

private:
    /// Each unequipped carried item of the categories 0 to 9 drops onto a free cell of a
    /// random room; an item whose room has no free cell stays carried.
    void ScatterBelongings(CCommandController& commands, CActor& player, bool seen);
};
