// Finding cells for new objects, and creating and placing actors, items and landforms.

#include "dungeon/map/CDungeonMap.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>
#include <utility>

namespace {

// Finds cells that can take an object, and creates actors, items and landforms on them. The
// spawning methods follow one path: the host creates the object, a cell is resolved for it, and it
// is registered there through MoveObjectToCell, or given back to the host when no cell fits. The
// object has to exist first because CanEnterCell judges the cell for that object. A negative
// coordinate asks for a random room cell. Searches and rolls draw from the shared random_, so
// adding, dropping or reordering a draw changes what follows for the same seed.
constexpr std::int32_t kEnemyCategory = 3;
constexpr std::int32_t kNueActorType = 41;
constexpr std::int32_t kNueDisguisePercent = 1;
constexpr std::int32_t kTurbulentAirLandform = 4;
constexpr std::int32_t kPoisonswampLandform = 46;
constexpr std::uint32_t kStatusYukkuriLook = 0x01;
constexpr std::uint32_t kStatusShadow = 0x08;
// RollEquipmentCurse passes over equipment whose kind number is above this one.
constexpr std::int32_t kLastCursableKind = 28;

enum DungeonMapPlacementItemCategoryId : std::int32_t { Weapon = 0, Shield = 1, Amulet = 2, Food = 3, Drug = 4, Card = 5, Orb = 8, DungeonMapPlacementTrap = 10 };

// The categories SpawnEnemyAt keeps when it picks an item for an enemy to pose as.
bool DisguiseCategory(std::int32_t category)
{
    return category == Food || category == Drug || category == Card || category == Orb;
}

} // namespace

// The cell must not be null when a flag is set. Without an object only the flags count, so
// occupied cells pass as well.
bool CDungeonMap::PassesPlacementFilters(const CCell* cell, const IGameObj* object, std::uint32_t flags) const
{
    if ((flags & WithoutDoor) && cell->Type == eCellType::Door)
        return false;
    if ((flags & WithoutLandform) && cell->Occupant(kGameObjLandform))
        return false;
    return !object || CanEnterCell(cell, object, false);
}

bool CDungeonMap::FindRandomPositionInRect(GridPoint& out, const IGameObj* object, std::int32_t x0, std::int32_t y0,
                                           std::int32_t x1, std::int32_t y1, std::uint32_t flags) const
{
    // Only cells of the map can be picked; clipping keeps a huge rectangle from a damaged
    // room record cheap. The cells that pass are counted, then the drawn one is found by a
    // second walk: no list is built, as this runs for every blink and summon of a turn.
    const std::int32_t left = std::max(x0, 0), right = std::min(x1, width_ - 1);
    const std::int32_t top = std::max(y0, 0), bottom = std::min(y1, height_ - 1);
    // Walks the clipped rectangle row by row and counts passing cells, stopping at number stopAt,
    // counted from 0. With 5 passing cells and a draw that leaves 3, out becomes the fourth of
    // them.
    auto passing = [&](std::size_t stopAt) {
        std::size_t seen = 0;
        for (std::int32_t y = top; y <= bottom; ++y) {
            for (std::int32_t x = left; x <= right; ++x) {
                const CCell* cell = GetCell(x, y);
                if (cell && PassesPlacementFilters(cell, object, flags) && seen++ == stopAt) {
                    out = {cell->X, cell->Y};
                    return seen;
                }
            }
        }
        return seen;
    };
    // SIZE_MAX is never reached, so this first walk only counts and leaves out alone.
    const std::size_t count = passing(SIZE_MAX);
    if (count == 0)
        return false;
    // The second walk meets the same cells in the same order, because nothing on the map changes
    // between the two. Returning earlier on a count of 0 avoids a division by zero and uses up no
    // draw.
    passing(random_.Next() % count);
    return true;
}

// The room's bounding box is searched, not the cells' Room index. An index without a room gives
// false.
bool CDungeonMap::FindRandomPositionInRoom(std::int32_t room, GridPoint& out, const IGameObj* object,
                                           std::uint32_t flags) const
{
    const CRoom* bounds = GetRoom(room);
    return bounds && FindRandomPositionInRect(out, object, bounds->X0, bounds->Y0, bounds->X1, bounds->Y1, flags);
}

// Rooms are tried in shuffled order, so a small room is as likely to come first as a large one,
// and the first with a fitting cell wins. False means that no room left after the flags has such a
// cell.
bool CDungeonMap::FindRandomRoomPosition(GridPoint& out, const IGameObj* object, std::uint32_t flags) const
{
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < Rooms.size(); ++i) {
        const eRoomType kind = Rooms[i]->Kind;
        if (((flags & WithoutShop) && kind == eRoomType::Shop) || ((flags & WithoutMH) && kind == eRoomType::MonsterHouse) ||
            ((flags & WithoutTreasure) && kind == eRoomType::BuriedTreasure))
            continue;
        order.push_back(static_cast<std::int32_t>(i));
    }
    ShuffleIndices(order);
    for (std::int32_t index : order) {
        if (FindRandomPositionInRoom(index, out, object, flags))
            return true;
    }
    return false;
}

bool CDungeonMap::FindRandomPositionNear(GridPoint& out, const IGameObj* object, std::int32_t radius,
                                         GridPoint centre, bool roomOnly) const
{
    std::vector<const CCell*> candidates;
    for (std::int32_t dy = -radius; dy <= radius; ++dy) {
        for (std::int32_t dx = -radius; dx <= radius; ++dx) {
            // Keeps a diamond, not a square: radius 2 covers 13 cells, the centre among them.
            if (std::abs(dx) + std::abs(dy) > radius)
                continue;
            const CCell* cell = GetCell(centre.x + dx, centre.y + dy);
            // A null object skips the entry rules, and a negative Room marks a cell outside the
            // rooms.
            if (!cell || (object && !CanEnterCell(cell, object, false)) || (roomOnly && cell->Room < 0))
                continue;
            candidates.push_back(cell);
        }
    }
    if (candidates.empty())
        return false;
    const CCell* chosen = candidates[random_.Next() % candidates.size()];
    out = {chosen->X, chosen->Y};
    return true;
}

// Nearest first.
const GridPoint CDungeonMap::kItemDropOffsets[25] = {
    {0, 0},   {1, 0},   {-1, 0}, {0, -1}, {1, -1}, {-1, -1}, {0, 1},  {1, 1},  {-1, 1},
    {2, 0},   {-2, 0},  {2, -1}, {-2, -1}, {2, 1}, {-2, 1},  {0, -2}, {1, -2}, {-1, -2},
    {2, -2},  {-2, -2}, {0, 2},  {1, 2},  {-1, 2}, {2, 2},   {-2, 2},
};

// Takes the first offset that can hold the item, without a random draw. When none can, out is the
// centre even though the item may not lie there, so the result has to be checked before out is
// used.
bool CDungeonMap::FindItemDropPosition(GridPoint& out, const IGameObj* item, GridPoint centre) const
{
    for (const GridPoint& offset : kItemDropOffsets) {
        if (CanPlaceItemOnCell(item, GetCell(centre.x + offset.x, centre.y + offset.y), *this)) {
            out = {centre.x + offset.x, centre.y + offset.y};
            return true;
        }
    }
    out = centre;
    return false;
}

// A given cell must pass the entry rules, and the flags are not applied to it; they only narrow
// the random search. A given cell is never replaced by another one here.
bool CDungeonMap::ResolvePlacement(GridPoint& position, const IGameObj* object, std::uint32_t flags) const
{
    if (position.x >= 0 && position.y >= 0)
        return CanEnterCell(GetCell(position.x, position.y), object, false);
    return FindRandomRoomPosition(position, object, flags);
}

std::int32_t CDungeonMap::GetRandomRoomIndex() const
{
    if (Rooms.empty())
        return -1; // no room to pick; callers treat it as none
    return static_cast<std::int32_t>(random_.Next() % Rooms.size());
}

void CDungeonMap::ShuffleIndices(std::vector<std::int32_t>& indices) const
{
    const std::size_t n = indices.size();
    // Each step picks from the places not yet settled, the current one included. The last place
    // needs no draw, so n entries use n - 1 draws and an empty list uses none.
    for (std::size_t i = 0; i + 1 < n; ++i)
        std::swap(indices[i], indices[i + random_.Next() % (n - i)]);
}

// Returns what the first count places would hold after ShuffleIndices on 0 to n - 1, without
// building the whole list.
std::vector<std::int32_t> CDungeonMap::ShuffledPrefix(std::size_t n, std::size_t count) const
{
    // A swap at step i only reaches places i and later, so the first `count` places are final
    // after `count` steps; the places swapped beyond them are kept aside.
    count = std::min(count, n);
    std::vector<std::int32_t> prefix(count);
    std::iota(prefix.begin(), prefix.end(), 0);
    // At most `count` places beyond are touched: a short list, looked through, allocates once.
    std::vector<std::pair<std::size_t, std::int32_t>> beyond;
    // The reserve keeps references returned by the lookup below valid, since the list never has to
    // grow past it.
    beyond.reserve(count);
    // A place beyond the prefix holds its own number until a swap touches it. With n = 10 and
    // count = 2, a first offset of 7 gives prefix[0] = 7 and leaves 0 at place 7; a second offset
    // of 6 reaches place 7 again and gives prefix[1] = 0.
    auto at = [&](std::size_t place) -> std::int32_t& {
        if (place < count)
            return prefix[place];
        for (auto& [kept, value] : beyond)
            if (kept == place)
                return value;
        return beyond.emplace_back(place, static_cast<std::int32_t>(place)).second;
    };
    // The test for 0 keeps n - 1 from wrapping round, as the type is unsigned.
    const std::size_t draws = n > 0 ? n - 1 : 0;
    const std::size_t kept = std::min(count, draws);
    for (std::size_t i = 0; i < kept; ++i)
        std::swap(at(i), at(i + random_.Next() % (n - i)));
    // The full shuffle's remaining draws are skipped so that later rolls do not depend on count:
    // with n = 10 and count = 3, three of nine are used and six discarded.
    random_.Discard(draws - kept);
    return prefix;
}

// Gives null when the host creates nothing or no cell fits; in the second case the actor is
// retired, so the caller has nothing to clean up.
IGameObj* CDungeonMap::SpawnActor(std::int32_t actorType, std::int32_t category, std::int32_t rank,
                                  std::int32_t level, GridPoint position, std::uint32_t flags)
{
    IGameObj* actor = host_.CreateActor(actorType, category, rank, level);
    if (!actor)
        return nullptr;
    if (!ResolvePlacement(position, actor, flags)) {
        host_.Retire(actor);
        return nullptr;
    }
    MoveObjectToCell(position.x, position.y, actor);
    actor->position = actor->CellToPosition(actor->cell);
    // The host is told only after cell and position are set, as both calls concern the actor's new
    // place.
    host_.UpdateRoom(actor);
    host_.OnPlaced(actor);
    host_.SetStatusFlags(actor, kStatusShadow, description_ && description_->Floor.EnableShadow);
    // While the leader has the Trip condition, newcomers get this look as they appear.
    if (Leader && host_.HasCondition(Leader, IFloorMapHost::ActorCondition::Trip))
        host_.SetStatusFlags(actor, kStatusYukkuriLook, true);
    return actor;
}

// Gives null for the barred type. The result is not always an actor: a disguised enemy comes back
// as the floor item it poses as.
IGameObj* CDungeonMap::SpawnEnemyAt(std::int32_t actorType, std::int32_t rank, std::int32_t level,
                                    GridPoint position)
{
    const std::int32_t barred = host_.BarredEnemyType();
    if (barred >= 0 && actorType == barred)
        return nullptr;
    // The percent roll is made only for this actor type, and it is made even when there is no
    // description.
    if (actorType == kNueActorType && random_.NextIntRange(1, 100) <= kNueDisguisePercent && description_) {
        std::vector<const DropRow*> rows;
        for (const DropRow* row : description_->FloorDrops[DungeonDescription::Items]) {
            if (DisguiseCategory(row->Category))
                rows.push_back(row);
        }
        // If no row, item or cell is found, control falls through to the ordinary spawn. PlaceItem
        // has its own copy of position, so the spawn still sees the one asked for.
        if (const DropRow* row = PickWeightedEntry(rows, random_)) {
            if (IItemImpl* item = host_.CreateFromDropRow(*row)) {
                if (IGameObj* placed = PlaceItem(item, position, 0)) {
                    host_.SetDisguise(item, rank, level);
                    RollEquipmentCurse(item);
                    return placed;
                }
            }
        }
    }
    return SpawnActor(actorType, kEnemyCategory, rank, level, position, 0);
}

IGameObj* CDungeonMap::PlaceItem(IItemImpl* item, GridPoint position, std::uint32_t flags)
{
    IGameObj* floorItem = host_.CreateItemObject(item);
    if (!floorItem)
        return nullptr;
    bool placed = false;
    if (position.x < 0 || position.y < 0) {
        // Traps are kept off door cells, but only when the cell is chosen at random.
        const std::uint32_t extra = host_.ItemCategory(item) == DungeonMapPlacementTrap ? WithoutDoor : 0u;
        placed = FindRandomRoomPosition(position, floorItem, flags | extra);
    } else {
        placed = CanEnterCell(GetCell(position.x, position.y), floorItem, false);
    }
    if (!placed) {
        // The floor object was made for this call, so a failed placement hands it back to the
        // host.
        host_.DiscardItemObject(floorItem);
        return nullptr;
    }
    MoveObjectToCell(position.x, position.y, floorItem);
    floorItem->position = floorItem->CellToPosition(floorItem->cell);
    return floorItem;
}

void CDungeonMap::RollEquipmentCurse(IItemImpl* item)
{
    const std::int32_t category = host_.ItemCategory(item);
    if ((category != Weapon && category != Shield && category != Amulet) || host_.ItemKind(item) > kLastCursableKind)
        return;
    // A rate of 30 curses on draws 1 to 30 of 100. Without a description the rate is 0, which no
    // draw meets, yet the draw is still made.
    const std::int32_t rate = description_ ? description_->Dungeon.EquipCurseRate : 0;
    if (random_.NextIntRange(1, 100) <= rate)
        host_.CurseItem(item);
}

IGameObj* CDungeonMap::PlaceLandform(std::int32_t kind, GridPoint position, std::uint32_t flags)
{
    IGameObj* landform = host_.CreateLandform(kind);
    if (!landform)
        return nullptr;
    // These two kinds stay off doors whether the cell is given or random.
    if (kind == kTurbulentAirLandform || kind == kPoisonswampLandform)
        flags |= WithoutDoor;
    bool placed = false;
    if (position.x < 0 || position.y < 0)
        placed = FindRandomRoomPosition(position, landform, flags);
    else if (const CCell* cell = GetCell(position.x, position.y))
        placed = PassesPlacementFilters(cell, landform, flags & WithoutDoor);
    if (!placed) {
        host_.Retire(landform);
        return nullptr;
    }
    MoveObjectToCell(position.x, position.y, landform);
    landform->position = landform->CellToPosition(landform->cell);
    return landform;
}
