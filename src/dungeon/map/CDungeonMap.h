#pragma once
// The current floor: a grid of linked cells, its rooms and tile layers, the party and the
// handle lists, and the services through which the rest of the game moves, places, sees and
// removes things on the floor. It draws from an injected random generator and reaches the
// rest of the game through its host.

#include "app/SerializeObject.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IMapLayer.h"
#include "dungeon/map/MapTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kavra {
class CTexCache;
class KaRenderQueue;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}
namespace Kavra::Random {
class IKavraRandomGenerator;
}

class DarknessOverlay;
class Minimap;

class IFloorMapHost;
class IFloorPopulationHost;
class IGameObj;
class IMapGenerator;
class IItemImpl;
class IMapCameraView;
struct DropRow;
struct DungeonDescription;
struct ShopRecord;
struct FloatPoint;

class CDungeonMap : public SerializeObject {
public:
    static constexpr std::size_t kMaxPartners = 2;
    /// Saves above this format hold the partner ids; older ones rebuild partners from Friends.
    static constexpr std::uint32_t kLastVersionWithoutPartnerIds = 0x10002;
    /// Saves of this format and lower keep the floor items after the map record.
    static constexpr std::uint32_t kLastVersionWithLegacyItems = 0x10000;
    /// A cell is 100 world units wide and high.
    static constexpr float kCellSize = 100.0f;

    // Run-state floor flag bits the map reads.
    static constexpr std::uint32_t kFloorFlagEnemyPack = 0x04;
    static constexpr std::uint32_t kFloorFlagLit = 0x10;

    /// The scratch list of the route search, and the cells its last search marked.
    struct PathOpenList {
        std::vector<CCell*> Cells;
        std::size_t Count = 0;
        /// Every cell the search marked since the marks were last cleared, when `MarkedKnown`.
        std::vector<CCell*> Marked;
        bool MarkedKnown = false;
        /// Cells taken off the list by every search on this floor: the searches' work, by which
        /// a crowd's turn spreads its choices over frames.
        std::uint64_t Taken = 0;
    };

    /// An empty map (no cells) over its host and generator, both of which must outlive it.
    CDungeonMap(IFloorMapHost& host, Kavra::Random::IKavraRandomGenerator& random);
    /// Clears the floor.
    ~CDungeonMap() override;
    CDungeonMap(const CDungeonMap&) = delete;
    CDungeonMap& operator=(const CDungeonMap&) = delete;

    // ---- Model and set-up ----
    /// Stores the run's description, whose current floor drives the set-up.
    void SetDescription(DungeonDescription* description) { description_ = description; }
    DungeonDescription* GetDescription() const { return description_; }
    /// Gives the map the camera through which it tells what is on screen.
    void SetCameraView(IMapCameraView* camera) { camera_ = camera; }
    /// The camera the map measures the screen by, or null.
    IMapCameraView* GetCameraView() const { return camera_; }
    /// Sets up the floor from the current floor description, new or resumed (a resumed grid
    /// takes the size its saved cells tell). False when a resumed floor's saved map cannot be
    /// read back; the floor is then set up but unusable and must be cleared.
    bool InitFloor(bool resume);
    /// Replaces the cell list by width x height fresh cells, linked to their neighbours.
    void CreateCellGrid();
    /// Sets the grid size directly (the floor description's map size on InitFloor).
    void SetSize(std::int32_t width, std::int32_t height);
    /// Sets the next-to-water bit around every Water cell and next-to-fire around every Fire
    /// cell; never clears a bit.
    void MarkWaterAndFireEdges();
    /// The resume path: loads the map record from the progress record's saved floor data and
    /// re-adds the enemy pack row when the run state says so.
    void ResumeFloor(Deserializer& in);
    /// Deletes rooms, layers and cells, the route-search scratch and the overlays.
    void Clear();
    /// True when the cheaper cell should come first: a's total cost exceeds b's.
    static bool ComparePathCost(const CCell* a, const CCell* b);

    /// Writes the floor map record.
    void Save(Serializer& out) const override;
    /// Reads a floor map record into a grid already made from the same floor description.
    /// A count the rest of the stream cannot hold fails the reader; the caller abandons the load.
    void Load(Deserializer& in) override;

    /// The cell at (x, y), or null outside the map.
    CCell* GetCell(std::int32_t x, std::int32_t y) const;
    /// The room index of the cell, -1 outside the map or outside rooms.
    std::int32_t GetRoomIndexAt(std::int32_t x, std::int32_t y) const;
    /// The room of that index, or null.
    CRoom* GetRoom(std::int32_t index) const;
    /// Clears every cell's route-search marks and values.
    void ResetPathData();
    /// Clears the route-search marks and values the route search left (OpenList.Marked), or
    /// every cell's when those are not known; the same cells end clear as with ResetPathData
    /// while only the route search writes them.
    void ResetMarkedPathData();
    /// Clears every cell's ActorReserved bit.
    void ClearActorBlockFlags();
    bool IsInside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // ---- Generation ----
    /// The generator list's size: one per eGenerateType.
    static constexpr std::size_t kGeneratorCount = 11;
    /// Keeps the description and fills the generator list in eGenerateType order; true.
    bool BuildGeneratorTable(DungeonDescription* description);
    /// Builds a procedural floor into the fresh grid: seals the ring, chooses the generator and
    /// rolls the feature rooms, fills and carves, then makes the rooms, doors and the autotiled
    /// layer. False (no rooms, no layer) without a description, a generator at the chosen index
    /// or a layer description, or when the generator fails.
    bool GenerateFloor();
    /// Every cell on the edge of the rectangle (bounds included) becomes HardWall.
    void SealBorder(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    /// Builds a fixed floor from the description's texts into the fresh grid: cell types, rooms,
    /// doors and one tile layer per layer description. False without a description.
    bool BuildFixedFloor();
    /// Types every cell from the text's entries: column + 4 x row, HardWall for an empty entry
    /// or a palette place naming no cell type; Floor cells join room 0.
    void LoadFixedCells(std::string_view text);
    /// One room per room text (its cells, bounding box and the Entrance cells around it), or
    /// one room over the whole map when there are none.
    void LoadFixedRooms();
    /// One room per generator room, in order, with ordered bounds, kind and entrances.
    void BuildRoomsFromGenerator(const IMapGenerator& generator);
    /// The cell just inside each entrance becomes a Door of its room.
    void MarkDoors();

    // ---- Sight ----
    /// Whether `to` is in sight from `from` (rooms see themselves and their walls; elsewhere range).
    bool IsInSightRange(GridPoint from, GridPoint to, std::int32_t range) const;
    /// Whether the object's cell is in the leader's sight.
    bool IsInLeaderSight(const IGameObj* object) const;
    /// Whether the object's sprite at that pixel position lies wholly outside the camera view;
    /// false while the map has no camera.
    bool IsOffScreen(const IGameObj* object, const FloatPoint& position) const;
    /// Whether the cell is shown to the player: on screen, and on a dark floor in the leader's sight.
    bool IsTileVisible(const IGameObj* object, GridPoint cell) const;
    /// On a dark floor, whether the party sees the cell (the leader's room, else its sight
    /// range); on a lit floor, every cell. The screen is not asked.
    bool IsCellLit(GridPoint cell) const;
    /// Appends the actors the actor can see nearby; returns how many were appended.
    std::int32_t CollectNearbyActors(std::vector<IGameObj*>& out, const IGameObj* actor) const;
    /// out[i] = the occupant of that kind on neighbour i; returns the non-null count.
    std::int32_t GetNeighbourOccupants(const CCell* cell, std::array<IGameObj*, kDirectionCount>& out,
                                       std::int32_t kind) const;

    // ---- Seen flags ----
    /// Sets every cell's seen byte and re-centres the minimap over the seen cells.
    void SetAllCellsSeen(std::uint8_t value);
    /// Marks what an actor arriving at `position` sees; nothing outside the map or under MemoryDisorder.
    void RevealAround(GridPoint position, const GridPoint* previous, const IGameObj* actor);

    // ---- Drawing ----
    /// Queues the floor's draw calls: the visible layers at their priorities, the darkness of
    /// a dark floor and the minimap (never on a Stronghold floor); nothing while the leader is
    /// Blind. Textures are taken without waiting when the calls run; a busy set draws nothing.
    /// The drawer and camera must outlive the queued calls.
    void Draw(Kavra::KaRenderQueue& queue, Kavra::Graphics::IKavraSpriteDraw& drawer, const IMapCameraView& camera);
    /// The same with the zone and common texture sets given (null: none) instead of the
    /// description's.
    void Draw(Kavra::KaRenderQueue& queue, Kavra::Graphics::IKavraSpriteDraw& drawer, const IMapCameraView& camera,
              Kavra::CTexCache* zone, Kavra::CTexCache* common);
    /// Advances the darkness's glide on a dark floor.
    void UpdateDarkness(float seconds);
    /// Aims the darkness at the leader's room or spot and finishes the move at once.
    void UpdateDarknessForLeader();
    /// Finishes the darkness's move at once on a dark floor.
    void SnapDarkness();
    /// The camera follows the actor; on a dark floor the darkness jumps to its room or spot.
    void FollowActor(const IGameObj* actor);
    /// Makes a fresh minimap and darkness overlay over the grid (InitFloor does).
    void CreateOverlays();
    /// The floor's minimap and darkness, or null.
    Minimap* GetMinimap() const { return minimap_.get(); }
    DarknessOverlay* GetDarkness() const { return darkness_.get(); }

    // ---- Changing walls and rooms ----
    /// Turns a Wall into floor (Floor in a room, else Entrance beside one or Corridor) and
    /// rebuilds its tile; any other cell stays as it is.
    void DigCell(CCell* cell);
    /// Digs every Wall within the radius of the object's cell (HardWall is never dug).
    void DigWallsAround(std::int32_t radius, const IGameObj* object);
    /// Digs the cell, then count cells along each of the two directions across d.
    void DigAcross(CCell* cell, std::int32_t count, std::int32_t direction);
    /// Makes the whole floor one lit room inside the HardWall ring.
    void MakeSingleRoom();

    // ---- Occupancy ----
    /// Moves the object's slot to (x, y) (either side may be off the map); true.
    bool MoveObjectToCell(std::int32_t x, std::int32_t y, IGameObj* object);
    /// Moves the object to (x, y), sets its pixel position, clears off-map, makes it visible.
    void PutObject(std::int32_t x, std::int32_t y, IGameObj* object);
    /// Two objects of one kind exchange cells; false when either cell is off the map.
    bool SwapObjects(IGameObj* a, IGameObj* b);
    /// Clears the object's slot in its cell, keeping its position; true.
    bool VacateCell(IGameObj* object);
    /// Takes the object off the map (position -1, -1, hidden, off-map flag).
    void RemoveObject(IGameObj* object);
    /// Clears the object's slot and hands it to the retired list.
    void RetireObject(IGameObj* object);
    /// Removes and retires a floor item; stairs and warp traps stay; unpaid goods are charged.
    void DestroyItem(IGameObj* floorItem);
    /// Puts out a fire, deactivates a sanctuary, or removes and retires any other landform.
    void RemoveLandform(IGameObj* landform);

    // ---- Passability ----
    /// Whether the object may enter the cell (slot, reservation, landform and item rules
    /// unless ignoreRules) and its passability allows standing on the cell's class.
    bool CanEnterCell(const CCell* cell, const IGameObj* object, bool ignoreRules) const;
    /// Steps from the start cell in the direction while the next cell exists and may be passed,
    /// collecting each entered cell's occupant of the kind. With range > 0 a landform that does
    /// not let the trace through stops it, the trace ends after range steps, and the cell where
    /// it stopped is returned; with range <= 0 null is returned.
    CCell* TraceLine(const CCell* start, std::vector<IGameObj*>& out, std::int32_t direction, std::int32_t range,
                     std::int32_t kind, bool passFlag, bool slideFlag) const;

    // ---- Finding places ----
    /// A random enterable cell of the rectangle (bounds included); false when none.
    bool FindRandomPositionInRect(GridPoint& out, const IGameObj* object, std::int32_t x0, std::int32_t y0,
                                  std::int32_t x1, std::int32_t y1, std::uint32_t flags) const;
    /// The same over a room's bounds; false for an unknown room.
    bool FindRandomPositionInRoom(std::int32_t room, GridPoint& out, const IGameObj* object,
                                  std::uint32_t flags) const;
    /// A random cell of a random room not excluded by the flags; false when none.
    bool FindRandomRoomPosition(GridPoint& out, const IGameObj* object, std::uint32_t flags) const;
    /// A random enterable cell within the Manhattan radius of the centre; false when none.
    bool FindRandomPositionNear(GridPoint& out, const IGameObj* object, std::int32_t radius, GridPoint centre,
                                bool roomOnly) const;
    /// The 25 cells an item looks for a place among around a centre, in the order tried.
    static const GridPoint kItemDropOffsets[25];
    /// The first of 25 offsets around the centre where the item may lie; else out = centre, false.
    bool FindItemDropPosition(GridPoint& out, const IGameObj* item, GridPoint centre) const;
    /// A given position must be on the map and enterable; a negative coordinate picks a random room cell.
    bool ResolvePlacement(GridPoint& position, const IGameObj* object, std::uint32_t flags) const;
    /// A random room index; -1 on a floor without rooms.
    std::int32_t GetRandomRoomIndex() const;
    /// Shuffles the indices in place with the map's generator.
    void ShuffleIndices(std::vector<std::int32_t>& indices) const;
    /// The first `count` of the indices 0 to n - 1 as ShuffleIndices would leave them, drawing
    /// the same numbers from the generator, without building or shuffling all n.
    std::vector<std::int32_t> ShuffledPrefix(std::size_t n, std::size_t count) const;

    // ---- Creating and placing objects ----
    /// Creates and places an actor; null (nothing left behind) when no place is found.
    IGameObj* SpawnActor(std::int32_t actorType, std::int32_t category, std::int32_t rank, std::int32_t level,
                         GridPoint position, std::uint32_t flags);
    /// An enemy (or, for Nue, sometimes a disguised item) at the position; null when barred or unplaced.
    IGameObj* SpawnEnemyAt(std::int32_t actorType, std::int32_t rank, std::int32_t level, GridPoint position);
    /// Wraps and places an item; null (item and wrapper discarded) when no place is found.
    IGameObj* PlaceItem(IItemImpl* item, GridPoint position, std::uint32_t flags);
    /// Weapons, shields and amulets of kind 28 or lower may come cursed at the dungeon's rate.
    void RollEquipmentCurse(IItemImpl* item);
    /// Creates and places a landform; null (landform retired) when no place is found.
    IGameObj* PlaceLandform(std::int32_t kind, GridPoint position, std::uint32_t flags);

    // ---- The stronghold's shop ----
    /// Room 0 becomes the shop; its goods lie in the 3 x 3 block right of (x, y) and the
    /// party's kept items below (x, y), all unpaid. False (room 0 no shop) without a shop
    /// record, or (room 0 still the shop, no goods) while bankrupt.
    bool CreateStrongholdShop(std::int32_t x, std::int32_t y);
    /// The stronghold's goods for this visit: the candy, a waffle the story has earned, the
    /// Restoration orb, then weighted picks up to 9 rows; empty while the hold value is above
    /// 0. False (nothing built) while bankrupt.
    bool BuildStrongholdGoods(const ShopRecord& record, std::vector<DropRow>& goods);

    // ---- Population ----
    /// The run's services for populating floors (null: PrepareRunStart, partners and special
    /// rooms do nothing). It must outlive the map.
    void SetPopulationHost(IFloorPopulationHost* host) { population_ = host; }
    IFloorPopulationHost* GetPopulationHost() const { return population_; }
    /// Places the leader at "player_point" (a random room cell when it cannot stand there)
    /// or creates it there with the party's partners; then the partners join it. False when no
    /// cell takes the leader: the floor cannot start.
    bool PlaceParty();
    /// The party's purse, items, starting items and identification at a dungeon visit's start.
    void PrepareRunStart();
    /// The floor's non-player characters, then its first enemies up to the floor's limit; true.
    bool PlaceNpcsAndEnemies();
    /// Scatters the floor's drops of one category (0 items ... 4 traps) with the flags; true.
    bool PlaceDrops(std::int32_t category, std::uint32_t flags);
    /// Scatters the floor's landforms; true.
    bool PlaceLandforms();
    /// Turn-end spawning: one enemy off screen once the interval has passed, up to the limit.
    void UpdateEnemyPop(std::int32_t turn);
    /// An Unzan enemy, moved next to the point when one is given; nothing at the enemy limit.
    void SummonUnzan(const GridPoint* point);
    /// A new partner of the kind next to the leader; null with a full party or no free cell.
    IGameObj* AddPartnerOfType(std::int32_t actorType);
    /// Takes the partner of the friend type out of the party and off the floor.
    void RemovePartnerOfType(std::int32_t friendType);
    /// Writes the party's friend types into the progress record's slots (-1 for an empty one).
    void WritePartySlots();
    /// Makes an actor a partner (recruited); nothing with a full party.
    void AddPartner(IGameObj* actor);
    /// Makes a partner a non-player character again (dismissed).
    void RemovePartner(IGameObj* actor);
    /// The party index of the partner of the friend type, or -1.
    std::int32_t FindPartyIndex(std::int32_t friendType) const;
    /// Puts the living partners next to the leader; fallen ones are taken off the map.
    void RePlaceParty();
    /// The friend type of an actor kind (-1 for none), and the partner kind of a friend type (-1).
    static std::int32_t FriendTypeOf(std::int32_t actorType);
    static std::int32_t PartnerKindOf(std::int32_t friendType);
    /// Turn of the last enemy spawn (0 on a new floor).
    std::int32_t LastSpawnTurn = 0;

    // ---- Special rooms ----
    /// A resumed floor rebinds its shop; a new one fills every marked room (and on a WarpMap
    /// floor puts a warp trap in every room); true.
    bool SetUpSpecialRooms(bool resuming);
    /// Fills a Normal or MonsterHouse room as a monster house; false (the room Normal) without record.
    bool MakeMonsterHouse(std::int32_t room);
    /// Whether a card may turn the room into the floor's shop (draws a shop record).
    bool CanMakeShop(std::int32_t room);
    /// Makes the room the floor's shop with its keepers and goods; false (Normal) when refused.
    bool MakeShop(std::int32_t room);
    /// Fills a room as buried treasure (a warp trap and items); false (Normal) when refused.
    bool MakeBuriedTreasure(std::int32_t room);
    /// The goods block of a room of that size: width and height (0 x 0 when refused).
    static GridPoint ShopBlockSize(std::int32_t width, std::int32_t height);

    // ---- Arrival ----
    /// Queues the cell's OnCell event for the object; false without one.
    bool TriggerCellEvent(IGameObj* object);
    /// An actor arrived on a floor item: stairs open their menu, other items are picked up.
    bool StepOnItem(IGameObj* actor);
    /// The actor picks the floor item up (money into the purse, else into the inventory).
    void PickUpItem(IGameObj* floorItem, IGameObj* actor);

    // ---- Fields ----
    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetHeight() const { return height_; }
    bool IsDark() const { return dark_ != 0; }
    void SetDark(bool dark) { dark_ = dark ? 1 : 0; }
    IFloorMapHost& Host() const { return host_; }
    Kavra::Random::IKavraRandomGenerator& Random() const { return random_; }

    std::vector<std::unique_ptr<CCell>> Cells;
    std::vector<std::unique_ptr<IMapLayer>> Layers;
    std::vector<std::unique_ptr<CRoom>> Rooms;
    IGameObj* Leader = nullptr;
    std::array<IGameObj*, kMaxPartners> Partners{};
    std::int32_t PartnerCount = 0;
    std::int32_t MapKind = 0;
    std::int32_t FloorKind = 0;
    std::int32_t Generator = 0;
    /// The floor generators by eGenerateType; an empty place cannot generate.
    std::array<std::unique_ptr<IMapGenerator>, kGeneratorCount> MapGenerators;
    std::vector<std::int32_t> NpcHandles;
    std::vector<std::int32_t> BossHandles;
    /// The room bound as the floor's shop, -1 while the floor has none.
    std::int32_t ShopRoom = -1;
    bool HasShop() const { return ShopRoom >= 0; }
    /// The enemies standing on the floor now (retired and off-map ones not counted).
    std::int32_t CountEnemies() const;
    PathOpenList OpenList;

private:
    void LoadOccupants(Deserializer& in);
    void LoadParty(Deserializer& in);
    void CapPartnerFriendship();
    bool PassesPlacementFilters(const CCell* cell, const IGameObj* object, std::uint32_t flags) const;
    void AddLog(const char* format, const IGameObj* floorItem);
    void AimDarkness(const IGameObj* actor);
    void UpdateMinimapLayout();
    void PlacePartnerNear(IGameObj* partner, GridPoint at);
    void PutWarpTrap(const CRoom& room);
    std::vector<CCell*> CandidateCells(const CRoom& room) const;

    IFloorMapHost& host_;
    Kavra::Random::IKavraRandomGenerator& random_;
    DungeonDescription* description_ = nullptr;
    IMapCameraView* camera_ = nullptr;
    IFloorPopulationHost* population_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint8_t dark_ = 0;
    std::unique_ptr<Minimap> minimap_;
    std::unique_ptr<DarknessOverlay> darkness_;
};
