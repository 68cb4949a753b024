#pragma once
// What the container kinds share while they build their commands: the log line at a time, the
// shop's charge for an unpaid item, destroying a consumed item, and the current floor's tables.

#include "game/attacks/TimedSteps.h"

#include <cstdint>
#include <string>

class CActor;
class CCommandController;
class CDungeonMap;
class IItemImpl;
struct DungeonDescription;

namespace ContainerSteps {

/// A log line at the time (the log of the actor's run).
using TimedSteps::Log;
/// The shop's charge of the item's buy price at the time; nothing for a price of 0 or less.
void ChargeAt(CCommandController& commands, const IItemImpl* item, float time);
/// The charge of an amount now; nothing for 0 or less.
void Charge(std::int32_t amount);
/// Takes the item out of wherever it is and destroys it (no Restoration).
void Destroy(IItemImpl* item);
/// The actor's map and the floor's description, or null.
CDungeonMap* MapOf(const CActor& actor);
DungeonDescription* FloorOf(const CActor& actor);
/// Whether the player sees the actor's cell.
bool Seen(CActor& actor);

} // namespace ContainerSteps
