#pragma once
// What the soak does to the real program's floors besides the scripted player's play, so that its
// turns meet the paths where freed objects were reached: crowded cells (items lying on every cell a
// victim's drop could use, so that its drop finds none), deaths out of sight and in sight, enemies
// dying in poison swamps, fires whose lighter dies before them, a shop alarm with guards arriving
// in sight (and killed there), power items flying to the leader while the floor changes, and the
// floor released mid-action (back to the title with a power still in flight). It works between
// frames, on the thread that runs them, and chooses by counting (no generator of its own).

#include "app/CSceneFactory.h"
#include "app/KaSceneController.h"
#include "characters/plain/Guard.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IFloorPopulationHost.h"
#include "dungeon/map/MapPassage.h"
#include "dungeon/run/CDungeon.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "game/actors/ITurnRunHost.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

class SoakFloorEvents {
public:
    /// A turn of the floor passed (`turn` is the floor's own turn counter; `floors` counts the
    /// floors the soak has seen).
    void OnTurn(CDungeon& run, std::int32_t turn, std::int32_t floors, Kavra::SceneController::KaSceneController& scenes)
    {
        if (!run.GetMap() || !run.GetObjects() || !run.GetLeader())
            return;
        if (turn % kTurnsBetweenCrowds == 1)
            Crowd(run, turn / kTurnsBetweenCrowds);
        if (turn > 1 && turn % kTurnsBetweenDeaths == 0)
            KillOne(run, turn);
        if (turn >= kAlarmTurn && floors % 2 == 1 && armedFloor_ != floors && ArmShop(run))
            armedFloor_ = floors;
        CountGuardsGone(run, floors);
        if (IFloorPopulationHost* population = run.GetMap()->GetPopulationHost()) {
            const bool thief = population->IsThief();
            alarms += thief && !wasThief_ ? 1 : 0;
            wasThief_ = thief;
        }
        if (turn == kReleaseTurn && floors % kFloorsBetweenReleases == 0)
            ReleaseMidFlight(run, scenes);
    }

    /// Every frame: while a floor fades out to the next one, the leader collects a power
    /// beside it each frame, so that flights are under way when the floor is torn down.
    void OnFrame(CDungeon& run)
    {
        if (run.GetState() != CDungeon::kFloorPlay || run.GetStep() < 2 || !(run.GetGameFlags() & kNextFloor))
            return;
        if (CollectPowerBeside(run))
            ++flightsAtFloorChange;
    }

    /// What the events did, for the soak's closing line.
    std::string Summary() const
    {
        std::ostringstream out;
        out << crowdedItems << " items crowded, " << seenDeaths << " seen and " << unseenDeaths << " unseen deaths ("
            << swampDeaths << " in swamps, " << lighterDeaths << " fire lighters), " << swamps << " swamps, " << fires
            << " fires, " << dropsWithoutCell << " deaths whose drop found no free cell, " << shopsArmed
            << " shops left owing, " << alarms << " alarms, " << guardsRetiredInSight << " shop guards retired in sight, "
            << flightsAtFloorChange << " powers flying at floor changes, " << releases << " releases mid-flight";
        return out.str();
    }

    /// Adds what another soak's events did (a leg of its own) to this one's counts.
    void Add(const SoakFloorEvents& other)
    {
        for (const auto member : kCounts)
            this->*member += other.*member;
    }

    std::int32_t crowdedItems = 0, seenDeaths = 0, unseenDeaths = 0, swampDeaths = 0, lighterDeaths = 0;
    std::int32_t swamps = 0, fires = 0, shopsArmed = 0, alarms = 0, flightsAtFloorChange = 0, releases = 0;
    /// Deaths of a carrier with no cell left for its drop, and shop guards that left the
    /// floor where the leader saw them: the two paths a full-length soak must meet.
    std::int32_t dropsWithoutCell = 0, guardsRetiredInSight = 0;

private:
    static constexpr std::int32_t SoakFloorEvents::*kCounts[] = {
        &SoakFloorEvents::crowdedItems, &SoakFloorEvents::seenDeaths,   &SoakFloorEvents::unseenDeaths,
        &SoakFloorEvents::swampDeaths,  &SoakFloorEvents::lighterDeaths, &SoakFloorEvents::swamps,
        &SoakFloorEvents::fires,        &SoakFloorEvents::shopsArmed,   &SoakFloorEvents::alarms,
        &SoakFloorEvents::flightsAtFloorChange, &SoakFloorEvents::releases, &SoakFloorEvents::dropsWithoutCell,
        &SoakFloorEvents::guardsRetiredInSight};
    static constexpr std::int32_t kTurnsBetweenDeaths = 5;
    static constexpr std::int32_t kAlarmTurn = 8;
    static constexpr std::int32_t kReleaseTurn = 30;
    static constexpr std::int32_t kFloorsBetweenReleases = 4;
    static constexpr std::size_t kStirredEnemies = 9;
    static constexpr std::int32_t kTurnsBetweenCrowds = 40;

    static std::vector<CActor*> Enemies(const CDungeon& run)
    {
        std::vector<CActor*> enemies;
        for (IGameObj* object = run.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            auto* actor = static_cast<CActor*>(object);
            if (actor->status.category == kActorEnemy && actor->status.hp > 0 && !actor->HasFlags(kGameObjOffMap))
                enemies.push_back(actor);
        }
        return enemies;
    }
    static std::vector<const CCell*> FreeNeighbours(const CDungeon& run, const CActor& actor)
    {
        std::vector<const CCell*> free;
        const CCell* here = run.GetMap()->GetCell(actor.cell.x, actor.cell.y);
        if (!here)
            return free;
        for (const CCell* cell : here->Neighbours)
            if (cell && !cell->Occupant(kGameObjActor) && !cell->Occupant(kGameObjItem) &&
                !cell->Occupant(kGameObjLandform))
                free.push_back(cell);
        return free;
    }
    /// The cells a drop at the actor's feet could use and no item holds yet.
    static std::vector<const CCell*> FreeDropCells(const CDungeon& run, const CActor& actor)
    {
        std::vector<const CCell*> free;
        for (const GridPoint& offset : CDungeonMap::kItemDropOffsets)
            if (const CCell* cell = run.GetMap()->GetCell(actor.cell.x + offset.x, actor.cell.y + offset.y);
                cell && CanPlaceItemOnCell(nullptr, cell, *run.GetMap()))
                free.push_back(cell);
        return free;
    }
    /// Whether the actor carries something and its drop would find no free cell.
    static bool DropFindsNoCell(const CDungeon& run, const CActor& actor)
    {
        GridPoint landing;
        return actor.inventory && !actor.inventory->Items().empty() &&
               !run.GetMap()->FindItemDropPosition(landing, nullptr, {actor.cell.x, actor.cell.y});
    }
    static bool IsShopGuard(const CActor& actor) { return dynamic_cast<const Guard*>(actor.GetBehaviour()) != nullptr; }

    /// Shop guards the leader saw after the last turn and that have left the floor since.
    void CountGuardsGone(const CDungeon& run, std::int32_t floor)
    {
        if (floor != guardsFloor_) // the guards seen were on another floor
            guardsInSight_.clear();
        guardsFloor_ = floor;
        std::vector<std::int32_t> seen;
        for (IGameObj* object = run.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = static_cast<const CActor*>(object);
            if (!actor->IsRetired() && IsShopGuard(*actor) && !actor->HasFlags(kGameObjOffMap) &&
                run.GetMap()->IsTileVisible(run.GetLeader(), actor->cell))
                seen.push_back(actor->GetId());
        }
        for (const std::int32_t id : guardsInSight_) {
            const IGameObj* object = run.GetObjects()->FindById(id);
            guardsRetiredInSight += !object || object->IsRetired() ? 1 : 0;
        }
        guardsInSight_ = seen;
    }

    static bool PlaceItem(CDungeon& run, std::int32_t category, std::int32_t kind, const CCell& cell)
    {
        CDungeonItemManager* registry = ItemRegistry();
        IItemImpl* item = registry ? registry->CreateItem(category, kind) : nullptr;
        // A refused item goes with the floor object the map made for it.
        return item && run.GetMap()->PlaceItem(item, {cell.X, cell.Y}, 0);
    }

    /// Enemies in turn carry items and stand among items on every cell around them, get poison
    /// swamps beside them, or a fire lit beside them by another enemy.
    void Crowd(CDungeon& run, std::int32_t round)
    {
        if (round == 0)
            lighters_.clear();
        const std::vector<CActor*> enemies = Enemies(run);
        CDungeonItemManager* registry = ItemRegistry();
        for (std::size_t i = 0; i < enemies.size() && i < kStirredEnemies; ++i) {
            CActor& enemy = *enemies[i];
            const std::size_t kind = (i + static_cast<std::size_t>(round)) % 3;
            if (kind == 0) {
                for (std::int32_t kind : {0, 1}) { // one that does not fit goes at once
                    IItemImpl* item = registry ? registry->CreateItem(Other, kind) : nullptr;
                    if (item && !enemy.PutInInventory(item))
                        registry->DestroyItem(item, false);
                }
                for (const CCell* cell : FreeDropCells(run, enemy))
                    crowdedItems += PlaceItem(run, Other, 0, *cell) ? 1 : 0;
            } else if (kind == 1) {
                for (const CCell* cell : FreeNeighbours(run, enemy))
                    swamps += run.GetMap()->PlaceLandform(LandformKind::Poisonswamp, {cell->X, cell->Y}, 0) ? 1 : 0;
            } else if (enemies.size() > 1) {
                const std::vector<const CCell*> free = FreeNeighbours(run, enemy);
                IGameObj* fire = free.empty() ? nullptr
                                              : run.GetMap()->PlaceLandform(LandformKind::Fire, {free[0]->X, free[0]->Y}, 0);
                if (auto* burning = fire ? dynamic_cast<CFireImpl*>(CLandform::From(fire)->GetImpl()) : nullptr) {
                    CActor* lighter = enemies[(i + 1) % enemies.size()]; // another enemy
                    burning->SetOwnerActor(lighter);
                    lighters_.push_back(lighter->GetId());
                    ++fires;
                }
            }
        }
    }

    /// One enemy dies: first one standing in a swamp, else a fire's lighter, else the first
    /// crowded one, else every n-th; killed by the leader or another enemy, seen or not as the
    /// leader sees its cell.
    void KillOne(CDungeon& run, std::int32_t turn)
    {
        const std::vector<CActor*> enemies = Enemies(run);
        if (enemies.empty() || !run.GetTurns())
            return;
        CDungeonMap& map = *run.GetMap();
        CActor* victim = nullptr;
        bool inSwamp = false, lighter = false;
        // Every other death: a guard in the leader's sight during an alarm, else a carrier
        // whose drop has no cell left; the others go as below.
        IFloorPopulationHost* population = map.GetPopulationHost();
        const bool guardOrCarrier = turn % (2 * kTurnsBetweenDeaths) == 0;
        for (CActor* enemy : enemies)
            if (guardOrCarrier && !victim && population && population->IsThief() && IsShopGuard(*enemy) &&
                map.IsTileVisible(run.GetLeader(), enemy->cell))
                victim = enemy;
        for (CActor* enemy : enemies)
            if (guardOrCarrier && !victim && DropFindsNoCell(run, *enemy))
                victim = enemy;
        for (CActor* enemy : enemies) {
            const CCell* cell = map.GetCell(enemy->cell.x, enemy->cell.y);
            IGameObj* landform = cell ? cell->Occupant(kGameObjLandform) : nullptr;
            if (!victim && landform && map.Host().LandformKind(landform) == LandformKind::Poisonswamp)
                victim = enemy, inSwamp = true;
        }
        for (CActor* enemy : enemies)
            for (std::int32_t id : lighters_)
                if (!victim && enemy->GetId() == id)
                    victim = enemy, lighter = true;
        if (!victim)
            victim = enemies[static_cast<std::size_t>(turn) % enemies.size()];
        CActor* killer = run.GetLeader();
        if (turn % 2 == 0)
            for (CActor* enemy : enemies)
                if (enemy != victim)
                    killer = enemy;
        DeadInfo death;
        death.victim = victim;
        death.killer = killer;
        death.visible = map.IsTileVisible(run.GetLeader(), victim->cell) ? 1 : 0;
        dropsWithoutCell += DropFindsNoCell(run, *victim) ? 1 : 0;
        run.GetTurns()->AddDeadInfo(death);
        ++(death.visible ? seenDeaths : unseenDeaths);
        swampDeaths += inSwamp ? 1 : 0;
        lighterDeaths += lighter ? 1 : 0;
    }

    /// The leader's room becomes a shop and the leader carries its unpaid goods: walking out
    /// raises the alarm within the leader's move, and the guards come, some where the leader
    /// sees. False while the leader stands in no room.
    bool ArmShop(CDungeon& run)
    {
        CDungeonMap& map = *run.GetMap();
        IFloorPopulationHost* population = map.GetPopulationHost();
        CActor* leader = run.GetLeader();
        CDungeonItemManager* registry = ItemRegistry();
        const std::int32_t own = map.GetRoomIndexAt(leader->cell.x, leader->cell.y);
        if (!population || population->IsThief() || !registry || own < 0 ||
            static_cast<std::size_t>(own) >= map.Rooms.size())
            return false;
        // Goods with a price: money or junk would owe nothing and never raise the alarm. With
        // the leader's pack full they go at once, and the room stays as it was.
        IItemImpl* goods = registry->CreateItem(Drug, 0);
        goods->SetUnpaid();
        if (!leader->PutInInventory(goods)) {
            registry->DestroyItem(goods, false);
            return false;
        }
        map.Rooms[static_cast<std::size_t>(own)]->Kind = eRoomType::Shop;
        population->BindShopRoom(own);
        ++shopsArmed;
        return true;
    }

    /// Powers beside the leader start flying to it, and the run goes back to the title at once.
    void ReleaseMidFlight(CDungeon& run, Kavra::SceneController::KaSceneController& scenes)
    {
        bool flying = false;
        for (int i = 0; i < 3; ++i)
            flying = CollectPowerBeside(run) || flying;
        if (!flying)
            return;
        scenes.RequestScene(CSceneFactory::kTitle);
        ++releases;
    }

    /// A power on a free cell beside the leader, which collects it (a flight begins); false
    /// when no cell is free or nothing flies.
    static bool CollectPowerBeside(CDungeon& run)
    {
        CActor* leader = run.GetLeader();
        if (!leader || !leader->run || !leader->run->actions || !run.GetActions())
            return false;
        const std::vector<const CCell*> free = FreeNeighbours(run, *leader);
        if (free.empty() || !PlaceItem(run, Power, 0, *free[0]))
            return false;
        IGameObj* power = free[0]->Occupant(kGameObjItem);
        return power && leader->run->actions->collectPower(leader, power);
    }

    std::vector<std::int32_t> lighters_;
    std::vector<std::int32_t> guardsInSight_;
    std::int32_t guardsFloor_ = -1;
    std::int32_t armedFloor_ = -1;
    bool wasThief_ = false;
};
