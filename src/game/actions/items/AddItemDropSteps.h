#pragma once
// The spill of a container item lying at (or flying to) a cell: it breaks with a flash and a
// sound, each item it holds flies to the next free cell of the 25 around the cell or is lost,
// and the container itself is destroyed, with the shop's bookkeeping for unpaid goods.

#include "game/objects/GridPoint.h"

class CCommandController;
class CDungeonMap;
class IGameObj;
struct ActorRunContext;

/// Adds the spill of the container held by the floor item at the cell from the time; the time
/// the last item has landed. Nothing is added (the time returned) when the floor item holds no
/// container.
float AddItemDropSteps(CCommandController& commands, const ActorRunContext* run, CDungeonMap& map,
                       IGameObj* floorItem, GridPoint cell, float time);
