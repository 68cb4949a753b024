/*
 * Scatters the floor's loose items over room cells. Present asks ComputeDestinations for a list of
 * item ids and target cells, then hands that list to LiftItems and, after it, to DropItems. The
 * lift must be complete before the first drop, because a destination may be a cell another moving
 * item still lies on. Unseen, both run at once; seen, they are queued as timed steps with smoke
 * and sound.
 */
#include "characters/changers/RiddleRellocation.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/changers/Kaguya.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "items/ItemTypes.h"

#include <algorithm>

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr float kDropDelay = 0.2f;
const char* const kMovedLine = "フロアの地殻変動が起きたようだ。";

using Facts = IFloorMapHost::FloorItemFacts;

// Such an item is given no move, and its cell is kept out of the candidates.
bool Stays(const Facts& facts) { return facts.WarpTrap || facts.Unpaid; }

bool NextToEntrance(const CCell& cell)
{
    for (const CCell* neighbour : cell.Neighbours)
        if (neighbour && neighbour->Type == eCellType::Entrance)
            return true;
    return false;
}

/// Takes the drawn cell out of every list it is in.
void Withdraw(std::vector<GridPoint>& list, GridPoint cell) { std::erase(list, cell); }

} // namespace

RiddleRellocation::RiddleRellocation(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 2;
    rangeType = 0;
}

bool RiddleRellocation::IsMovable(IGameObj* floorItem) const
{
    const Facts facts = map->Host().DescribeFloorItem(floorItem);
    return facts.Category >= 0 && !Stays(facts);
}

bool RiddleRellocation::CanChoose(IGameObj*) const
{
    if (!map)
        return false;
    for (IGameObj* item : map->Host().FloorItems())
        if (IsMovable(item))
            return true;
    return false;
}

bool RiddleRellocation::IsVisibleToPlayer() const
{
    if (!attacker || !map)
        return false;
    if (map->IsTileVisible(attacker, attacker->cell))
        return true;
    const bool trapsShown = TrapsShown(map);
    for (IGameObj* item : map->Host().FloorItems()) {
        if (!IsMovable(item) || !map->IsTileVisible(item, item->cell))
            continue;
        // A hidden trap on a shown cell does not count, or showing the riddle would give the trap
        // away.
        const Facts facts = map->Host().DescribeFloorItem(item);
        if (facts.Category != Trap || facts.Revealed || trapsShown)
            return true;
    }
    return false;
}

// Needs both attacker and map, which Present checks first. It draws from the run's generator, so a
// second call may give other cells.
std::vector<RiddleRellocation::Move> RiddleRellocation::ComputeDestinations() const
{
    IFloorMapHost& host = map->Host();
    std::vector<GridPoint> all, trapCells, stairCells;
    for (std::int32_t y = 0; y < map->GetHeight(); ++y)
        for (std::int32_t x = 0; x < map->GetWidth(); ++x) {
            const CCell* cell = map->GetCell(x, y);
            if (!cell || !cell->IsFloor() || cell->Room < 0 || (cell->Flags & CCell::kSanctuary))
                continue;
            // The cell of an item that will itself move stays a candidate, so an item can even
            // draw the cell it already lies on.
            if (IGameObj* lying = cell->Occupant(kGameObjItem); lying && Stays(host.DescribeFloorItem(lying)))
                continue;
            IGameObj* landform = cell->Occupant(kGameObjLandform);
            if (landform && !host.LetsItemsLie(landform))
                continue;
            const CRoom* room = map->GetRoom(cell->Room);
            const eRoomType kind = room ? room->Kind : eRoomType::Normal;
            if (kind == eRoomType::Shop && NextToEntrance(*cell))
                continue;
            // The lists differ in landforms: a cell whose landform lets items lie is open to plain
            // items, but not to traps or stairs.
            all.push_back({x, y});
            if (cell->Type != eCellType::Door && !landform)
                trapCells.push_back({x, y});
            if (!landform && kind != eRoomType::Shop && kind != eRoomType::BuriedTreasure)
                stairCells.push_back({x, y});
        }

    Kavra::Random::IKavraRandomGenerator& random = RandomOf(*attacker, *map);
    std::vector<Move> moves;
    const std::vector<IGameObj*> items = host.FloorItems();
    const auto pass = [&](std::vector<GridPoint>& from, auto wanted) {
        for (IGameObj* item : items) {
            const Facts facts = host.DescribeFloorItem(item);
            if (facts.Category < 0 || Stays(facts) || !wanted(facts.Category) || from.empty())
                continue;
            // The list is not empty here, since the test above skips the item first. With 5 cells
            // left and a draw of 17, index 17 % 5 = 2 is taken; removing the cell from the three
            // lists keeps later draws off it.
            const GridPoint to = from[random.Next() % from.size()];
            for (auto* list : {&all, &trapCells, &stairCells})
                Withdraw(*list, to);
            moves.push_back({item->GetId(), to});
        }
    };
    // Plain items may use any listed cell, so they go last; earlier they could use up the cells
    // that stairs and traps accept.
    pass(stairCells, [](std::int32_t category) { return category == Stair; });
    pass(trapCells, [](std::int32_t category) { return category == Trap; });
    pass(all, [](std::int32_t category) { return category != Stair && category != Trap; });

    // An item left without a cell keeps its own: nothing may land on it there.
    for (bool changed = true; changed;) {
        // Example: A moves to B's cell, C to A's, and B got none. B's turn cancels A's move, so A
        // now stays and C's move must go too; if A was already passed, that takes another round.
        // The rounds end because each repeat follows the removal of a move.
        changed = false;
        for (IGameObj* item : items) {
            const bool moving = std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.itemId == item->GetId(); });
            if (moving)
                continue;
            changed |= std::erase_if(moves, [&](const Move& m) { return m.to == item->cell; }) > 0;
        }
    }
    return moves;
}

void RiddleRellocation::LiftItems(CDungeonMap& map, const std::vector<Move>& moves)
{
    for (const Move& move : moves)
        if (IGameObj* item = map.Host().FindObject(move.itemId))
            map.RemoveObject(item);
}

void RiddleRellocation::DropItems(CDungeonMap& map, const std::vector<Move>& moves)
{
    for (const Move& move : moves) {
        // Looked up by id again, as the drop may run later than the draw; an item not found is
        // skipped.
        IGameObj* item = map.Host().FindObject(move.itemId);
        if (!item)
            continue;
        map.PutObject(move.to.x, move.to.y, item);
        const CCell* cell = map.GetCell(move.to.x, move.to.y);
        if (IGameObj* landform = cell ? cell->Occupant(kGameObjLandform) : nullptr)
            landform->OnEnter(item);
    }
}

void RiddleRellocation::Present()
{
    if (!attacker || !map)
        return;
    const float t = Kaguya::OpenRiddle(*this, visibleToPlayer);
    const std::vector<Move> moves = ComputeDestinations();
    CDungeonMap* floor = map;
    if (!visibleToPlayer) {
        LiftItems(*floor, moves);
        DropItems(*floor, moves);
        Log(*this, false, CharacterKit::Line(Kaguya::kSelectionLine, attacker), t);
        Log(*this, false, kMovedLine, t);
        return;
    }
    const float t2 = t + kDropDelay;
    const bool trapsShown = TrapsShown(map);
    bool lifted = false, dropped = false;
    for (const Move& move : moves) {
        IGameObj* item = map->Host().FindObject(move.itemId);
        if (!item)
            continue;
        // A trap the player cannot see moves with the others but without smoke, so neither its old
        // nor its new cell is betrayed.
        const Facts facts = map->Host().DescribeFloorItem(item);
        if (facts.Category == Trap && !facts.Revealed && !trapsShown)
            continue;
        if (map->IsTileVisible(item, item->cell)) {
            Smoke(*this, item->cell, kRiddleSmokeRate, t);
            lifted = true;
        }
        if (map->IsTileVisible(item, move.to)) {
            Smoke(*this, move.to, kRiddleSmokeRate, t2);
            dropped = true;
        }
    }
    if (lifted)
        Sound(*this, kAppearSe, t);
    if (dropped)
        Sound(*this, kAppearSe, t2);
    // These steps run after Present has returned, so each holds its own copy of the moves. With t
    // = 1.0 the lift comes at 1.0 and the drop at 1.2.
    At(*this, t, nullptr, nullptr, [floor, moves](IGameObj*, IGameObj*) { LiftItems(*floor, moves); });
    At(*this, t2, nullptr, nullptr, [floor, moves](IGameObj*, IGameObj*) { DropItems(*floor, moves); });
    Log(*this, true, CharacterKit::Line(Kaguya::kSelectionLine, attacker), t);
    Log(*this, true, kMovedLine, t);
}
