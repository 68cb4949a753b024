/*
 * Carves a floor from areas cut out of the map, some given rooms and the rest a crossroad point.
 * Generate fills regions_ in shuffled order, lists neighbouring pairs in candidates_, and has Span
 * build the links that tie the groups together before a few loops are added. Candidates refer to
 * regions by index, so regions_ must be complete and keep its order from FindCandidates on. Group
 * bits decide which links are needed, and Build marks each link and counts it on both regions.
 */
#include "dungeon/map/Racanhack.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kRacanhackSplitLimit = 18;
constexpr std::int32_t kRacanhackSplitEdge = 9;
constexpr std::int32_t kRoomMargin = 3;
constexpr std::int32_t kRacanhackFeatureRoom = 6; // an area must exceed a feature size by this much
constexpr IMapGenerator::Size kRacanhackLargest{20, 20};
constexpr std::int32_t kRacanhackMazeChance = 70;

bool Overlap(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1)
{
    // The ranges are half open, so ranges that merely touch do not overlap: 0 to 10 and 10 to 20
    // fail on b0 < a1. Areas meeting just at a corner are therefore no neighbours.
    return a0 < b1 && b0 < a1;
}

} // namespace

bool Racanhack::Generate()
{
    regions_.clear();
    candidates_.clear();
    auto wanted = static_cast<std::size_t>(Random().NextIntRange(6, 9));
    // The extra areas leave space for crossroads: with 7 rooms wanted and 2 drawn here, 9 areas
    // are asked for. If the split yields just 6, wanted drops to 6 below.
    const auto target = wanted + static_cast<std::size_t>(Random().NextIntRange(0, 3));
    const std::vector<Area> areas = SplitAreas(target, kRacanhackSplitLimit, kRacanhackSplitEdge);
    wanted = std::min(wanted, areas.size());
    std::vector<std::int32_t> order(areas.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    // FillRegions takes regions from the front, so this shuffle puts feature rooms and crossroads
    // in random places.
    map_->ShuffleIndices(order);
    for (const std::int32_t index : order) {
        Region region;
        region.area = areas[static_cast<std::size_t>(index)];
        regions_.push_back(region);
    }

    FillRegions(wanted);
    FindCandidates();
    Span();
    // A treasure area can stand between the rooms and leave them in groups no link joins:
    // corridors may then pass around its edge, the treasure room itself still joined to nothing.
    if (RoomsApart()) {
        OpenTreasureArea();
        Span();
    }

    // Loops: one or two more links between joined regions.
    const auto loops = static_cast<std::size_t>(Random().NextIntRange(1, 2));
    // Span has left no unbuilt link between different groups, so these links just close loops and
    // the groups need no update. Group 0 marks crossroads the network never reached, which stay
    // out.
    std::vector<std::int32_t> spare;
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (!candidates_[i].built && regions_[candidates_[i].a].group != 0 && regions_[candidates_[i].b].group != 0)
            spare.push_back(static_cast<std::int32_t>(i));
    map_->ShuffleIndices(spare);
    for (std::size_t i = 0; i < std::min(loops, spare.size()); ++i)
        Build(candidates_[static_cast<std::size_t>(spare[i])]);

    // At most one room becomes a maze: rooms with a nonzero Kind are passed over, and the search
    // moves on when MakeMaze declines.
    if (Random().Next() % 100 < kRacanhackMazeChance)
        for (Region& region : regions_)
            if (region.room && region.room->Kind == 0 && MakeMaze(*region.room))
                break;
    return true;
}

// Spanning: join different groups, the least-linked pair first, until no link joins two.
void Racanhack::Span()
{
    for (;;) {
        Candidate* best = nullptr;
        std::int32_t bestLinks = std::numeric_limits<std::int32_t>::max();
        for (Candidate& link : candidates_) {
            if (link.built || regions_[link.a].group == regions_[link.b].group)
                continue;
            const std::int32_t links = regions_[link.a].links + regions_[link.b].links;
            // The strict comparison keeps the earliest candidate on a tie; a pair with 0 and 1
            // links beats one with 1 and 1.
            if (links < bestLinks) {
                bestLinks = links;
                best = &link;
            }
        }
        if (!best)
            break;
        Build(*best);
        // The joined group spreads along the built links to every region they reach.
        const std::uint16_t joined = regions_[best->a].group | regions_[best->b].group;
        // Build has already marked the new link, so a walk from one end also reaches the other
        // side. Joining groups 1 and 2 gives 3 to each region reached; joining that with 4 gives
        // 7.
        std::vector<std::size_t> open{best->a};
        std::vector<bool> seen(regions_.size());
        seen[best->a] = true;
        while (!open.empty()) {
            const std::size_t at = open.back();
            open.pop_back();
            regions_[at].group = joined;
            for (const Candidate& link : candidates_) {
                if (!link.built || (link.a != at && link.b != at))
                    continue;
                const std::size_t other = link.a == at ? link.b : link.a;
                if (!seen[other]) {
                    seen[other] = true;
                    open.push_back(other);
                }
            }
        }
    }
}

bool Racanhack::RoomsApart() const
{
    // Zero can mean nothing seen yet because FillRegions gives each room that links may join a
    // nonzero bit. With no such rooms the answer is false.
    std::uint16_t seen = 0;
    for (const Region& region : regions_) {
        if (!JoinedRoom(region))
            continue;
        if (seen && region.group != seen)
            return true;
        seen = region.group;
    }
    return false;
}

void Racanhack::OpenTreasureArea()
{
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        Region& treasure = regions_[i];
        if (!IsTreasure(treasure))
            continue;
        // The room keeps three cells from its area's edges: a corridor one cell inside the
        // top-left corner never touches it.
        treasure.crossroad = {treasure.area.X0 + 1, treasure.area.Y0 + 1};
        // FindCandidates skipped these pairs, so none is listed twice. AddCandidate drops areas
        // that share no edge, and the smaller index goes first as in the other candidates.
        for (std::size_t j = 0; j < regions_.size(); ++j)
            if (j != i)
                AddCandidate(std::min(i, j), std::max(i, j));
    }
}

void Racanhack::FillRegions(std::size_t wanted)
{
    const bool grow = Random().Next() % 100 < 50;
    std::uint16_t nextGroup = 1;
    const auto exceeds = [](const Area& area, Size size) {
        return area.X1 - area.X0 > size.Width + kRacanhackFeatureRoom && area.Y1 - area.Y0 > size.Height + kRacanhackFeatureRoom;
    };
    // Takes the first free region that is large enough and accepts the room, trying further ones
    // when PlaceRoomIfFits returns null. If none works, the floor goes without that feature.
    const auto place = [&](Size minimum, Size maximum, bool grows, eRoomType kind) {
        for (Region& region : regions_) {
            if (region.room || !exceeds(region.area, minimum))
                continue;
            region.room = PlaceRoomIfFits(minimum, region.area, maximum, grows, kRoomMargin);
            if (!region.room)
                continue;
            region.room->Kind = static_cast<std::int16_t>(kind);
            // A treasure room keeps group 0 like a crossroad, so once opened its area can join any
            // group.
            if (kind != eRoomType::BuriedTreasure) {
                region.group = nextGroup;
                nextGroup = static_cast<std::uint16_t>(nextGroup << 1);
            }
            return;
        }
    };
    if (Features & WantsShop)
        place(ShopSize, kRacanhackLargest, false, eRoomType::Shop);
    if (Features & WantsMonsterHouse)
        place(MonsterHouseSize, kRacanhackLargest, grow, eRoomType::MonsterHouse);
    if (Features & WantsTreasure)
        place(TreasureSize, TreasureSize, false, eRoomType::BuriedTreasure);
    for (Region& region : regions_) {
        if (region.room)
            continue;
        // An area whose room does not fit falls through and becomes a crossroad too.
        if (Rooms.size() < wanted) {
            region.room = PlaceRoomIfFits({3, 3}, region.area, kRacanhackLargest, grow, kRoomMargin);
            if (region.room) {
                region.group = nextGroup;
                nextGroup = static_cast<std::uint16_t>(nextGroup << 1);
                continue;
            }
        }
        region.crossroad = Crossroad(region.area);
    }
}

void Racanhack::FindCandidates()
{
    for (std::size_t i = 0; i < regions_.size(); ++i)
        for (std::size_t j = i + 1; j < regions_.size(); ++j)
            if (!IsTreasure(regions_[i]) && !IsTreasure(regions_[j]))
                AddCandidate(i, j);
}

void Racanhack::AddCandidate(std::size_t i, std::size_t j)
{
    const Area& a = regions_[i].area;
    const Area& b = regions_[j].area;
    // One area's end must equal the other's start, and the ranges across that edge must overlap.
    // Areas 0,0 to 20,15 and 20,10 to 40,30 meet at x 20 and overlap in y from 10 to 15, giving a
    // horizontal link.
    if ((a.X1 == b.X0 || b.X1 == a.X0) && Overlap(a.Y0, a.Y1, b.Y0, b.Y1))
        candidates_.push_back({i, j, false});
    else if ((a.Y1 == b.Y0 || b.Y1 == a.Y0) && Overlap(a.X0, a.X1, b.X0, b.X1))
        candidates_.push_back({i, j, true});
}

bool Racanhack::IsTreasure(const Region& region)
{
    return region.room && region.room->Kind == static_cast<std::int16_t>(eRoomType::BuriedTreasure);
}

GeneratorRoom* Racanhack::JoinedRoom(const Region& region)
{
    return IsTreasure(region) ? nullptr : region.room;
}

GridPoint Racanhack::LinkEnd(Region& self, const Region& other, bool vertical)
{
    GeneratorRoom* room = JoinedRoom(self);
    if (!room)
        return self.crossroad;
    // The areas touch without overlapping, so comparing their start edges tells which is above or
    // to the left; the upper one leaves by its South side.
    const std::int32_t side = vertical ? (self.area.Y0 < other.area.Y0 ? GeneratorRoom::South : GeneratorRoom::North)
                                       : (self.area.X0 < other.area.X0 ? GeneratorRoom::East : GeneratorRoom::West);
    return StepOutDoor(side, *room);
}

void Racanhack::Build(Candidate& link)
{
    Region& a = regions_[link.a];
    Region& b = regions_[link.b];
    // The middle run lies on the edge the two areas share, an edge of the first area: each
    // corridor is carved from the second area toward the first.
    if (JoinedRoom(a) && JoinedRoom(b)) {
        ConnectRoomsVia(*b.room, *a.room, a.area, link.vertical);
    } else {
        const GridPoint to = LinkEnd(a, b, link.vertical);
        const GridPoint from = LinkEnd(b, a, link.vertical);
        CarveCorridorVia(from, to, a.area, link.vertical);
    }
    link.built = true;
    ++a.links;
    ++b.links;
}
