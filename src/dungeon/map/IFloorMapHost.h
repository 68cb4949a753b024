#pragma once
// What the floor map asks of the game around it: the object manager's lists, the actors'
// conditions, controllers and inventories, the items, the landforms' answers, the shop, the
// action queue, the message log, sounds, the progress record, and the floor parts that are
// built elsewhere (generators, fixed layouts, layers). The dungeon run
// implements it over the real classes; tests implement it with recording doubles.

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDungeonMap;
class Deserializer;
class GameProgressData;
class IGameObj;
class IItemImpl;
class IMapLayer;
class Serializer;
struct DropRow;
struct EventRecord;

class IFloorMapHost {
public:
    /// The conditions the map tests (each an eConditionType of the actor's controller).
    enum class ActorCondition { MemoryDisorder, Trip, Berserk, Yukkuri, Gravity, Blind, Clairvoyance, Stealth, StealthEx };

    /// What the map reads of the item a floor item object holds.
    struct FloorItemFacts {
        std::int32_t Category = -1; ///< eItemCategory; -1 for an empty floor item
        std::int32_t Kind = -1;
        bool Unpaid = false;
        std::int32_t BuyPrice = 0;
        std::int32_t Amount = 0;    ///< money and power items
        bool Money = false;         ///< category Other, kinds Money and EndowedMoney
        bool WarpTrap = false;      ///< category Trap, eTrapType Warp
        bool Revealed = false;      ///< a trap the party has found
    };

    virtual ~IFloorMapHost() = default;

    // The object manager.
    /// Appends the object lists' record.
    virtual void SaveObjects(Serializer& out) = 0;
    /// Replaces the object lists by the record at the reader; a damaged record fails the reader.
    virtual void LoadObjects(Deserializer& in) = 0;
    /// The listed object of that id (actors, effects, items, landforms, in that order), or null.
    virtual IGameObj* FindObject(std::int32_t id) = 0;
    /// The actor list, in list order.
    virtual std::vector<IGameObj*> Actors() = 0;
    /// The floor item list, in list order.
    virtual std::vector<IGameObj*> FloorItems() = 0;
    /// The landform list, in list order.
    virtual std::vector<IGameObj*> Landforms() = 0;
    /// A new listed actor, not yet on a cell; null when the kind cannot be made.
    virtual IGameObj* CreateActor(std::int32_t actorType, std::int32_t category, std::int32_t rank,
                                  std::int32_t level) = 0;
    /// A new listed floor item holding the item; null on failure.
    virtual IGameObj* CreateItemObject(IItemImpl* item) = 0;
    /// Deletes a floor item that was never placed together with its item.
    virtual void DiscardItemObject(IGameObj* floorItem) = 0;
    /// A new listed landform of that kind; null on failure.
    virtual IGameObj* CreateLandform(std::int32_t kind) = 0;
    /// Unlinks the object from its kind list onto the retired list (destroyed at turn end).
    virtual void Retire(IGameObj* object) = 0;

    // Actors.
    virtual std::int32_t ActorCategory(const IGameObj* actor) = 0; ///< eActorCategory
    virtual std::int32_t ActorType(const IGameObj* actor) = 0;     ///< eActorType
    virtual bool HasCondition(const IGameObj* actor, ActorCondition condition) = 0;
    /// The sight byte of the actor's status.
    virtual std::int32_t SightRange(const IGameObj* actor) = 0;
    /// Gives the actor's behaviour its leader reference.
    virtual void SetLeaderReference(IGameObj* actor, IGameObj* leader) = 0;
    /// Re-evaluates the room the actor stands in.
    virtual void UpdateRoom(IGameObj* actor) = 0;
    virtual std::uint8_t LastRoom(const IGameObj* actor) = 0;
    virtual void SetLastRoom(IGameObj* actor, std::uint8_t room) = 0;
    /// The leader's controller enters the room (monster-house wake-up and the like).
    virtual void EnterRoom(IGameObj* leader, std::int32_t room, std::uint8_t lastRoom) = 0;
    /// The behaviour's hook after the actor is put on its cell.
    virtual void OnPlaced(IGameObj* actor) = 0;
    /// Sets or clears status display flags (0x01 Yukkuri look, 0x08 shadow).
    virtual void SetStatusFlags(IGameObj* actor, std::uint32_t bits, bool on) = 0;
    /// False while the actor's dash key is held.
    virtual bool IsDashKeyReleased(const IGameObj* actor) = 0;
    /// Tells the player controller that the leader stands on unpaid goods.
    virtual void RaiseUnpaidGoodsFlag(IGameObj* leader) = 0;
    virtual std::int32_t InventoryCount(const IGameObj* actor) = 0;
    /// Detaches the floor item's item and puts it into the actor's inventory; returns it.
    virtual IItemImpl* TakeIntoInventory(IGameObj* actor, IGameObj* floorItem) = 0;
    /// The actor's amulet carries Psychography (as an orb, or fixed unless the actor is Yukkuri).
    virtual bool HasPsychography(const IGameObj* actor) = 0;
    virtual std::int32_t FriendshipMaximum(const IGameObj* actor) = 0;
    /// How many copies of the ability (eOrbType) the actor's equipment and own lists give.
    virtual std::int32_t EquipmentAbilityCount(const IGameObj* actor, std::int32_t ability) = 0;
    /// The partner's tactic (0 for actors without one).
    virtual std::int32_t PartnerTactic(const IGameObj* actor) = 0;
    virtual void SetFriendship(IGameObj* actor, std::int32_t value) = 0;
    /// The money pop-up (kind 4) over the actor.
    virtual void ShowMoneyPopup(IGameObj* actor, std::int32_t amount) = 0;

    // Items.
    virtual FloorItemFacts DescribeFloorItem(const IGameObj* floorItem) = 0;
    virtual std::int32_t ItemCategory(const IItemImpl* item) = 0;
    virtual std::int32_t ItemKind(const IItemImpl* item) = 0;
    virtual bool IsItemUnpaid(const IItemImpl* item) = 0;
    virtual void IdentifyItem(IItemImpl* item) = 0;
    /// Destroys the floor item's item through the registry, keeping nothing.
    virtual void DestroyHeldItem(IGameObj* floorItem) = 0;
    /// Marks the item Cursed; weapons and shields also get correction -1.
    virtual void CurseItem(IItemImpl* item) = 0;
    /// The item of a drop row with its value rolled; null on failure.
    virtual IItemImpl* CreateFromDropRow(const DropRow& row) = 0;
    /// The item remembers the rank and level of the enemy it stands in for.
    virtual void SetDisguise(IItemImpl* item, std::int32_t rank, std::int32_t level) = 0;

    // Landforms.
    virtual std::int32_t LandformKind(const IGameObj* landform) = 0; ///< eLandformType
    virtual bool LetsActorsEnter(const IGameObj* landform) = 0;
    virtual bool LetsItemsLie(const IGameObj* landform) = 0;
    virtual bool LetsSlidersPass(const IGameObj* landform) = 0;
    virtual bool LetsWalkersPass(const IGameObj* landform) = 0;
    /// Whether an object blown away passes over the landform.
    virtual bool LetsProjectilesPass(const IGameObj* landform) = 0;
    virtual void ExtinguishFire(IGameObj* landform) = 0;
    virtual void DeactivateSanctuary(IGameObj* landform) = 0;
    /// Raises a sanctuary landform's barrier for the actor (wide: the eight cells around too);
    /// nothing for any other object.
    virtual void ActivateSanctuary(IGameObj* landform, IGameObj* actor, bool wide) = 0;
    /// Whether the landform takes a thrown item in instead of letting it land (false for any
    /// other object).
    virtual bool AcceptsThrownItems(const IGameObj* landform) = 0;
    /// Whether a strike can break the landform, and whether it can be dug.
    virtual bool IsBreakableLandform(const IGameObj* landform) = 0;
    virtual bool CanDigLandform(const IGameObj* landform) = 0;
    /// The attacker digs the landform; true when it accepted.
    virtual bool DigLandform(IGameObj* landform, IGameObj* attacker) = 0;
    /// The attacker's strike reaches a breakable landform.
    virtual void StrikeLandform(IGameObj* landform, IGameObj* attacker) = 0;

    // Shop, actions and presentation.
    virtual void AddShopDebt(std::int32_t amount) = 0;
    virtual void CheckThief() = 0;
    /// Binds the shop again to a room and the cell of the floor's stairs.
    virtual void BindShop(std::int32_t room, GridPoint stairs) = 0;
    /// Queues an event action (actor, no other party, record); its push result.
    virtual bool PushEventAction(IGameObj* actor, const EventRecord& record) = 0;
    /// Appends a Shift-JIS line to the dungeon message log.
    virtual void AddMessage(const std::string& text) = 0;
    /// Stops the sound effect and plays it again.
    virtual void RestartSound(std::int32_t soundId) = 0;
    /// Clears bits of the head-up display's flag word.
    virtual void ClearHudFlags(std::uint32_t bits) = 0;

    // The run.
    virtual GameProgressData& Progress() = 0;
    /// The run state's floor flag word.
    virtual std::uint32_t FloorFlags() = 0;
    /// The barred enemy kind, -1 for none.
    virtual std::int32_t BarredEnemyType() = 0;
    /// The saved floor data of a suspended run, positioned at the floor map record.
    virtual Deserializer& SavedFloorData() = 0;
    /// The current floor index, from 0.
    virtual std::int32_t FloorIndex() = 0;
    /// The "MinimapPosition" setting: 0 left, 1 centre, 2 right.
    virtual std::int32_t MinimapPosition() = 0;

    // Floor parts built elsewhere.
    /// Runs the generation driver over the fresh grid.
    virtual void GenerateFloor(CDungeonMap& map) = 0;
    /// Builds the floor's fixed layout into the fresh grid.
    virtual void BuildFixedFloor(CDungeonMap& map) = 0;
    /// A new empty tile layer for a record being loaded; null on failure.
    virtual std::unique_ptr<IMapLayer> CreateLayer() = 0;
    /// Reads the floor items that saves of format 0x10000 and lower keep after the map.
    virtual void LoadLegacyFloorItems(Deserializer& in) = 0;
};
