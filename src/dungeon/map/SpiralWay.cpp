/*
 * Numbers the slots row by row, five to a row, fills shuffled slots with rooms or crossroads, and
 * then links them from fixed tables. Link reads rooms_ and crossroads_, so Generate must have
 * handled the slots before the first link. The outer slots form a ring; dropping one link of a
 * random corner and running a link inward from there turns it into a spiral ending in the middle
 * row.
 */
#include "dungeon/map/SpiralWay.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <vector>

namespace {

constexpr std::int32_t kColumns = 5;
constexpr std::int32_t kSpiralWayMazeChance = 30;

struct SlotLink {
    std::int32_t a, b;
    bool vertical;
};
// Corner slots 0, 4, 10 and 14 are left to the tables below. The run 6, 7, 8 is joined to nothing
// else until Generate adds the inward link.
constexpr SlotLink kRowLinks[] = {{1, 2, false}, {2, 3, false}, {6, 7, false}, {7, 8, false}, {11, 12, false}, {12, 13, false}};
// Each corner's two links, by corner number m.
constexpr SlotLink kCornerLinks[4][2] = {
    {{0, 1, false}, {0, 5, true}}, {{4, 3, false}, {4, 9, true}}, {{10, 11, false}, {10, 5, true}}, {{14, 13, false}, {14, 9, true}}};
// For the open corner m and the bool b: the one corner link kept and the link into the middle row.
constexpr SlotLink kOpenCorner[4][2][2] = {
    {{{0, 5, true}, {1, 6, true}}, {{0, 1, false}, {5, 6, false}}},
    {{{4, 3, false}, {9, 8, false}}, {{4, 9, true}, {3, 8, true}}},
    {{{10, 11, false}, {5, 6, false}}, {{10, 5, true}, {11, 6, true}}},
    {{{14, 9, true}, {13, 8, true}}, {{14, 13, false}, {9, 8, false}}},
};

} // namespace

IMapGenerator::Area SpiralWay::SlotArea(std::int32_t slot) const
{
    const std::int32_t i = slot / kColumns, j = slot % kColumns;
    // Multiplying before dividing makes neighbouring slots share exact edges and spreads the
    // remainder: a width of 56 gives edges 0, 11, 22, 33, 44 and 56.
    return {Width * j / kColumns, Height * i / 3, Width * (j + 1) / kColumns, Height * (i + 1) / 3};
}

void SpiralWay::Link(std::int32_t a, std::int32_t b, bool vertical)
{
    GeneratorRoom* roomA = rooms_[static_cast<std::size_t>(a)];
    GeneratorRoom* roomB = rooms_[static_cast<std::size_t>(b)];
    if (roomA && roomB)
        return ConnectRooms(*roomA, *roomB, vertical);
    // The side of a room that faces the other slot.
    const auto facing = [&](std::int32_t self, std::int32_t other) {
        if (vertical)
            return self / kColumns < other / kColumns ? GeneratorRoom::South : GeneratorRoom::North;
        return self % kColumns < other % kColumns ? GeneratorRoom::East : GeneratorRoom::West;
    };
    const auto end = [&](GeneratorRoom* room, std::int32_t self, std::int32_t other) {
        return room ? StepOutDoor(facing(self, other), *room) : crossroads_[static_cast<std::size_t>(self)];
    };
    // The middle run lies on the edge the two slots share: the corridor is carved toward the
    // slot whose rectangle guides it (the room's, or the first crossroad's).
    const std::int32_t guide = roomB ? b : a;
    // For slots 0 and 5 with a room just in 5, the guide is 5: the corridor runs from crossroad 0
    // to the room's North side.
    const std::int32_t other = guide == a ? b : a;
    const GridPoint from = end(rooms_[static_cast<std::size_t>(other)], other, guide);
    const GridPoint to = end(rooms_[static_cast<std::size_t>(guide)], guide, other);
    CarveCorridorVia(from, to, SlotArea(guide), vertical);
}

bool SpiralWay::Generate()
{
    rooms_ = {};
    crossroads_ = {};
    const auto wanted = static_cast<std::size_t>(Random().NextIntRange(6, 9));
    std::vector<std::int32_t> order(kSlots);
    for (std::int32_t i = 0; i < kSlots; ++i)
        order[static_cast<std::size_t>(i)] = i;
    map_->ShuffleIndices(order);

    std::size_t next = 0;
    // Leaves 3 cells on each side, matching the margin passed with it; a slot 11 wide allows a
    // room 5 wide.
    const auto slotMaximum = [&](const Area& area) { return Size{area.X1 - area.X0 - 6, area.Y1 - area.Y0 - 6}; };
    if (Features & WantsShop) {
        const std::int32_t slot = order[next++];
        const Area area = SlotArea(slot);
        if ((rooms_[static_cast<std::size_t>(slot)] = PlaceRoomIfFits(ShopSize, area, slotMaximum(area), false, 3)))
            rooms_[static_cast<std::size_t>(slot)]->Kind = static_cast<std::int16_t>(eRoomType::Shop);
    }
    if (Features & WantsMonsterHouse) {
        const std::int32_t slot = order[next++];
        const Area area = SlotArea(slot);
        if ((rooms_[static_cast<std::size_t>(slot)] = PlaceRoomIfFits(MonsterHouseSize, area, slotMaximum(area), true, 3)))
            rooms_[static_cast<std::size_t>(slot)]->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
    }
    // The cursor carries on after the feature slots, so no slot is used twice.
    for (; next < order.size(); ++next) {
        const std::int32_t slot = order[next];
        const Area area = SlotArea(slot);
        if (Rooms.size() < wanted)
            rooms_[static_cast<std::size_t>(slot)] = PlaceRoomIfFits({3, 3}, area, slotMaximum(area), true, 3);
        else
            crossroads_[static_cast<std::size_t>(slot)] = Crossroad(area);
    }

    for (const SlotLink& link : kRowLinks)
        Link(link.a, link.b, link.vertical);
    const std::uint32_t open = Random().Next() % 4;
    const bool choice = Random().NextBool();
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        if (corner == open) {
            const SlotLink& kept = kOpenCorner[corner][choice ? 1 : 0][0];
            Link(kept.a, kept.b, kept.vertical);
            continue;
        }
        for (const SlotLink& link : kCornerLinks[corner])
            Link(link.a, link.b, link.vertical);
    }
    // The inward link starts beside the dropped one. With corner 0 open and choice false, 0 to 5
    // stays, 0 to 1 is left out, and 1 to 6 leads into the middle row.
    const SlotLink& inward = kOpenCorner[open][choice ? 1 : 0][1];
    Link(inward.a, inward.b, inward.vertical);

    if (Direction == 1) {
        // This is the middle row's end away from the open corner, so the extra link closes a loop:
        // open corner 0 gives slot 8, joined to 3 or 13.
        const std::int32_t from = open % 2 == 1 ? 6 : 8;
        Link(from, Random().NextBool() ? from - kColumns : from + kColumns, true);
    }
    if (Random().Next() % 100 < kSpiralWayMazeChance)
        MazeRoll();
    return true;
}
