/*
 * Answers questions about the running floor by reading the dungeon's live objects afresh on each
 * call; it keeps no results of its own. Most queries about things on the map go through OnScreen,
 * ActorsInSight or ItemsOnScreen, which limit the answer to what the leader can see now, while a
 * few also accept cells marked as seen. The menu queries read the current menu and report it only
 * in its open state. When a part of the run is absent the answer is an empty value, zero, false or
 * -1, so callers can ask at any stage of a run.
 */
#include "dungeon/run/DungeonFloorView.h"

#include "adventure/AdventurePlayer.h"
#include "app/RichTextBuffer.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/run/CDungeon.h"
#include "game/actions/CActionManager.h"
#include "game/actors/BarrageCost.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/CPlayerController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "items/IItemImpl.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/Menu.h"
#include "ui/menus/CInventoryMenu.h"
#include "ui/menus/NpcMenu.h"
#include "ui/menus/RouteSelectMenu.h"

#include <algorithm>

namespace {
// Categories as DescribeFloorItem reports them. Traps and stairs sit in the same object list as
// loose items, so the item queries have to tell them apart by these.
constexpr std::int32_t kTrapCategory = 10;
constexpr std::int32_t kStairCategory = 13;
/// The cell event kind that opens the route selection.
constexpr std::int32_t kRouteSelectEvent = 3;

bool Has(const std::vector<IFloorView::Cell>& cells, IFloorView::Cell cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
} // namespace

bool DungeonFloorView::InPlay() const
{
    return run_.GetState() == CDungeon::kFloorPlay && run_.GetStep() == 1 && run_.GetMap() &&
           run_.GetMap()->Leader;
}

bool DungeonFloorView::StoryShowing() const
{
    // The states are compared by their order, so AfterYield and whatever follows it count as
    // showing. ScriptEvent::Update holds its event open by the same threshold.
    return run_.GetStory() && run_.GetStory()->GetState() >= AdvState::AfterYield;
}

std::string DungeonFloorView::StoryLine() const
{
    std::string text;
    const AdventurePlayer* story = run_.GetStory();
    const MessageWindow* window = story ? &story->Window() : nullptr;
    // A negative offset means there is no line to fetch, and the result is then an empty string.
    const RichTextLine* line = window && window->log && window->lineOffset >= 0 ? window->log->GetLine(window->lineOffset) : nullptr;
    // A line is split into runs; only the body runs are joined, in order, so other runs do not end
    // up in the text.
    for (std::size_t run = 0; line && run < line->runs.InUse(); ++run)
        if (line->runs.At(run).IsBody())
            text += line->runs.At(run).text;
    return text;
}

std::int32_t DungeonFloorView::OpenMenu() const
{
    const DungeonMenuController* menus = run_.GetMenus();
    const Menu* current = menus ? menus->GetCurrentMenu() : nullptr;
    if (!current)
        return -1;
    // The controller gives the current menu as a pointer, so its index is found by comparing it
    // with each slot. A menu outside the slots gives -1, the same answer as no menu at all.
    for (std::int32_t index = 0; index < Menu::kMenuCount; ++index)
        if (menus->GetMenu(index) == current)
            return index;
    return -1;
}

bool DungeonFloorView::DialogShown() const
{
    return run_.GetMenus() && run_.GetMenus()->IsDialogShown();
}

std::int32_t DungeonFloorView::FloorNumber() const
{
    return run_.GetDescription() ? run_.GetDescription()->FloorNumber : 0;
}

bool DungeonFloorView::AwaitsCommand() const
{
    // The leader's turn, no action left to play, and its controller reading the keys (not
    // posted, not in the menus, not dashing).
    const TurnManager* turns = run_.GetTurns();
    const CActor* leader = run_.GetLeader();
    // The cast fails when something other than a player controller drives the leader, and then no
    // command is awaited.
    const auto* player = leader ? dynamic_cast<const CPlayerController*>(leader->GetController()) : nullptr;
    const CActionManager* actions = run_.GetActions();
    if (!InPlay() || !turns || !player || turns->GetState() != TurnManager::kLeaderTurn || player->IsDashing())
        return false;
    // Both counts matter: an action may still be waiting in the queue or already be part of a
    // batch, and either one means the turn is still playing out.
    if (actions && (actions->QueuedCount() > 0 || actions->BatchCount() > 0))
        return false;
    return player->State() == CPlayerController::kNormal || player->State() == CPlayerController::kDirection;
}

std::int32_t DungeonFloorView::TurnNumber() const
{
    return run_.GetTurns() ? run_.GetTurns()->GetTurnNumber() : 0;
}

IFloorView::Cell DungeonFloorView::Size() const
{
    const CDungeonMap* map = run_.GetMap();
    return map ? Cell{map->GetWidth(), map->GetHeight()} : Cell{0, 0};
}

IFloorView::Cell DungeonFloorView::LeaderCell() const
{
    const CActor* leader = run_.GetLeader();
    // An off-map leader gets a default Cell, the same answer as no leader, since its stored cell
    // is not a place on the floor.
    if (!leader || leader->HasFlags(kGameObjOffMap))
        return {};
    return {leader->cell.x, leader->cell.y};
}

std::int32_t DungeonFloorView::LeaderHp() const
{
    const CActor* leader = run_.GetLeader();
    return leader ? leader->status.hp : 0;
}

// Empty slots are skipped, so an index here is not a slot number. With slots 0 and 2 filled, the
// second value belongs to slot 2; PartnerPanels keeps the slot positions.
std::vector<std::int32_t> DungeonFloorView::PartnersHp() const
{
    std::vector<std::int32_t> hp;
    if (const CDungeonMap* map = run_.GetMap())
        for (const IGameObj* slot : map->Partners)
            if (const auto* partner = dynamic_cast<const CActor*>(slot))
                hp.push_back(partner->status.hp);
    return hp;
}

std::vector<IFloorView::PartnerPanel> DungeonFloorView::PartnerPanels() const
{
    // By slot, as the quick-select numbers them (an empty slot's panel names no one).
    std::vector<PartnerPanel> panels;
    // The loop stops at the smaller of PartnerCount and the slot array's size, so a count larger
    // than the array cannot index past its end.
    if (const CDungeonMap* map = run_.GetMap())
        for (std::int32_t slot = 0; slot < map->PartnerCount && slot < static_cast<std::int32_t>(map->Partners.size()); ++slot) {
            const auto* partner = dynamic_cast<const CActor*>(map->Partners[static_cast<std::size_t>(slot)]);
            panels.push_back(partner ? PartnerPanel{partner->status.type, partner->status.tactic} : PartnerPanel{});
        }
    return panels;
}

bool DungeonFloorView::TacticSelectShown() const { return run_.GetHud() && run_.GetHud()->IsTacticSelectOpen(); }

std::int32_t DungeonFloorView::LeaderMaxHp() const
{
    const CActor* leader = run_.GetLeader();
    return leader ? leader->status.GetMaxHp() : 0;
}

std::int32_t DungeonFloorView::LeaderSatiety() const
{
    const CActor* leader = run_.GetLeader();
    return leader ? leader->status.satiety : 0;
}

// Lists active conditions in ascending kind order, including those without an icon, which
// ConditionsShownAt leaves out.
std::vector<std::int32_t> DungeonFloorView::LeaderConditions() const
{
    std::vector<std::int32_t> kinds;
    if (const CActor* leader = run_.GetLeader())
        for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
            if (leader->conditions.IsActive(kind))
                kinds.push_back(kind);
    return kinds;
}

// The test for what is visible at this moment from the leader. Queries that also accept explored
// ground combine it with the cell's Seen flag.
bool DungeonFloorView::OnScreen(Cell cell) const
{
    const CDungeonMap* map = run_.GetMap();
    return map && map->Leader && map->IsTileVisible(map->Leader, {cell.x, cell.y});
}

IFloorView::Sight DungeonFloorView::SightAt(Cell at) const
{
    const CDungeonMap* map = run_.GetMap();
    const CCell* cell = map ? map->GetCell(at.x, at.y) : nullptr;
    // Decided before the terrain is looked at, so an unexplored cell reads as Unknown whether it
    // is floor or wall.
    if (!cell || (!cell->Seen && !OnScreen(at)))
        return Sight::Unknown;
    return cell->IsFloor() ? Sight::Open : Sight::Wall;
}

// The common source for enemies, characters, conditions and auras. It leaves out the leader and
// returns pointers still owned by the game, so use them at once and do not keep them across
// updates.
std::vector<const CActor*> DungeonFloorView::ActorsInSight() const
{
    std::vector<const CActor*> actors;
    const CGameObjManager* objects = run_.GetObjects();
    const CDungeonMap* map = run_.GetMap();
    if (!objects || !map || !map->Leader)
        return actors;
    for (IGameObj* object = objects->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = dynamic_cast<const CActor*>(object);
        if (actor && actor != map->Leader && SeesActor(*actor, *map))
            actors.push_back(actor);
    }
    return actors;
}

// Pairs each item object in view with its facts. Traps, stairs and shop goods are all in the list,
// hidden traps among them, so a caller must check the facts before passing an entry on.
std::vector<DungeonFloorView::ShownItem> DungeonFloorView::ItemsOnScreen() const
{
    std::vector<ShownItem> items;
    const CGameObjManager* objects = run_.GetObjects();
    const CDungeonMap* map = run_.GetMap();
    if (!objects || !map || !map->Leader)
        return items;
    for (IGameObj* object = objects->First(kGameObjItem); object; object = CGameObjManager::Next(object))
        if (!object->HasFlags(kGameObjOffMap) && object->visible && OnScreen({object->cell.x, object->cell.y}))
            items.push_back({{object->cell.x, object->cell.y}, map->Host().DescribeFloorItem(object)});
    return items;
}

std::vector<IFloorView::Cell> DungeonFloorView::EnemiesInSight(bool bossesOnly) const
{
    std::vector<Cell> cells;
    const CDungeonMap* map = run_.GetMap();
    for (const CActor* actor : ActorsInSight()) {
        if (actor->status.category != kActorEnemy)
            continue;
        // The map needs no null check here, because ActorsInSight returns an empty list without
        // one. Bosses are told from other enemies by their id being among the map's boss handles.
        if (bossesOnly && std::find(map->BossHandles.begin(), map->BossHandles.end(), actor->GetId()) == map->BossHandles.end())
            continue;
        cells.push_back({actor->cell.x, actor->cell.y});
    }
    return cells;
}

// A visible tile is not enough: the actor must also be on the map, be shown itself and pass the
// map's own check of the leader's sight.
bool DungeonFloorView::SeesActor(const CActor& actor, const CDungeonMap& map) const
{
    return !actor.HasFlags(kGameObjOffMap) && actor.visible && OnScreen({actor.cell.x, actor.cell.y}) &&
           map.IsInLeaderSight(&actor);
}

std::vector<IFloorView::Cell> DungeonFloorView::VisibleEnemies() const { return EnemiesInSight(false); }

std::vector<IFloorView::Cell> DungeonFloorView::VisibleBosses() const { return EnemiesInSight(true); }

// Keeps only conditions that have an icon, as those are the ones that can be read off the screen.
// If two actors in sight share the cell, the kinds of both are added.
std::vector<std::int32_t> DungeonFloorView::ConditionsShownAt(Cell cell) const
{
    std::vector<std::int32_t> kinds;
    for (const CActor* actor : ActorsInSight())
        if (actor->cell.x == cell.x && actor->cell.y == cell.y)
            for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
                if (ConditionIconIndex(kind) >= 0 && actor->conditions.IsActive(kind))
                    kinds.push_back(kind);
    return kinds;
}

// The first actor in sight on the cell that has a behaviour decides the answer; -1 is returned
// when there is none.
std::int32_t DungeonFloorView::AuraShownAt(Cell cell) const
{
    for (const CActor* actor : ActorsInSight())
        if (actor->cell.x == cell.x && actor->cell.y == cell.y && actor->GetBehaviour())
            return actor->GetBehaviour()->AuraShown();
    return -1;
}

IFloorView::Barrage DungeonFloorView::LeaderBarrage() const
{
    // The head-up display's icon and pips: never more than five pips, whatever the stock.
    const CActor* leader = run_.GetLeader();
    if (!leader)
        return {};
    // The type indexes both the stock and the cost table, so it is held to 0 to 3; a type of 7
    // would read as 3.
    const std::int32_t kind = std::clamp<std::int32_t>(leader->status.barrageType, 0, 3);
    // Whole shots only. If a shot cost 10, a stock of 37 would show 3 pips, and 64 would come to 6
    // and be cut to 5.
    return {kind, std::min(5, leader->status.barragePower[static_cast<std::size_t>(kind)] / kBarrageCost[kind])};
}

// Unlike ItemsOnScreen, this also lists items lying on cells seen earlier, so it walks the object
// list itself.
std::vector<IFloorView::Cell> DungeonFloorView::VisibleItems() const
{
    std::vector<Cell> cells;
    const CGameObjManager* objects = run_.GetObjects();
    const CDungeonMap* map = run_.GetMap();
    if (!objects || !map || !map->Leader)
        return cells;
    for (IGameObj* object = objects->First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
        if (object->HasFlags(kGameObjOffMap) || !object->visible)
            continue;
        const IFloorMapHost::FloorItemFacts facts = map->Host().DescribeFloorItem(object);
        // Leaves only items free to pick up: stairs and traps have their own queries, unpaid goods
        // belong to VisibleGoods, and a negative category is not treated as an item.
        if (facts.Category == kStairCategory || facts.Category == kTrapCategory || facts.Category < 0 || facts.Unpaid)
            continue;
        const CCell* cell = map->GetCell(object->cell.x, object->cell.y);
        if (cell && (cell->Seen || OnScreen({cell->X, cell->Y})))
            cells.push_back({cell->X, cell->Y});
    }
    return cells;
}

std::vector<IFloorView::Character> DungeonFloorView::VisibleCharacters() const
{
    std::vector<Character> characters;
    // Takes everyone in sight who is not an enemy. The flag after the type is true only for the
    // friend category, so callers can tell friends from the others.
    for (const CActor* actor : ActorsInSight())
        if (actor->status.category != kActorEnemy)
            characters.push_back({{actor->cell.x, actor->cell.y}, actor->status.type, actor->status.category == kActorFriend,
                                  actor->GetFacing()});
    return characters;
}

std::vector<IFloorView::Cell> DungeonFloorView::VisibleGoods() const
{
    std::vector<Cell> cells;
    for (const ShownItem& item : ItemsOnScreen())
        if (item.facts.Unpaid)
            cells.push_back(item.cell);
    return cells;
}

// Scans the whole map row by row. The cell type is tested first, so the costlier sight check runs
// for water cells only, and water not yet explored is left out.
std::vector<IFloorView::Cell> DungeonFloorView::KnownWater() const
{
    std::vector<Cell> cells;
    const CDungeonMap* map = run_.GetMap();
    if (!map)
        return cells;
    for (std::int32_t y = 0; y < map->GetHeight(); ++y)
        for (std::int32_t x = 0; x < map->GetWidth(); ++x)
            if (const CCell* cell = map->GetCell(x, y); cell->Type == eCellType::Water && SightAt({x, y}) != Sight::Unknown)
                cells.push_back({x, y});
    return cells;
}

std::vector<IFloorView::Cell> DungeonFloorView::VisibleTraps() const
{
    std::vector<Cell> cells;
    // A trap that has not been revealed is dropped here, so callers do not learn of it before the
    // player does.
    for (const ShownItem& item : ItemsOnScreen())
        if (item.facts.Category == kTrapCategory && item.facts.Revealed)
            cells.push_back(item.cell);
    return cells;
}

std::vector<IFloorView::Cell> DungeonFloorView::MarkedCells() const
{
    // A boss's markers are not floor objects: she hands them to the object pass each frame,
    // and those in the camera's view are drawn over the floor, lit or not.
    std::vector<Cell> cells;
    const CGameObjManager* objects = run_.GetObjects();
    const CDungeonMap* map = run_.GetMap();
    if (!objects || !map || !map->Leader)
        return cells;
    const IMapCameraView* camera = map->GetCameraView();
    for (const IGameObj* marker : objects->TransientDrawsOfLastUpdate()) {
        const Cell cell{marker->cell.x, marker->cell.y};
        // Several markers may fall on one cell; the cell is listed once. Hidden markers and those
        // outside the map are passed over.
        if (!marker->visible || !map->GetCell(cell.x, cell.y) || Has(cells, cell))
            continue;
        // Without a camera there is no view to test against, and every marker that got this far is
        // kept.
        if (camera) {
            const IMapCameraView::ViewRect view = camera->GetViewRect();
            const float left = static_cast<float>(cell.x) * CDungeonMap::kCellSize;
            const float top = static_cast<float>(cell.y) * CDungeonMap::kCellSize;
            // Drops cells that do not overlap the view; merely touching an edge does not count. If
            // cells were 32 wide, cell 3 would span 96 to 128, so a view starting at 128 misses it
            // and one starting at 127 still shows it.
            if (left >= view.Right || left + CDungeonMap::kCellSize <= view.Left || top >= view.Bottom ||
                top + CDungeonMap::kCellSize <= view.Top)
                continue;
        }
        cells.push_back(cell);
    }
    return cells;
}

// Lists Onbashira landforms on cells visible now; one on a cell that was only seen earlier is left
// out.
std::vector<IFloorView::Cell> DungeonFloorView::VisiblePillars() const
{
    std::vector<Cell> cells;
    const CGameObjManager* objects = run_.GetObjects();
    const CDungeonMap* map = run_.GetMap();
    if (!objects || !map || !map->Leader)
        return cells;
    for (IGameObj* object = objects->First(kGameObjLandform); object; object = CGameObjManager::Next(object))
        if (OnScreen({object->cell.x, object->cell.y}) && map->Host().LandformKind(object) == LandformKind::Onbashira)
            cells.push_back({object->cell.x, object->cell.y});
    return cells;
}

IFloorView::KindsShown DungeonFloorView::KindsInSight() const
{
    KindsShown shown;
    // Enemies and other characters go into the same list, one entry per actor, so a kind can
    // appear more than once.
    for (const CActor* actor : ActorsInSight())
        shown.characters.push_back(actor->status.type);
    const Cell leader = LeaderCell();
    for (const ShownItem& item : ItemsOnScreen()) {
        const IFloorMapHost::FloorItemFacts& facts = item.facts;
        // Unrevealed traps enter this branch too and are then dropped. Testing Revealed in the
        // outer condition would send them on to the item branch below and give them away as items.
        if (facts.Category == kTrapCategory) {
            if (facts.Revealed)
                shown.traps.push_back(facts.Kind);
            if (facts.Revealed && item.cell == leader)
                shown.trapUnderLeader = facts.Kind;
        } else if (facts.Category >= 0 && facts.Category != kStairCategory) {
            // Only the category, the kind and the place are filled in for an item on the floor;
            // the other fields keep their defaults.
            ItemLine line;
            line.category = facts.Category;
            line.kind = facts.Kind;
            line.inPack = false;
            shown.items.push_back(line);
        }
    }
    return shown;
}

// Returns the first stairs in object order whose cell is seen or visible now, and nothing while
// none has been found.
std::optional<IFloorView::Cell> DungeonFloorView::StairsCell() const
{
    const CGameObjManager* objects = run_.GetObjects();
    const CDungeonMap* map = run_.GetMap();
    if (!objects || !map)
        return std::nullopt;
    for (IGameObj* object = objects->First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
        if (object->HasFlags(kGameObjOffMap) || map->Host().DescribeFloorItem(object).Category != kStairCategory)
            continue;
        const CCell* cell = map->GetCell(object->cell.x, object->cell.y);
        if (cell && (cell->Seen || OnScreen({cell->X, cell->Y})))
            return Cell{cell->X, cell->Y};
    }
    return std::nullopt;
}

// The gate is a cell event, not a floor object, so the map's cells are searched. The event must be
// of the route type, the same value as kEventRouteSelect, and be set off by talking; its cell must
// be seen or visible.
std::optional<IFloorView::Cell> DungeonFloorView::RouteGateCell() const
{
    const CDungeonMap* map = run_.GetMap();
    if (!map)
        return std::nullopt;
    for (const auto& cell : map->Cells)
        if (cell && cell->Event && cell->Event->type == kRouteSelectEvent && cell->Event->mode == kEventModeTalk &&
            (cell->Seen || OnScreen({cell->X, cell->Y})))
            return Cell{cell->X, cell->Y};
    return std::nullopt;
}

IFloorView::ItemScreen DungeonFloorView::ItemScreenShown() const
{
    ItemScreen screen;
    const DungeonMenuController* menus = run_.GetMenus();
    const auto* items = menus ? dynamic_cast<const CInventoryMenu*>(menus->GetCurrentMenu()) : nullptr;
    // A menu that is current but in another state, or a different menu, yields the default screen,
    // so callers do not act on rows that cannot be used yet.
    if (!items || items->GetState() != Menu::StateOpen)
        return screen;
    screen.open = true;
    screen.choosing = !items->GetPath().empty();
    screen.tab = items->GetTab();
    // Rows are copied in the menu's order and hold plain values, so the result stays usable after
    // the item objects change or go away.
    for (const IItemImpl* item : items->GetList()) {
        ItemLine line;
        line.category = item->GetCategory();
        line.kind = item->GetKind();
        line.worn = item->HasStatus(kItemEquipped);
        // The list may hold items from elsewhere than the inventory; this flag tells them apart.
        line.inPack = item->GetHolderKind() == eItemHolder::Inventory;
        line.freePlaces = item->FreePlaces();
        line.strength = item->GetGrowth();
        line.correction = item->GetCorrection();
        line.rank = item->GetRank();
        line.frozen = item->HasStatus(kItemFrozen);
        line.unpaid = item->IsUnpaid();
        screen.lines.push_back(line);
    }
    screen.cursor = items->GetCursor();
    for (const std::uint8_t command : items->GetCommands())
        screen.commands.push_back(command);
    screen.commandCursor = items->GetCommandCursor();
    return screen;
}

IFloorView::RouteList DungeonFloorView::RoutesShown() const
{
    RouteList list;
    const DungeonMenuController* menus = run_.GetMenus();
    const auto* routes = menus ? dynamic_cast<const RouteSelectMenu*>(menus->GetCurrentMenu()) : nullptr;
    // The page number is used as an index just below, so it is checked against both ends first:
    // with 3 pages only 0 to 2 pass, and otherwise the list stays empty.
    if (!routes || routes->GetState() != Menu::StateOpen || routes->GetPage() < 0 ||
        routes->GetPage() >= static_cast<std::int32_t>(routes->GetPages().size()))
        return list;
    // Gives one flag per route on the current page, in page order; the mask picks the cleared bit
    // out of the route's state.
    for (const RouteInfo* route : routes->GetPages()[static_cast<std::size_t>(routes->GetPage())])
        list.cleared.push_back((route->state & RouteSelectMenu::kCleared) != 0);
    list.row = routes->GetRow();
    list.page = routes->GetPage();
    list.pages = static_cast<std::int32_t>(routes->GetPages().size());
    return list;
}

IFloorView::Choices DungeonFloorView::ChoicesShown() const
{
    Choices shown;
    const DungeonMenuController* menus = run_.GetMenus();
    const auto* npc = menus ? dynamic_cast<const NpcMenu*>(menus->GetCurrentMenu()) : nullptr;
    if (!npc || npc->GetState() != Menu::StateOpen || npc->GetView() != NpcMenu::ViewChoosing)
        return shown;
    const ChoiceBox& choices = npc->Choices();
    // Either bit is enough to report nothing: a hidden box cannot be read, and a decided one no
    // longer takes an answer.
    if (choices.flags & (ChoiceBox::Hidden | ChoiceBox::Decided))
        return shown;
    for (std::int32_t i = 0; i < choices.count; ++i)
        shown.answers.push_back(choices.answers[i]);
    shown.cursor = choices.cursor;
    return shown;
}
