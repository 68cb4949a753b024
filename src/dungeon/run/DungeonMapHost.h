/*
 * Declares the adapter through which the floor map reaches the rest of the run without including
 * its classes. The run and the services come with the constructor and stay fixed, while the object
 * manager, makers and shop are set afterwards and may be changed or cleared. The map calls in
 * through the interface, and the implementation casts the object it receives and forwards the
 * call. The adapter keeps no game state of its own, so answers reflect the state at the time of
 * the call.
 */
#pragma once
// The floor map's view of the run: the object manager's lists and records, the actors, the
// item registry, the landform kinds, the message log and the progress record, over the real
// classes.

#include "dungeon/map/IFloorMapHost.h"

// Forward declarations are enough here, because these types appear only as references and
// pointers.
struct ActionMakers;
class CDungeon;
class CGameObjManager;
class CShop;
class IGameServices;

class DungeonMapHost : public IFloorMapHost {
public:
    // Both references are kept, so the run and the services must outlive this host.
    DungeonMapHost(CDungeon& run, IGameServices& services) : run_(run), services_(services) {}

    // Null is allowed and unbinds the manager: lists come back empty and creation returns null.
    // The host does not take ownership; the same goes for the makers and the shop.
    void SetObjects(CGameObjManager* objects) { objects_ = objects; }
    void SetMakers(ActionMakers* makers) { makers_ = makers; }
    void SetShop(CShop* shop) { shop_ = shop; }

    void SaveObjects(Serializer& out) override;
    void LoadObjects(Deserializer& in) override;
    IGameObj* FindObject(std::int32_t id) override;
    // Each of the three lists is a fresh vector; it does not follow objects created or retired
    // later.
    std::vector<IGameObj*> Actors() override;
    std::vector<IGameObj*> FloorItems() override;
    std::vector<IGameObj*> Landforms() override;
    IGameObj* CreateActor(std::int32_t actorType, std::int32_t category, std::int32_t rank,
                          std::int32_t level) override;
    /// A listed floor item holding the item; with no item an empty one (where an item would lie).
    IGameObj* CreateItemObject(IItemImpl* item) override;
    // Destroys the item along with its floor object. To keep the item, take it out first, as
    // TakeIntoInventory does.
    void DiscardItemObject(IGameObj* floorItem) override;
    IGameObj* CreateLandform(std::int32_t kind) override;
    // Retires the object alone and does not destroy an item it holds; DiscardItemObject does both.
    void Retire(IGameObj* object) override;

    std::int32_t ActorCategory(const IGameObj* actor) override;
    std::int32_t ActorType(const IGameObj* actor) override;
    bool HasCondition(const IGameObj* actor, ActorCondition condition) override;
    std::int32_t SightRange(const IGameObj* actor) override;
    // Does nothing in this host, so callers must not rely on it to record a leader.
    void SetLeaderReference(IGameObj* actor, IGameObj* leader) override;
    void UpdateRoom(IGameObj* actor) override;
    std::uint8_t LastRoom(const IGameObj* actor) override;
    void SetLastRoom(IGameObj* actor, std::uint8_t room) override;
    void EnterRoom(IGameObj* leader, std::int32_t room, std::uint8_t lastRoom) override;
    void OnPlaced(IGameObj* actor) override;
    void SetStatusFlags(IGameObj* actor, std::uint32_t bits, bool on) override;
    bool IsDashKeyReleased(const IGameObj* actor) override;
    void RaiseUnpaidGoodsFlag(IGameObj* leader) override;
    std::int32_t InventoryCount(const IGameObj* actor) override;
    // Returns the inventory's result, or null when the actor or the item is missing.
    IItemImpl* TakeIntoInventory(IGameObj* actor, IGameObj* floorItem) override;
    bool HasPsychography(const IGameObj* actor) override;
    std::int32_t FriendshipMaximum(const IGameObj* actor) override;
    // Counts by ability number; HasPsychography is the same count for one fixed ability.
    std::int32_t EquipmentAbilityCount(const IGameObj* actor, std::int32_t ability) override;
    std::int32_t PartnerTactic(const IGameObj* actor) override;
    void SetFriendship(IGameObj* actor, std::int32_t value) override;
    void ShowMoneyPopup(IGameObj* actor, std::int32_t amount) override;

    FloorItemFacts DescribeFloorItem(const IGameObj* floorItem) override;
    std::int32_t ItemCategory(const IItemImpl* item) override;
    std::int32_t ItemKind(const IItemImpl* item) override;
    bool IsItemUnpaid(const IItemImpl* item) override;
    void IdentifyItem(IItemImpl* item) override;
    // Leaves the floor object listed but empty.
    void DestroyHeldItem(IGameObj* floorItem) override;
    void CurseItem(IItemImpl* item) override;
    IItemImpl* CreateFromDropRow(const DropRow& row) override;
    void SetDisguise(IItemImpl* item, std::int32_t rank, std::int32_t level) override;

    std::int32_t LandformKind(const IGameObj* landform) override;
    // The four Lets questions about passing and entering, and LetsItemsLie, answer true when there
    // is no landform.
    bool LetsActorsEnter(const IGameObj* landform) override;
    bool LetsItemsLie(const IGameObj* landform) override;
    bool LetsSlidersPass(const IGameObj* landform) override;
    bool LetsWalkersPass(const IGameObj* landform) override;
    bool LetsProjectilesPass(const IGameObj* landform) override;
    void ExtinguishFire(IGameObj* landform) override;
    void DeactivateSanctuary(IGameObj* landform) override;
    void ActivateSanctuary(IGameObj* landform, IGameObj* actor, bool wide) override;
    // From here the landform questions answer false when there is no landform.
    bool AcceptsThrownItems(const IGameObj* landform) override;
    bool IsBreakableLandform(const IGameObj* landform) override;
    bool CanDigLandform(const IGameObj* landform) override;
    bool DigLandform(IGameObj* landform, IGameObj* attacker) override;
    void StrikeLandform(IGameObj* landform, IGameObj* attacker) override;

    void AddShopDebt(std::int32_t amount) override;
    void CheckThief() override;
    void BindShop(std::int32_t room, GridPoint stairs) override;
    bool PushEventAction(IGameObj* actor, const EventRecord& record) override;
    void AddMessage(const std::string& text) override;
    void RestartSound(std::int32_t soundId) override;
    void ClearHudFlags(std::uint32_t bits) override;

    // Needs an existing progress record; several of the getters below depend on it.
    GameProgressData& Progress() override;
    std::uint32_t FloorFlags() override;
    /// The run state's barred kind.
    std::int32_t BarredEnemyType() override;
    Deserializer& SavedFloorData() override;
    std::int32_t FloorIndex() override;
    std::int32_t MinimapPosition() override;

    void GenerateFloor(CDungeonMap& map) override;
    void BuildFixedFloor(CDungeonMap& map) override;
    // Null while the run has no map.
    std::unique_ptr<IMapLayer> CreateLayer() override;
    void LoadLegacyFloorItems(Deserializer& in) override;

private:
    // The shared walk behind Actors, FloorItems and Landforms; the kind picks the manager's list.
    std::vector<IGameObj*> List(std::int32_t kind) const;

    CDungeon& run_;
    IGameServices& services_;
    // Not owned. Null until SetObjects is called, and every use tests for that.
    CGameObjManager* objects_ = nullptr;
    ActionMakers* makers_ = nullptr;
    CShop* shop_ = nullptr;
};
