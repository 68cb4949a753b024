/*
 * Turns the floor map's abstract objects into concrete actors, floor items and landforms and
 * passes each request on to them, or to the object manager, shop, item registry, screen or
 * progress record. Most calls start with a downcast, and a null or an object of the wrong kind
 * gives a neutral answer (-1, 0, false or null) or does nothing. The landform passage questions
 * and the dash key question answer true instead. The object manager, action makers and shop are
 * tested at each use, so calls made before they are bound have no effect or return empty results.
 */
#include "dungeon/run/DungeonMapHost.h"

#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "app/SoundManager.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonScreen.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CLayer.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "dungeon/landforms/ILandformImpl.h"
#include "dungeon/landforms/LandformKindHandler.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/actors/CPlayerController.h"
#include "game/actors/ConditionController.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "game/objects/CGameObjManager.h"
#include "game/actions/ActionMakers.h"
#include "game/shop/CShop.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"
#include "items/CTrapImpl.h"
#include "items/LegacyItemRecords.h"

namespace {

// Gives null for a null pointer and for an object that is no actor, so callers need this one test.
// The const_cast lets the same helper serve both the const questions and the calls that change the
// actor.
CActor* DungeonMapHostAsActor(const IGameObj* object)
{
    return dynamic_cast<CActor*>(const_cast<IGameObj*>(object));
}

// Success says only that this is a floor item object; it may still hold no item, so callers test
// GetItem as well.
CItem* AsFloorItem(const IGameObj* object)
{
    return dynamic_cast<CItem*>(const_cast<IGameObj*>(object));
}

// Translates the map's own condition names into the numbers the condition controller works with. A
// condition added to the map's enum needs a case here too.
std::int32_t ConditionKindOf(IFloorMapHost::ActorCondition condition)
{
    using C = IFloorMapHost::ActorCondition;
    switch (condition) {
    case C::MemoryDisorder: return MemoryDisorder;
    case C::Trip: return Trip;
    case C::Berserk: return Berserk;
    case C::Yukkuri: return Yukkuri;
    case C::Gravity: return Gravity;
    case C::Blind: return Blind;
    case C::Clairvoyance: return Clairvoyance;
    case C::Stealth: return Stealth;
    case C::StealthEx: return StealthEx;
    }
    // Reached only by a value without a case above; HasCondition then passes the -1 on to
    // IsActive.
    return -1;
}


} // namespace

// Copies the manager's linked list of one kind into a vector of pointers. A caller may therefore
// create or retire objects while looping without disturbing its own walk; the objects themselves
// are not copied. With no manager the list is empty.
std::vector<IGameObj*> DungeonMapHost::List(std::int32_t kind) const
{
    std::vector<IGameObj*> list;
    if (objects_)
        for (IGameObj* object = objects_->First(kind); object; object = CGameObjManager::Next(object))
            list.push_back(object);
    return list;
}

// Writes nothing without a manager, and LoadObjects then reads nothing. Both sides need the same
// binding, or whatever follows in the stream would be read from the wrong place.
void DungeonMapHost::SaveObjects(Serializer& out)
{
    if (objects_)
        objects_->Save(out);
}

void DungeonMapHost::LoadObjects(Deserializer& in)
{
    if (objects_)
        objects_->Load(in);
}

IGameObj* DungeonMapHost::FindObject(std::int32_t id)
{
    return objects_ ? objects_->FindById(id) : nullptr;
}

std::vector<IGameObj*> DungeonMapHost::Actors() { return List(kGameObjActor); }
std::vector<IGameObj*> DungeonMapHost::FloorItems() { return List(kGameObjItem); }
std::vector<IGameObj*> DungeonMapHost::Landforms() { return List(kGameObjLandform); }

IGameObj* DungeonMapHost::CreateActor(std::int32_t actorType, std::int32_t category, std::int32_t rank,
                                      std::int32_t level)
{
    // The manager takes these arguments in the reverse order: CreateActor(5, 1, 2, 30) here
    // becomes level 30, rank 2, category 1, type 5. All four are plain integers, so the compiler
    // would not notice a swap.
    return objects_ ? objects_->CreateActor(level, rank, category, actorType, 0, false) : nullptr;
}

IGameObj* DungeonMapHost::CreateItemObject(IItemImpl* item)
{
    if (!objects_)
        return nullptr;
    auto* floorItem = new CItem(objects_->IdCounter());
    // Until the manager adopts the object it belongs to this method, which must delete it on
    // refusal. The item has not been attached yet at that point, so it stays with the caller.
    if (!objects_->Adopt(floorItem)) {
        delete floorItem;
        return nullptr;
    }
    if (item)
        floorItem->SetItem(item);
    // Runs after SetItem, so the item is already in place when the sprite is set up. An empty
    // floor item gets this call too.
    floorItem->InitSprite(objects_->GetMap());
    return floorItem;
}

void DungeonMapHost::DiscardItemObject(IGameObj* floorItem)
{
    if (!floorItem || !objects_)
        return;
    // The held item goes first, while the floor object can still be asked for it; then the object
    // itself is retired.
    DestroyHeldItem(floorItem);
    objects_->Retire(floorItem);
}

// Landforms are made by the kind handler, which is given the manager, and not by the manager
// itself as actors are.
IGameObj* DungeonMapHost::CreateLandform(std::int32_t kind)
{
    return objects_ ? LandformKindHandler::Create(*objects_, kind) : nullptr;
}

void DungeonMapHost::Retire(IGameObj* object)
{
    if (objects_ && object)
        objects_->Retire(object);
}

std::int32_t DungeonMapHost::ActorCategory(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    // -1 tells the caller that the object is no actor; ActorType answers the same way.
    return real ? real->status.category : -1;
}

std::int32_t DungeonMapHost::ActorType(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real ? real->status.type : -1;
}

bool DungeonMapHost::HasCondition(const IGameObj* actor, ActorCondition condition)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real && real->conditions.IsActive(ConditionKindOf(condition));
}

std::int32_t DungeonMapHost::SightRange(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real ? real->status.sightRange : 0;
}

void DungeonMapHost::SetLeaderReference(IGameObj*, IGameObj*)
{
    // Behaviours find their leader through the map (CActor::FindLeader); none keeps its own.
}

void DungeonMapHost::UpdateRoom(IGameObj* actor)
{
    if (CActor* real = DungeonMapHostAsActor(actor))
        real->UpdateRoom();
}

std::uint8_t DungeonMapHost::LastRoom(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real ? real->status.lastRoom : 0;
}

void DungeonMapHost::SetLastRoom(IGameObj* actor, std::uint8_t room)
{
    if (CActor* real = DungeonMapHostAsActor(actor))
        real->status.lastRoom = room;
}

// The controller carries out the room change and is handed the actor's behaviour. An actor without
// a controller ignores the call.
void DungeonMapHost::EnterRoom(IGameObj* leader, std::int32_t room, std::uint8_t lastRoom)
{
    CActor* real = DungeonMapHostAsActor(leader);
    if (real && real->GetController())
        real->GetController()->EnterRoom(real->GetBehaviour(), room, lastRoom);
}

// Unlike EnterRoom this goes straight to the behaviour, so an actor without a controller is still
// told.
void DungeonMapHost::OnPlaced(IGameObj* actor)
{
    CActor* real = DungeonMapHostAsActor(actor);
    if (real && real->GetBehaviour())
        real->GetBehaviour()->OnPlaced();
}

void DungeonMapHost::SetStatusFlags(IGameObj* actor, std::uint32_t bits, bool on)
{
    // Touches only the given bits. With flags 0110 and bits 0011, on gives 0111 and off gives
    // 0100.
    if (CActor* real = DungeonMapHostAsActor(actor))
        real->status.displayFlags = on ? (real->status.displayFlags | bits) : (real->status.displayFlags & ~bits);
}

bool DungeonMapHost::IsDashKeyReleased(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    // With no actor or no controller there is nobody to hold the key, so it counts as released.
    return !real || !real->GetController() || real->GetController()->IsDashKeyReleased();
}

void DungeonMapHost::RaiseUnpaidGoodsFlag(IGameObj* leader)
{
    CActor* real = DungeonMapHostAsActor(leader);
    // Only a player controller has this request; a null actor, a missing controller or one of
    // another type ends in null and nothing happens.
    if (auto* player = real ? dynamic_cast<CPlayerController*>(real->GetController()) : nullptr)
        player->RequestMenu();
}

std::int32_t DungeonMapHost::InventoryCount(const IGameObj* actor)
{
    CActor* real = DungeonMapHostAsActor(actor);
    return real ? InventoryOf(*real).Count() : 0;
}

IItemImpl* DungeonMapHost::TakeIntoInventory(IGameObj* actor, IGameObj* floorItem)
{
    CActor* real = DungeonMapHostAsActor(actor);
    CItem* lying = AsFloorItem(floorItem);
    // Everything is tested before anything moves, so a null result from here leaves the item lying
    // where it was.
    if (!real || !lying || !lying->GetItem())
        return nullptr;
    // The item is taken out of the floor object before the inventory gets it, so the two do not
    // hold it at once. The emptied floor object is not retired here; that is left to the caller.
    IItemImpl* item = lying->ReleaseItem();
    return InventoryOf(*real).Add(item);
}

bool DungeonMapHost::HasPsychography(const IGameObj* actor)
{
    constexpr std::int32_t kPsychography = 29; // eOrbType
    const CActor* real = DungeonMapHostAsActor(actor);
    return real && real->CountOrb(kPsychography) > 0;
}

// Friendship has no field of its own: it is kept in the satiety fields, with maxSatiety as its
// upper bound. SetFriendship and DungeonPopulationHost::Friendship use the matching satiety field.
std::int32_t DungeonMapHost::FriendshipMaximum(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real ? real->status.maxSatiety : 0;
}

std::int32_t DungeonMapHost::EquipmentAbilityCount(const IGameObj* actor, std::int32_t ability)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real ? real->CountOrb(ability) : 0;
}

std::int32_t DungeonMapHost::PartnerTactic(const IGameObj* actor)
{
    const CActor* real = DungeonMapHostAsActor(actor);
    return real ? real->status.tactic : 0;
}

void DungeonMapHost::SetFriendship(IGameObj* actor, std::int32_t value)
{
    // A negative value is raised to 0, so -5 is stored as 0. There is no upper clamp, and the
    // field has 16 bits: 70000 would be stored as 4464, so the caller must keep the value in
    // range.
    if (CActor* real = DungeonMapHostAsActor(actor))
        real->status.satiety = static_cast<std::uint16_t>(std::max(0, value));
}

void DungeonMapHost::ShowMoneyPopup(IGameObj* actor, std::int32_t amount)
{
    if (CActor* real = DungeonMapHostAsActor(actor))
        real->popups.Add(kPopupMoney, amount, 0);
}

IFloorMapHost::FloorItemFacts DungeonMapHost::DescribeFloorItem(const IGameObj* floorItem)
{
    FloorItemFacts facts;
    const CItem* lying = AsFloorItem(floorItem);
    const IItemImpl* item = lying ? lying->GetItem() : nullptr;
    // A missing item, as in a floor object made by CreateItemObject with null, yields the default
    // facts.
    if (!item)
        return facts;
    facts.Category = item->GetCategory();
    facts.Kind = item->GetKind();
    facts.Unpaid = item->IsUnpaid();
    facts.BuyPrice = item->GetBuyPrice();
    facts.Amount = item->GetAmount();
    // Kind numbers mean something only within a category, so the category is tested along with the
    // kind, here and for the warp trap.
    facts.Money = facts.Category == Other && (facts.Kind == kOtherMoney || facts.Kind == kOtherEndowedMoney);
    facts.WarpTrap = facts.Category == Trap && facts.Kind == CTrapImpl::kWarpTrap;
    // Only traps carry a revealed mark; for other items the cast gives null and Revealed is false.
    const auto* trap = dynamic_cast<const CTrapImpl*>(item);
    facts.Revealed = trap && trap->revealed != 0;
    return facts;
}

std::int32_t DungeonMapHost::ItemCategory(const IItemImpl* item) { return item ? item->GetCategory() : -1; }
std::int32_t DungeonMapHost::ItemKind(const IItemImpl* item) { return item ? item->GetKind() : -1; }
bool DungeonMapHost::IsItemUnpaid(const IItemImpl* item) { return item && item->IsUnpaid(); }

void DungeonMapHost::IdentifyItem(IItemImpl* item)
{
    if (item)
        item->Identify();
}

void DungeonMapHost::DestroyHeldItem(IGameObj* floorItem)
{
    CItem* lying = AsFloorItem(floorItem);
    if (!lying || !lying->GetItem())
        return;
    // Detaching comes first, so the floor object does not keep a pointer to a destroyed item.
    // SetItem hands back the item that was held, which then goes to the registry.
    IItemImpl* item = lying->SetItem(nullptr);
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, false);
}

void DungeonMapHost::CurseItem(IItemImpl* item)
{
    if (!item)
        return;
    // Every item takes the cursed status, but only weapons and shields also have their drop value
    // set to -1.
    item->SetStatus(kItemCursed);
    if (item->GetCategory() == Weapon || item->GetCategory() == Shield)
        item->SetDropValue(-1);
}

IItemImpl* DungeonMapHost::CreateFromDropRow(const DropRow& row)
{
    CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->CreateFromDropRow(row) : nullptr;
}

void DungeonMapHost::SetDisguise(IItemImpl* item, std::int32_t rank, std::int32_t level)
{
    // Both values are cut to 16 bits, so they must lie between -32768 and 32767.
    if (item)
        item->SetDisguise(static_cast<std::int16_t>(rank), static_cast<std::int16_t>(level));
}

namespace {

// Null stands both for an object that is no landform and for a landform without an implementation.
// Callers choose what that means: the passage questions treat it as open, the breaking and digging
// questions as no.
const ILandformImpl* KindOf(const IGameObj* landform)
{
    const CLandform* real = CLandform::From(landform);
    return real ? real->GetImpl() : nullptr;
}

} // namespace

// Read from the landform itself and not from its implementation, so a landform without one still
// reports its kind.
std::int32_t DungeonMapHost::LandformKind(const IGameObj* landform)
{
    const CLandform* real = CLandform::From(landform);
    return real ? real->GetKind() : -1;
}

// An object that is no landform lets everything through, as an empty cell does.
bool DungeonMapHost::LetsActorsEnter(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return !kind || kind->LetsActorsEnter();
}

bool DungeonMapHost::LetsItemsLie(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return !kind || kind->LetsItemsLie();
}

bool DungeonMapHost::LetsSlidersPass(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return !kind || kind->LetsSlidersPass();
}

bool DungeonMapHost::LetsWalkersPass(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return !kind || kind->LetsWalkersPass();
}

bool DungeonMapHost::LetsProjectilesPass(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return !kind || kind->LetsProjectilesPass();
}

void DungeonMapHost::ExtinguishFire(IGameObj* landform)
{
    CLandform* real = CLandform::From(landform);
    // Only a fire reacts; a landform of another kind is left as it is.
    if (auto* fire = real ? dynamic_cast<CFireImpl*>(real->GetImpl()) : nullptr)
        fire->Extinguish();
}

void DungeonMapHost::DeactivateSanctuary(IGameObj* landform)
{
    CLandform* real = CLandform::From(landform);
    if (auto* sanctuary = real ? dynamic_cast<CSanctuaryTagImpl*>(real->GetImpl()) : nullptr)
        sanctuary->Deactivate();
}

void DungeonMapHost::ActivateSanctuary(IGameObj* landform, IGameObj* actor, bool wide)
{
    CLandform* real = CLandform::From(landform);
    // The sanctuary is activated even without a valid actor: an object whose type is not actor is
    // passed on as null. The type test is what makes the static_cast valid.
    if (auto* sanctuary = real ? dynamic_cast<CSanctuaryTagImpl*>(real->GetImpl()) : nullptr)
        sanctuary->Activate(actor && actor->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(actor) : nullptr, wide);
}

// The default is no, the opposite of LetsProjectilesPass: an empty cell lets a throw go by but
// does not take the item in.
bool DungeonMapHost::AcceptsThrownItems(const IGameObj* landform)
{
    const CLandform* real = CLandform::From(landform);
    return real && real->GetImpl() && real->GetImpl()->AcceptsThrownItems();
}

bool DungeonMapHost::IsBreakableLandform(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return kind && kind->IsBreakable();
}

bool DungeonMapHost::CanDigLandform(const IGameObj* landform)
{
    const ILandformImpl* kind = KindOf(landform);
    return kind && kind->CanDig();
}

// Does not ask CanDigLandform first; the landform's own Dig decides, and its result tells the
// caller whether it worked.
bool DungeonMapHost::DigLandform(IGameObj* landform, IGameObj* attacker)
{
    CLandform* real = CLandform::From(landform);
    return real && real->Dig(attacker);
}

void DungeonMapHost::StrikeLandform(IGameObj* landform, IGameObj* attacker)
{
    if (CLandform* real = CLandform::From(landform))
        real->Struck(DungeonMapHostAsActor(attacker));
}

void DungeonMapHost::AddShopDebt(std::int32_t amount)
{
    if (shop_)
        shop_->AddDebt(amount);
}

void DungeonMapHost::CheckThief()
{
    run_.CheckThief();
}

// Places the keepers anew for this room and stairs cell; binding the shop to a room is done by
// DungeonPopulationHost::BindShopRoom.
void DungeonMapHost::BindShop(std::int32_t room, GridPoint stairs)
{
    if (shop_)
        shop_->RepositionKeepers(room, stairs);
}

// False when no makers are bound; otherwise the event maker's own answer.
bool DungeonMapHost::PushEventAction(IGameObj* actor, const EventRecord& record)
{
    return makers_ && (*makers_).event(actor, nullptr, record);
}

void DungeonMapHost::AddMessage(const std::string& text)
{
    if (DungeonScreen* screen = run_.GetScreen())
        screen->AddMessage(text);
}

void DungeonMapHost::RestartSound(std::int32_t soundId)
{
    if (SoundManager* sound = services_.GetSoundManager())
        sound->PlaySE(soundId); // a listed effect restarts
}

void DungeonMapHost::ClearHudFlags(std::uint32_t bits)
{
    if (DungeonScreen* screen = run_.GetScreen())
        screen->SetDisplayFlags(bits, false);
}

// The progress record must exist by the time this is called, since it is returned by reference
// with no test. The floor flags, floor index, barred type and saved data all come through here.
GameProgressData& DungeonMapHost::Progress()
{
    return *services_.GetProgressData();
}

std::int32_t DungeonMapHost::BarredEnemyType() { return Progress().RunState.RunWord; }

std::uint32_t DungeonMapHost::FloorFlags()
{
    return Progress().CurrentFloor.FloorFlags;
}

// Hands out the record's own reader and not a copy, so the caller works directly on it.
Deserializer& DungeonMapHost::SavedFloorData()
{
    return Progress().CurrentFloor.Reader;
}

std::int32_t DungeonMapHost::FloorIndex()
{
    return Progress().RunState.FloorIndex;
}

std::int32_t DungeonMapHost::MinimapPosition()
{
    return services_.GetSetting().MinimapPosition;
}

// Passes straight back to the map, which does the generating itself; BuildFixedFloor works the
// same way.
void DungeonMapHost::GenerateFloor(CDungeonMap& map)
{
    map.GenerateFloor();
}

void DungeonMapHost::BuildFixedFloor(CDungeonMap& map)
{
    map.BuildFixedFloor();
}

std::unique_ptr<IMapLayer> DungeonMapHost::CreateLayer()
{
    CDungeonMap* map = run_.GetMap();
    // The layer is built on the run's current map, so there is none until the run has a map. The
    // caller owns the result.
    return map ? std::make_unique<CLayer>(*map) : nullptr;
}

void DungeonMapHost::LoadLegacyFloorItems(Deserializer& in)
{
    // The leading :: is needed: without it the name would find this one-argument method, which
    // hides the free function.
    if (objects_)
        ::LoadLegacyFloorItems(in, *objects_);
}
