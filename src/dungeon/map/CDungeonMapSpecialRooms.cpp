// The feature rooms of a floor: monster houses, the shop with its keepers and goods, buried
// treasure, and the warp traps of a WarpMap floor.

#include "dungeon/map/CDungeonMap.h"

#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IFloorPopulationHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <vector>

namespace {

// Fills the feature rooms of a new floor with enemies, goods, traps and landforms, and on a
// resumed floor only ties the shop to its room again. SetUpSpecialRooms walks the rooms and hands
// each to the maker for its kind; the makers gather usable cells, draw weighted rows and place the
// results through the map and its hosts. Rooms whose record cannot be found fall back to the
// normal kind. Placement order matters, because each step looks at what earlier steps left in the
// cells, and the shared random generator makes the sequence of draws part of the result.
constexpr std::int32_t kWarpMapGenerator = 10;
constexpr std::int32_t kDungeonMapSpecialRoomsTrapCategory = 10, kWarpTrap = 17, kStairCategory = 13;

bool IsCandidate(const CCell* cell)
{
    return cell && (cell->Type == eCellType::Floor || cell->Type == eCellType::Corridor ||
                    cell->Type == eCellType::Entrance || cell->Type == eCellType::Door);
}

// Both ends are inclusive and a Last of 0 means no upper end: 3 to 7 rejects floor 8, while 3 to 0
// accepts floor 3 and everything above.
bool InBand(const DropRow& row, std::int32_t floor)
{
    return row.First <= floor && (row.Last == 0 || floor <= row.Last);
}

// The record's rows whose band holds the floor, or the floor's own drop list when the record
// has no rows at all.
std::vector<const DropRow*> RowsFor(const std::vector<DropRow>& own, const std::vector<const DropRow*>& floorList,
                                    std::int32_t floor)
{
    // The fallback is only for a record without rows. Rows that exist but all miss the floor give
    // an empty result, which callers take as "place nothing".
    if (own.empty())
        return floorList;
    // The pointers refer into the record's own list, so they are valid only while that list stays
    // unchanged.
    std::vector<const DropRow*> rows;
    for (const DropRow& row : own)
        if (InBand(row, floor))
            rows.push_back(&row);
    return rows;
}

std::int32_t RollCount(const CountRange& range, Kavra::Random::IKavraRandomGenerator& random)
{
    return random.NextIntRange(range.Min, range.Max);
}

struct EnemyChoice {
    std::int32_t kind, rank, level, weight;
};

} // namespace

// Leaves walking space around the goods and caps the block at 3 by 3. A 5 by 4 room gets 3 by 2
// and a 10 by 8 room 3 by 3; a 4 by 4 room gets {0, 0}, which callers read through x as "no shop
// fits".
GridPoint CDungeonMap::ShopBlockSize(std::int32_t width, std::int32_t height)
{
    if (width <= 3 || height <= 3 || (width <= 4 && height <= 4))
        return {0, 0};
    return {std::min(width - 2, 3), std::min(height - 2, 3)};
}

// Goes through the room's inclusive rectangle row by row, so the result has a fixed order; callers
// that want scattered placement must shuffle it or draw from it.
std::vector<CCell*> CDungeonMap::CandidateCells(const CRoom& room) const
{
    std::vector<CCell*> cells;
    for (std::int32_t y = room.Y0; y <= room.Y1; ++y)
        for (std::int32_t x = room.X0; x <= room.X1; ++x)
            if (CCell* cell = GetCell(x, y); IsCandidate(cell))
                cells.push_back(cell);
    return cells;
}

void CDungeonMap::PutWarpTrap(const CRoom& room)
{
    if (!population_)
        return;
    IItemImpl* trap = population_->CreateItem(kDungeonMapSpecialRoomsTrapCategory, kWarpTrap);
    IGameObj* floorItem = trap ? host_.CreateItemObject(trap) : nullptr;
    if (!floorItem)
        return;
    // Only cells the trap may lie on: a grown room's rectangle also holds rock, and a trap
    // refused there would leave the room with no warp out.
    GridPoint at;
    if (!FindRandomPositionInRect(at, floorItem, room.X0, room.Y0, room.X1, room.Y1, 0)) {
        // The floor object was made before a place was known, so it has to be handed back when
        // none is found.
        host_.DiscardItemObject(floorItem);
        return;
    }
    MoveObjectToCell(at.x, at.y, floorItem);
    // Follows the move because the position is worked out from the object's cell.
    floorItem->position = floorItem->CellToPosition(floorItem->cell);
}

bool CDungeonMap::SetUpSpecialRooms(bool resuming)
{
    for (std::size_t i = 0; i < Rooms.size(); ++i) {
        CRoom& room = *Rooms[i];
        const auto index = static_cast<std::int32_t>(i);
        // A resumed floor already has its contents; running the makers again would place them a
        // second time. Only the shop index and the population's link to it are restored.
        if (resuming) {
            if (room.Kind == eRoomType::Shop) {
                ShopRoom = index;
                if (population_)
                    population_->RebindShop(index);
            }
            continue;
        }
        // Comes before the makers so that a shop on such a floor finds the warp trap and can post
        // its keeper there.
        if (Generator == kWarpMapGenerator)
            PutWarpTrap(room);
        switch (room.Kind) {
        case eRoomType::MonsterHouse: MakeMonsterHouse(index); break;
        case eRoomType::Shop: MakeShop(index); break;
        case eRoomType::BuriedTreasure: MakeBuriedTreasure(index); break;
        default: break;
        }
    }
    return true;
}

// Turns a normal or already marked room into a monster house. Enemies come first, then items and
// traps, which share one shuffled list of cells, and landforms last. Returns false without placing
// anything if the room, the description or the record is missing.
bool CDungeonMap::MakeMonsterHouse(std::int32_t roomIndex)
{
    CRoom* room = GetRoom(roomIndex);
    if (!room || (room->Kind != eRoomType::Normal && room->Kind != eRoomType::MonsterHouse) || !description_)
        return false;
    const std::int32_t record = population_ && population_->IsThief() ? 0 : description_->PickMonsterHouseIndex(random_);
    const MonsterHouseRecord* house = description_->GetMonsterHouse(record);
    if (!house) {
        // A room marked in advance must not keep its kind when there is no record to fill it.
        if (room->Kind == eRoomType::MonsterHouse)
            room->Kind = eRoomType::Normal;
        return false;
    }
    room->Kind = eRoomType::MonsterHouse;
    // The bands in the drop rows are compared with a floor number that starts at 1, while the
    // host's index is one lower.
    const std::int32_t floor = host_.FloorIndex() + 1;

    // The two lists are independent, so an enemy and an item may share a cell. Enemies accept a
    // landform that lets actors in; items and traps need a cell with no landform at all.
    std::vector<CCell*> enemyCells, itemCells;
    for (CCell* cell : CandidateCells(*room)) {
        const IGameObj* landform = cell->Occupant(kGameObjLandform);
        if (!cell->Occupant(kGameObjActor) && (!landform || host_.LetsActorsEnter(landform)))
            enemyCells.push_back(cell);
        if (!cell->Occupant(kGameObjItem) && !landform)
            itemCells.push_back(cell);
    }
    // Shuffles a list of indices and rebuilds the cell list in that order, as ShuffleIndices works
    // on integers.
    auto shuffle = [this](std::vector<CCell*>& cells) {
        std::vector<std::int32_t> order(cells.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::int32_t>(i);
        ShuffleIndices(order);
        std::vector<CCell*> shuffled;
        for (std::int32_t i : order)
            shuffled.push_back(cells[static_cast<std::size_t>(i)]);
        cells = std::move(shuffled);
    };
    shuffle(enemyCells);
    shuffle(itemCells);
    // Enemies sleep unless the leader already stands in this room; with no leader they sleep as
    // well.
    const bool asleep = !Leader || GetRoomIndexAt(Leader->cell.x, Leader->cell.y) != roomIndex;

    // The bounds are inclusive, hence the + 1: X 2 to 6 and Y 1 to 4 give 5 * 4 = 20. This is the
    // rectangle's area, including cells nothing can stand on.
    const std::int32_t area = (room->X1 - room->X0 + 1) * (room->Y1 - room->Y0 + 1);
    // -1 marks that no area row matched, in which case the record's general count is rolled. The
    // first matching row wins.
    std::int32_t count = -1;
    for (const AreaEnemyCount& row : house->EnemyCountTable)
        if (row.MinArea <= area && area <= row.MaxArea) {
            count = random_.NextIntRange(row.Min, row.Max);
            break;
        }
    if (count < 0)
        count = RollCount(house->EnemyCount, random_);
    // Enemy i takes cell i below, so the count may not exceed the number of cells.
    count = std::min(count, static_cast<std::int32_t>(enemyCells.size()));

    std::vector<EnemyChoice> choices;
    const std::int32_t barred = host_.BarredEnemyType();
    if (!house->Enemies.empty())
        for (const MonsterHouseEnemy& e : house->Enemies)
            choices.push_back({e.ActorType, e.Rank, e.Level, e.Weight});
    else
        for (const FloorEnemyRow& e : description_->Floor.Enemies)
            choices.push_back({e.ActorType, e.Rank, e.Level, e.Weight});
    // A negative barred type bars nothing. Removal has to precede the total, or draws could fall
    // on a share that no longer has an entry.
    std::erase_if(choices, [barred](const EnemyChoice& c) { return barred >= 0 && c.kind == barred; });
    std::int32_t total = 0;
    for (const EnemyChoice& c : choices)
        total += std::max(c.weight, 0);
    // If every weight is zero or below, or no choice is left, no enemy is placed.
    for (std::int32_t i = 0; i < count && total > 0; ++i) {
        const std::int32_t draw = random_.NextIntRange(1, total);
        std::int32_t sum = 0;
        for (const EnemyChoice& c : choices) {
            const std::int32_t weight = std::max(c.weight, 0);
            // Each entry owns the draws above the running sum up to sum + weight. With weights 3,
            // 0, 2 the total is 5: draws 1 to 3 pick the first entry, 4 and 5 the third, and the
            // second is never picked.
            if (weight > 0 && draw > sum && draw <= sum + weight) {
                const CCell* cell = enemyCells[static_cast<std::size_t>(i)];
                IGameObj* enemy = SpawnEnemyAt(c.kind, c.rank, c.level, {cell->X, cell->Y});
                // The kind is checked because only actors are put to sleep.
                if (enemy && asleep && enemy->GetGameObjType() == kGameObjActor && population_)
                    population_->PutToSleep(enemy);
                break;
            }
            sum += weight;
        }
    }

    const auto itemCount = static_cast<std::int32_t>(itemCells.size());
    // Marks how many cells the items have claimed; it stays 0 when there are no item rows, so the
    // traps may then start at the first cell.
    std::int32_t k = 0;
    const std::vector<const DropRow*> itemRows =
        RowsFor(house->Items, description_->FloorDrops[DungeonDescription::Items], floor);
    if (!itemRows.empty()) {
        k = std::min(RollCount(house->ItemCount, random_), itemCount);
        for (std::int32_t i = 0; i < k; ++i) {
            const DropRow* row = PickWeightedEntry(itemRows, random_);
            IItemImpl* item = row ? host_.CreateFromDropRow(*row) : nullptr;
            const CCell* cell = itemCells[static_cast<std::size_t>(i)];
            // The curse is rolled only for an item that was really placed. A failed one still uses
            // up its cell.
            if (item && PlaceItem(item, {cell->X, cell->Y}, 0))
                RollEquipmentCurse(item);
        }
    }
    const std::vector<const DropRow*> trapRows =
        RowsFor(house->Traps, description_->FloorDrops[DungeonDescription::Traps], floor);
    if (!trapRows.empty()) {
        const std::int32_t t = RollCount(house->TrapCount, random_);
        // Traps continue where the items stopped. With 10 cells and k = 4, a roll of 3 uses cells
        // 4 to 6, and a roll of 8 is cut to cells 4 to 9.
        for (std::int32_t i = k; i < std::min(k + t, itemCount); ++i) {
            const CCell* cell = itemCells[static_cast<std::size_t>(i)];
            // Doors are kept free of traps. The skipped cell still counts towards the roll, so
            // fewer traps may appear than were rolled.
            if (cell->Type == eCellType::Door)
                continue;
            const DropRow* row = PickWeightedEntry(trapRows, random_);
            if (IItemImpl* trap = row ? host_.CreateFromDropRow(*row) : nullptr)
                PlaceItem(trap, {cell->X, cell->Y}, 0);
        }
    }
    if (house->LandformCount.Max > 0) {
        // Gathered afresh, since the items placed above now occupy cells. Actors are not
        // considered, so a landform may go under an enemy.
        std::vector<CCell*> free;
        for (CCell* cell : CandidateCells(*room))
            if (!cell->Occupant(kGameObjItem) && !cell->Occupant(kGameObjLandform))
                free.push_back(cell);
        shuffle(free);
        const std::vector<const DropRow*> rows =
            RowsFor(house->Landforms, description_->FloorDrops[DungeonDescription::Landforms], floor);
        if (!rows.empty()) {
            const std::int32_t n = std::min(RollCount(house->LandformCount, random_), static_cast<std::int32_t>(free.size()));
            for (std::int32_t i = 0; i < n; ++i)
                if (const DropRow* row = PickWeightedEntry(rows, random_))
                    PlaceLandform(row->Kind, {free[static_cast<std::size_t>(i)]->X, free[static_cast<std::size_t>(i)]->Y}, 0);
        }
    }
    if (population_)
        population_->SetMonsterHouseIndex(record);
    return true;
}

// Tests whether a room could become a shop without changing the room. The record picked here is
// only checked for existence; MakeShop picks its own with the same generator.
bool CDungeonMap::CanMakeShop(std::int32_t roomIndex)
{
    CRoom* room = GetRoom(roomIndex);
    if (!room || HasShop() || !description_ || !description_->PickShopRecord(random_))
        return false;
    if (room->Kind != eRoomType::Normal && room->Kind != eRoomType::Shop)
        return false;
    const GridPoint block = ShopBlockSize(room->X1 - room->X0 + 1, room->Y1 - room->Y0 + 1);
    if (block.x == 0)
        return false;
    // Stairs rule a room out here, although MakeShop itself can handle them by posting a keeper
    // there.
    for (IGameObj* item : host_.FloorItems())
        if (host_.DescribeFloorItem(item).Category == kStairCategory && room->Contains(item->cell.x, item->cell.y))
            return false;
    return true;
}

// Sets the room up as a shop, posts the keepers and then lays out the goods. It does not repeat
// the checks for an existing shop or for stairs, so callers that need them must use CanMakeShop
// first.
bool CDungeonMap::MakeShop(std::int32_t roomIndex)
{
    CRoom* room = GetRoom(roomIndex);
    if (!room || (room->Kind != eRoomType::Normal && room->Kind != eRoomType::Shop) || !description_)
        return false;
    const ShopRecord* record = description_->PickShopRecord(random_);
    const std::int32_t width = room->X1 - room->X0 + 1, height = room->Y1 - room->Y0 + 1;
    const GridPoint block = ShopBlockSize(width, height);
    if (!record || block.x == 0) {
        if (room->Kind == eRoomType::Shop)
            room->Kind = eRoomType::Normal;
        return false;
    }
    room->Kind = eRoomType::Shop;
    ShopRoom = roomIndex;
    if (population_)
        population_->BindShopRoom(roomIndex);

    // Keepers: one for the stairs (or, failing that, the last warp trap) in the room, else one
    // per door, each watching from the entrance outside it.
    const GridPoint* keeperCell = nullptr;
    // Declared outside the loop because keeperCell points at it and is used after the loop ends.
    GridPoint found;
    for (IGameObj* item : host_.FloorItems()) {
        if (!room->Contains(item->cell.x, item->cell.y))
            continue;
        const IFloorMapHost::FloorItemFacts facts = host_.DescribeFloorItem(item);
        if (facts.Category == kStairCategory) {
            found = item->cell;
            keeperCell = &found;
            break;
        }
        if (facts.WarpTrap) {
            found = item->cell;
            keeperCell = &found;
        }
    }
    if (population_) {
        if (keeperCell) {
            population_->AddShopKeeper(0, *keeperCell);
        } else {
            std::int32_t index = 0;
            for (const GridPoint& door : room->Doors) {
                // Falls back to the door's own cell if no entrance is found beside it.
                GridPoint entrance = door;
                // The step of 2 tries every second direction only, and the first entrance found is
                // taken.
                for (std::size_t d = 0; d < kDirectionCount; d += 2) {
                    const CCell* next = GetCell(door.x + kDirectionOffsets[d].x, door.y + kDirectionOffsets[d].y);
                    if (next && next->Type == eCellType::Entrance) {
                        entrance = {next->X, next->Y};
                        break;
                    }
                }
                population_->AddShopKeeper(index++, entrance);
            }
        }
    }

    // Starts as the full block, for instance 3 * 2 = 6, and keeps that value when the record has
    // no usable count.
    std::int32_t n = block.x * block.y;
    if (!record->ItemCount.empty()) {
        std::int32_t total = 0;
        // Counts larger than the block take no part: with room for 6, rows of 4 and 6 compete and
        // a row of 9 is ignored. The loop that picks has to skip the same rows, or its running sum
        // would not match this total.
        for (const WeightedValue& row : record->ItemCount)
            if (row.Value <= n)
                total += row.Weight;
        if (total > 0) {
            const std::int32_t v = static_cast<std::int32_t>(random_.Next() % static_cast<std::uint32_t>(total));
            std::int32_t sum = 0;
            for (const WeightedValue& row : record->ItemCount) {
                if (row.Value > n)
                    continue;
                if (v >= sum && v <= sum + row.Weight) {
                    n = row.Value;
                    break;
                }
                sum += row.Weight;
            }
        }
    }
    const std::int32_t floor = host_.FloorIndex() + 1;
    const std::vector<const DropRow*> goods = RowsFor(record->Items, description_->FloorDrops[DungeonDescription::Items], floor);
    // Without goods the room is still a shop, with its keepers already posted, so this counts as
    // success.
    if (goods.empty())
        return true;
    // Only whole rows are laid: 7 goods in a block 3 wide give 2 rows, 6 cells.
    const std::int32_t rows = n / block.x;
    // The random extra 1 settles which way an uneven margin leans. In a room 8 wide, a block of 3
    // leaves 5, so the offset is 5 / 2 = 2 or 6 / 2 = 3; in a room 7 wide it is 2 either way.
    const std::int32_t c1 = random_.NextBool() ? 1 : 0, c2 = random_.NextBool() ? 1 : 0;
    const std::int32_t left = room->X0 + (width - block.x + c1) / 2;
    const std::int32_t top = room->Y0 + (height - rows + c2) / 2;
    for (std::int32_t y = top; y < top + rows; ++y) {
        for (std::int32_t x = left; x < left + block.x; ++x) {
            // Drawn before the cell is examined, so an unusable cell still goes through a draw.
            const DropRow* row = PickWeightedEntry(goods, random_);
            const CCell* cell = GetCell(x, y);
            if (!row || !IsCandidate(cell) || cell->Occupant(kGameObjItem))
                continue;
            if (const IGameObj* landform = cell->Occupant(kGameObjLandform); landform && !host_.LetsItemsLie(landform))
                continue;
            IItemImpl* item = host_.CreateFromDropRow(*row);
            if (!item || !PlaceItem(item, {x, y}, 0))
                continue;
            // Only goods that can be sold are marked unpaid; other items are laid out without the
            // mark.
            if (population_ && population_->IsSellable(item))
                population_->SetUnpaid(item);
            RollEquipmentCurse(item);
        }
    }
    return true;
}

// Places a warp trap first and fills the room only if that succeeds. The order keeps a room from
// becoming a treasure room that has goods but no trap of its own.
bool CDungeonMap::MakeBuriedTreasure(std::int32_t roomIndex)
{
    CRoom* room = GetRoom(roomIndex);
    if (!room || !description_)
        return false;
    const TreasureRecord* record = description_->PickTreasureRecord(random_);
    if (!record) {
        if (room->Kind == eRoomType::BuriedTreasure)
            room->Kind = eRoomType::Normal;
        return false;
    }
    // Kept as a function because the answer changes: it is asked once for the trap's cell and
    // again for the items after the trap and landforms are down.
    auto freeCells = [this, room] {
        std::vector<CCell*> cells;
        for (CCell* cell : CandidateCells(*room)) {
            const IGameObj* landform = cell->Occupant(kGameObjLandform);
            if (!cell->Occupant(kGameObjItem) && (!landform || host_.LetsItemsLie(landform)))
                cells.push_back(cell);
        }
        return cells;
    };
    const std::vector<CCell*> free = freeCells();
    // The emptiness check also protects the remainder below from a divisor of zero.
    if (free.empty() || !population_)
        return false;
    const CCell* trapCell = free[random_.Next() % free.size()];
    IItemImpl* trap = population_->CreateItem(kDungeonMapSpecialRoomsTrapCategory, kWarpTrap);
    if (!trap || !PlaceItem(trap, {trapCell->X, trapCell->Y}, 0))
        return false;
    // Set only after the trap is placed; the earlier failures for lack of a cell or trap leave the
    // kind as it was.
    room->Kind = eRoomType::BuriedTreasure;
    const std::int32_t floor = host_.FloorIndex() + 1;
    if (!record->Landforms.empty() && record->LandformCount.Max >= 1) {
        std::vector<CCell*> bare;
        for (CCell* cell : CandidateCells(*room))
            if (!cell->Occupant(kGameObjLandform))
                bare.push_back(cell);
        // Indices are shuffled instead of the cells; bare keeps its order and is read through this
        // list.
        std::vector<std::int32_t> order(bare.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::int32_t>(i);
        ShuffleIndices(order);
        std::vector<const DropRow*> rows;
        // Only the record's own rows are used here, with no fallback to the floor's drop list as
        // in RowsFor.
        for (const DropRow& row : record->Landforms)
            if (InBand(row, floor))
                rows.push_back(&row);
        if (!rows.empty()) {
            // Limited to the number of bare cells, so each landform gets a different one.
            const std::int32_t n = std::min(RollCount(record->LandformCount, random_), static_cast<std::int32_t>(bare.size()));
            for (std::int32_t i = 0; i < n; ++i)
                if (const DropRow* row = PickWeightedEntry(rows, random_)) {
                    const CCell* cell = bare[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
                    PlaceLandform(row->Kind, {cell->X, cell->Y}, 0);
                }
        }
    }
    if (!record->Items.empty()) {
        std::vector<const DropRow*> rows;
        for (const DropRow& row : record->Items)
            if (InBand(row, floor))
                rows.push_back(&row);
        // Every cell still free gets one attempt at an item. The trap's cell is now taken, and
        // cells whose new landform does not let items lie are left out.
        for (CCell* cell : freeCells()) {
            const DropRow* row = PickWeightedEntry(rows, random_);
            IItemImpl* item = row ? host_.CreateFromDropRow(*row) : nullptr;
            if (item && PlaceItem(item, {cell->X, cell->Y}, 0))
                RollEquipmentCurse(item);
        }
    }
    return true;
}
