#pragma once
// The floor map's host for tests: it owns fake floor objects (FakeFloorObject) in four kind
// lists, answers the map's questions from their fields, and records everything the map asks
// it to do (log lines, sounds, events, debts, retirements, minimap calls).

#include "support/FakeFloorObject.h"

#include "app/GameProgressData.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapLayer.h"
#include "dungeon/map/MapTypes.h"
#include "game/objects/EventRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AsciiFloor;
class CDungeonMap;
class CGameObjManager;
class IGameObjKindHandler;
class Deserializer;

/// A tile layer that saves a marker word and records which cells were rebuilt.
class RecordingMapLayer : public IMapLayer {
public:
    void RebuildCellAsFloor(std::int32_t x, std::int32_t y) override { Rebuilt.push_back({x, y}); }
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;

    std::uint32_t Marker = 0x4C415952; // "RYAL"
    std::vector<GridPoint> Rebuilt;
};

class RecordingMapHost : public IFloorMapHost {
public:
    RecordingMapHost();
    ~RecordingMapHost() override;

    // Fakes.
    /// A new listed object of that kind (not on a cell).
    FakeFloorObject& Make(std::int32_t kind, std::string name = "object");
    /// Lists an object made elsewhere (a fake of a richer kind) and owns it.
    FakeFloorObject& Adopt(std::unique_ptr<FakeFloorObject> object);
    /// A new listed actor of a category (0 Player, 1 Friend, 2 NonPlayer, 3 Enemy).
    FakeFloorObject& MakeActor(std::int32_t category, std::string name = "actor");
    /// A new listed floor item holding a new item with those facts.
    FakeFloorObject& MakeFloorItem(const FloorItemFacts& facts, std::string name = "item");
    /// A new item not on the floor, as the item registry would hand it out.
    IItemImpl* MakeItem(const FloorItemFacts& facts);
    static FakeItem* ItemOf(IItemImpl* item) { return reinterpret_cast<FakeItem*>(item); }
    static FakeFloorObject* Fake(const IGameObj* object)
    {
        return static_cast<FakeFloorObject*>(const_cast<IGameObj*>(object));
    }
    /// The fake behind an object, or null for a real object (an actor of Objects).
    static FakeFloorObject* FakeOnly(const IGameObj* object)
    {
        return dynamic_cast<FakeFloorObject*>(const_cast<IGameObj*>(object));
    }
    /// Registers makers for the picture letters @ p e n i s t L on the floor builder.
    void InstallMakers(AsciiFloor& floor);

    // The object manager.
    void SaveObjects(Serializer& out) override;
    void LoadObjects(Deserializer& in) override;
    IGameObj* FindObject(std::int32_t id) override;
    std::vector<IGameObj*> Actors() override;
    std::vector<IGameObj*> FloorItems() override;
    std::vector<IGameObj*> Landforms() override;
    IGameObj* CreateActor(std::int32_t actorType, std::int32_t category, std::int32_t rank, std::int32_t level) override;
    IGameObj* CreateItemObject(IItemImpl* item) override;
    void DiscardItemObject(IGameObj* floorItem) override;
    IGameObj* CreateLandform(std::int32_t kind) override;
    void Retire(IGameObj* object) override;

    // Actors (fakes, or the real actors of Objects answered from their status and conditions).
    std::int32_t ActorCategory(const IGameObj* actor) override;
    std::int32_t ActorType(const IGameObj* actor) override;
    bool HasCondition(const IGameObj* actor, ActorCondition condition) override;
    std::int32_t SightRange(const IGameObj* actor) override;
    void SetLeaderReference(IGameObj* actor, IGameObj* leader) override;
    void UpdateRoom(IGameObj* actor) override { RoomUpdates.push_back(actor); }
    std::uint8_t LastRoom(const IGameObj* actor) override;
    void SetLastRoom(IGameObj* actor, std::uint8_t room) override;
    void EnterRoom(IGameObj* leader, std::int32_t room, std::uint8_t) override { RoomsEntered.push_back({leader, room}); }
    /// Records the actor; a real actor's behaviour hears of it, as on the run's floors.
    void OnPlaced(IGameObj* actor) override;
    void SetStatusFlags(IGameObj* actor, std::uint32_t bits, bool on) override;
    bool IsDashKeyReleased(const IGameObj* actor) override { return !FakeOnly(actor) || !FakeOnly(actor)->DashHeld; }
    void RaiseUnpaidGoodsFlag(IGameObj* leader) override { UnpaidGoodsRaised.push_back(leader); }
    std::int32_t InventoryCount(const IGameObj* actor) override { return FakeOnly(actor) ? FakeOnly(actor)->InventoryCount : 0; }
    IItemImpl* TakeIntoInventory(IGameObj* actor, IGameObj* floorItem) override;
    bool HasPsychography(const IGameObj* actor) override { return FakeOnly(actor) && FakeOnly(actor)->Psychography; }
    std::int32_t FriendshipMaximum(const IGameObj* actor) override { return FakeOnly(actor) ? FakeOnly(actor)->FriendshipMax : 0; }
    std::int32_t EquipmentAbilityCount(const IGameObj* actor, std::int32_t ability) override;
    std::int32_t PartnerTactic(const IGameObj* actor) override { return FakeOnly(actor) ? FakeOnly(actor)->Tactic : 0; }
    void SetFriendship(IGameObj* actor, std::int32_t value) override
    {
        if (FakeFloorObject* fake = FakeOnly(actor))
            fake->Friendship = value;
    }
    void ShowMoneyPopup(IGameObj* actor, std::int32_t amount) override { MoneyPopups.push_back({actor, amount}); }

    // Items.
    FloorItemFacts DescribeFloorItem(const IGameObj* floorItem) override;
    std::int32_t ItemCategory(const IItemImpl* item) override;
    std::int32_t ItemKind(const IItemImpl* item) override;
    bool IsItemUnpaid(const IItemImpl* item) override;
    void IdentifyItem(IItemImpl* item) override { ItemOf(item)->Identified = true; }
    void DestroyHeldItem(IGameObj* floorItem) override { DestroyedItems.push_back(floorItem); }
    void CurseItem(IItemImpl* item) override { ItemOf(item)->Cursed = true; }
    IItemImpl* CreateFromDropRow(const DropRow& row) override;
    void SetDisguise(IItemImpl* item, std::int32_t rank, std::int32_t level) override;

    // Landforms (fakes, or the real landforms made once UseRealLandforms was called).
    std::int32_t LandformKind(const IGameObj* landform) override;
    bool LetsActorsEnter(const IGameObj* landform) override;
    bool LetsItemsLie(const IGameObj* landform) override;
    bool LetsSlidersPass(const IGameObj* landform) override;
    bool LetsWalkersPass(const IGameObj* landform) override;
    bool LetsProjectilesPass(const IGameObj* landform) override;
    /// Recorded; a real landform is put out or deactivated as the run's host does it.
    void ExtinguishFire(IGameObj* landform) override;
    void DeactivateSanctuary(IGameObj* landform) override;
    void ActivateSanctuary(IGameObj* landform, IGameObj* actor, bool wide) override;
    bool AcceptsThrownItems(const IGameObj* landform) override;
    bool IsBreakableLandform(const IGameObj* landform) override;
    bool CanDigLandform(const IGameObj* landform) override;
    bool DigLandform(IGameObj* landform, IGameObj*) override
    {
        Dug.push_back(landform);
        return CanDigLandform(landform);
    }
    void StrikeLandform(IGameObj* landform, IGameObj*) override { Struck.push_back(landform); }
    /// CreateLandform makes real landforms of Objects (their kind handler installed) from now on.
    void UseRealLandforms();

    // Shop, actions and presentation.
    void AddShopDebt(std::int32_t amount) override { ShopDebt += amount; }
    void CheckThief() override { ++ThiefChecks; }
    void BindShop(std::int32_t room, GridPoint stairs) override { ShopBindings.push_back({room, stairs}); }
    bool PushEventAction(IGameObj* actor, const EventRecord& record) override;
    void AddMessage(const std::string& text) override { Messages.push_back(text); }
    void RestartSound(std::int32_t soundId) override { Sounds.push_back(soundId); }
    void ClearHudFlags(std::uint32_t bits) override { HudFlagsCleared |= bits; }

    // The run.
    GameProgressData& Progress() override { return *progress_; }
    std::uint32_t FloorFlags() override { return Progress().CurrentFloor.FloorFlags; }
    /// The run state's barred kind, as the dungeon run answers it.
    std::int32_t BarredEnemyType() override { return Progress().RunState.RunWord; }
    Deserializer& SavedFloorData() override { return *SavedFloor; }
    std::int32_t FloorIndex() override { return CurrentFloorIndex; }
    std::int32_t MinimapPosition() override { return MinimapSetting; }

    // Floor parts.
    void GenerateFloor(CDungeonMap& map) override;
    void BuildFixedFloor(CDungeonMap& map) override;
    std::unique_ptr<IMapLayer> CreateLayer() override;
    void LoadLegacyFloorItems(Deserializer&) override { ++LegacyItemLoads; }

    // What the map asked for.
    std::vector<std::string> Messages;
    std::vector<std::int32_t> Sounds;
    std::vector<std::pair<IGameObj*, EventRecord>> Events;
    bool EventPushResult = true;
    std::vector<IGameObj*> Retired;
    std::vector<IGameObj*> Discarded;
    std::vector<IGameObj*> DestroyedItems;
    std::vector<IGameObj*> RoomUpdates;
    std::vector<IGameObj*> Placed;
    std::vector<IGameObj*> UnpaidGoodsRaised;
    std::vector<IGameObj*> Extinguished;
    /// Objects made elsewhere (real actors) that FindObject also answers with.
    std::vector<IGameObj*> Others;
    /// Landforms dug and struck, in order.
    std::vector<IGameObj*> Dug;
    std::vector<IGameObj*> Struck;
    std::vector<IGameObj*> Deactivated;
    /// Sanctuaries activated, with whether wide.
    std::vector<std::pair<IGameObj*, bool>> Activated;
    std::vector<std::pair<IGameObj*, std::int32_t>> RoomsEntered;
    std::vector<std::pair<IGameObj*, std::int32_t>> MoneyPopups;
    std::vector<std::pair<std::int32_t, GridPoint>> ShopBindings;
    std::int32_t ShopDebt = 0;
    std::int32_t ThiefChecks = 0;
    std::uint32_t HudFlagsCleared = 0;
    std::int32_t Generated = 0, FixedBuilt = 0;
    /// GenerateFloor and BuildFixedFloor build the map from its description, as the game's
    /// host does, when true (InitFloor then makes the floor a player would walk).
    bool BuildsFloors = false;
    std::int32_t LegacyItemLoads = 0;

    // What the map is told.
    std::int32_t CurrentFloorIndex = 0;
    std::int32_t MinimapSetting = 0;
    Deserializer* SavedFloor = nullptr;
    /// CreateFromDropRow makes nothing when false (with RealItems the registry makes the item).
    bool DropRowsMakeItems = true;
    /// CreateActor refuses when false.
    bool ActorsCanBeMade = true;
    /// The items are the registry's real ones: floor items are real item objects listed in
    /// Objects (which must be set, with the item kind's handler), answered from their items.
    bool RealItems = false;

    std::uint32_t IdCounter = 0;
    /// An object manager whose real actors stand on the map beside the fakes (null: fakes
    /// only): found, listed and retired through it.
    CGameObjManager* Objects = nullptr;
    /// With Objects set, CreateActor makes real actors of that manager instead of fakes.
    bool RealActors = false;
    /// With Objects set, the map's object lists are that manager's own record (not the fakes'),
    /// and its layers are real tile layers of this map: a saved floor reads as the run reads it.
    const CDungeonMap* RealRecordsOf = nullptr;

private:
    bool realLandforms_ = false;
    std::unique_ptr<IGameObjKindHandler> landformKind_;
    std::vector<IGameObj*> Listed(std::int32_t kind) const;

    std::unique_ptr<GameProgressData> progress_;
    std::vector<std::unique_ptr<FakeFloorObject>> objects_; // every object ever made, listed or not
    std::vector<std::unique_ptr<FakeItem>> items_;
    std::array<std::vector<FakeFloorObject*>, kObjectKindCount> lists_;
};
