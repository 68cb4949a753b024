#pragma once
// An item-drop tag (kind 40): an enemy or non-player stepping on it drops an item; the player
// loses its loose items all over the floor. Partners leave it alone.

#include "dungeon/landforms/CLandTagImpl.h"

class CItemDropTagImpl : public CLandTagImpl {
public:
    using CLandTagImpl::CLandTagImpl;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;
};
