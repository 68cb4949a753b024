#pragma once
// What the item actions share: refusals, the shop's charges, the spare container's checks and
// the item questions they all ask. Their timed lines, sounds and calls are the shared timed
// steps (game/attacks/TimedSteps.h).

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>
#include <string>

class CActor;
class CCommandController;
class CDungeonMap;
class IGameObj;
class IItemImpl;
class IMessageWindow;
struct ActorRunContext;

namespace ItemActionSteps {

inline constexpr std::int32_t kSeSuccess = 17;
inline constexpr std::int32_t kSeCurse = 226;
inline constexpr std::uint16_t kFrozen = 0x08, kCursed = 0x02, kEquipped = 0x20;
/// Places an inventory holds.
inline constexpr std::int32_t kInventoryLimit = 20;
/// The kind of a spare container (the one the player acts from inside).
inline constexpr std::int32_t kSpareSukimaKind = 0;

/// A refusal: its line at 0, and for a curse SE 226 at 0.
void Refuse(CCommandController& commands, const ActorRunContext* run, const std::string& text, bool curse);

/// The item's shown name.
std::string NameOf(const IItemImpl* item);

/// The first of the 25 cells around the centre where an item may come to lie; false (out =
/// centre) when none.
bool FindLanding(CDungeonMap& map, GridPoint centre, GridPoint& out);
/// Puts the item on the floor at a cell (its new floor object, or null when none was made);
/// a landform there hears of it.
IGameObj* LayDown(CDungeonMap& map, IItemImpl* item, GridPoint cell);

/// A call at a time that destroys the floor item's item and takes the floor item off the map
/// (nothing when the floor item is gone by then).
void DestroyFloorItemAt(CCommandController& commands, CDungeonMap& map, IGameObj* floorItem, float time);

/// Whether the cell belongs to a room of kind Shop.
bool InShopRoom(const CDungeonMap& map, GridPoint cell);
/// Adds a non-zero amount to the shop's debt (which runs the thief check).
void Charge(CDungeonMap* map, std::int32_t amount);
/// The shop's thief check.
void CheckThief(CDungeonMap* map);

/// The container that holds the item, when its holder is a container; else null.
IItemImpl* HoldingContainer(const IItemImpl* item);
/// The spare container checks: frozen or cursed refuse taking anything out. True when refused.
bool RefuseFrozenOrCursed(CCommandController& commands, const ActorRunContext* run, const IItemImpl* container);
/// A container's price per place (kinds 0-14; 0 otherwise).
std::int32_t PricePerPlace(const IItemImpl* container);
/// One place fewer when the container has more places than contents; true when it shrank.
bool RemovePlace(IItemImpl* container);
/// The spare's place goes and, when unpaid, its price per place is charged.
void SettleSpare(CDungeonMap* map, IItemImpl* spare);
/// One use of a tag: an unpaid tag charges one use's price, then the use is spent and a tag
/// with none left is destroyed. Nothing for an item that is no tag.
void SpendTagUse(CDungeonMap* map, IItemImpl* tag);
/// Whether the container's kind lets its contents be taken out.
bool CanRetrieveFrom(const IItemImpl* container);

} // namespace ItemActionSteps
