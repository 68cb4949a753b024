#pragma once
// Steps the item thieves' and changers' specials share: a one-shot effect on a cell, a line
// told at a time or at once, a rule step on an item still registered, and the names and
// guards of the items they take.

#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>
#include <string>

class CActor;
class CAttackMethod;
class IItemImpl;

namespace ItemSkillSteps {

/// The effect record played once on the cell from the time (scale, centre offset in the cell).
void PlayCellEffect(CAttackMethod& method, std::int32_t effectId, GridPoint cell, FloatPoint scale, FloatPoint centre,
                    float time);
/// A rule step at the time on the item while the registry still lists it; at once when not
/// shown.
void ItemCall(CAttackMethod& method, bool shown, IItemImpl* item, float time, std::function<void(IItemImpl&)> body);
/// The same on the attacker while the floor still lists it.
void UserCall(CAttackMethod& method, bool shown, float time, std::function<void(CActor&)> body);
/// The item's shown name.
std::string Name(const IItemImpl* item);
/// Whether the actor's worn items (the slot, or -1 all three) carry the ability, listed or
/// fixed; nothing counts under Yukkuri.
bool Wears(const CActor& actor, std::int32_t ability, std::int32_t slot = -1);

} // namespace ItemSkillSteps
