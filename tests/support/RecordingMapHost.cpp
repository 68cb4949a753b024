/*
 * Answers the floor map's questions and requests both for fakes that the host owns and for real
 * objects kept by the manager in Objects. Queries about actors and landforms first try a cast to
 * the real class and otherwise read the fake's fields. RealActors, RealItems, RealRecordsOf and
 * UseRealLandforms choose which sort is made, so they belong in the set-up, before the floor is
 * filled. Fakes are owned by objects_, while lists_ holds those now on the floor by kind;
 * discarding or retiring one changes only lists_.
 */
#include "support/RecordingMapHost.h"

#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/CInventory.h"

#include "support/AsciiFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/DropRow.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/ILandformImpl.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "dungeon/landforms/LandformKindHandler.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CLayer.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>

namespace {

constexpr std::int32_t kStairCategory = 13;

// The cast keeps the bits, so a negative value such as -1 is stored as 0xFFFFFFFF.
void WriteInt(Serializer& out, std::int32_t value) { out.WriteDword(static_cast<std::uint32_t>(value)); }

// Null for a fake and for a null pointer, which is how the callers below choose their branch.
const CActor* RealActor(const IGameObj* object) { return dynamic_cast<const CActor*>(object); }

// Translates the host's condition into the kind number real actors use. Whatever has no case of
// its own ends up as Gravity, so a new condition needs a case here.
std::int32_t ConditionKindOf(IFloorMapHost::ActorCondition condition)
{
    switch (condition) {
    case IFloorMapHost::ActorCondition::MemoryDisorder: return MemoryDisorder;
    case IFloorMapHost::ActorCondition::Trip: return Trip;
    case IFloorMapHost::ActorCondition::Berserk: return Berserk;
    case IFloorMapHost::ActorCondition::Yukkuri: return Yukkuri;
    default: return Gravity;
    }
}

} // namespace

std::int32_t RecordingMapHost::ActorCategory(const IGameObj* actor)
{
    const CActor* real = RealActor(actor);
    return real ? real->status.category : Fake(actor)->Category;
}

std::int32_t RecordingMapHost::ActorType(const IGameObj* actor)
{
    const CActor* real = RealActor(actor);
    return real ? real->status.type : Fake(actor)->ActorType;
}

// A fake stores the host's own condition values, so only the real branch needs the translation.
bool RecordingMapHost::HasCondition(const IGameObj* actor, ActorCondition condition)
{
    const CActor* real = RealActor(actor);
    return real ? real->conditions.IsActive(ConditionKindOf(condition)) : Fake(actor)->Conditions.contains(condition);
}

std::int32_t RecordingMapHost::SightRange(const IGameObj* actor)
{
    const CActor* real = RealActor(actor);
    return real ? real->status.sightRange : Fake(actor)->Sight;
}

// Only a fake records its leader; for a real actor the call does nothing.
void RecordingMapHost::SetLeaderReference(IGameObj* actor, IGameObj* leader)
{
    if (FakeFloorObject* fake = FakeOnly(actor))
        fake->LeaderReference = leader;
}

std::int32_t RecordingMapHost::EquipmentAbilityCount(const IGameObj* actor, std::int32_t ability)
{
    const CActor* real = RealActor(actor);
    return real ? real->CountOrb(ability) : static_cast<std::int32_t>(Fake(actor)->Abilities.count(ability));
}

std::uint8_t RecordingMapHost::LastRoom(const IGameObj* actor)
{
    const CActor* real = RealActor(actor);
    return real ? real->status.lastRoom : Fake(actor)->LastRoom;
}

void RecordingMapHost::SetLastRoom(IGameObj* actor, std::uint8_t room)
{
    // RealActor takes and returns const pointers; the actor arrived here as non-const, so casting
    // that away again is legitimate.
    if (auto* real = const_cast<CActor*>(RealActor(actor)))
        real->status.lastRoom = room;
    else
        Fake(actor)->LastRoom = room;
}

// The marker is the layer's whole record, enough for a test to see that a layer came back from a
// save.
void RecordingMapLayer::Save(Serializer& out) const { out.WriteDword(Marker); }

void RecordingMapLayer::Load(Deserializer& in) { Marker = in.ReadDword(); }

RecordingMapHost::RecordingMapHost() : progress_(std::make_unique<GameProgressData>()) {}

RecordingMapHost::~RecordingMapHost() = default;

// Creates a fake with an id drawn from IdCounter and lists it under its kind, which must be a
// valid index into lists_. The returned reference stays good while objects_ grows, because the
// vector moves only the owning pointers.
FakeFloorObject& RecordingMapHost::Make(std::int32_t kind, std::string name)
{
    objects_.push_back(std::make_unique<FakeFloorObject>(IdCounter, kind, std::move(name)));
    FakeFloorObject& object = *objects_.back();
    lists_[static_cast<std::size_t>(kind)].push_back(&object);
    return object;
}

// Takes over a fake built elsewhere, such as a derived class. It is listed under its own Kind and
// keeps the id it already has; it must not be null.
FakeFloorObject& RecordingMapHost::Adopt(std::unique_ptr<FakeFloorObject> object)
{
    objects_.push_back(std::move(object));
    FakeFloorObject& adopted = *objects_.back();
    lists_[static_cast<std::size_t>(adopted.Kind)].push_back(&adopted);
    return adopted;
}

FakeFloorObject& RecordingMapHost::MakeActor(std::int32_t category, std::string name)
{
    FakeFloorObject& actor = Make(kGameObjActor, std::move(name));
    actor.Category = category;
    return actor;
}

// The result is a FakeItem behind an IItemImpl pointer, to be used as a handle only: it has to go
// back through ItemOf before its facts are read, and no IItemImpl method may be called on it. The
// host keeps ownership in items_.
IItemImpl* RecordingMapHost::MakeItem(const FloorItemFacts& facts)
{
    items_.push_back(std::make_unique<FakeItem>());
    items_.back()->Facts = facts;
    return reinterpret_cast<IItemImpl*>(items_.back().get());
}

FakeFloorObject& RecordingMapHost::MakeFloorItem(const FloorItemFacts& facts, std::string name)
{
    FakeFloorObject& floorItem = Make(kGameObjItem, std::move(name));
    floorItem.Held = ItemOf(MakeItem(facts));
    return floorItem;
}

// The makers capture the host, so it must live as long as the floor can still call them.
void RecordingMapHost::InstallMakers(AsciiFloor& floor)
{
    // Builds a maker for one actor category. The name is captured as a bare pointer, which is
    // enough because the callers below pass string literals.
    const auto actor = [this](std::int32_t category, const char* name) {
        return [this, category, name](CDungeonMap&, GridPoint) -> IGameObj* { return &MakeActor(category, name); };
    };
    floor.SetMaker('@', actor(0, "leader"));
    floor.SetMaker('p', actor(1, "partner"));
    floor.SetMaker('e', actor(3, "enemy"));
    floor.SetMaker('n', actor(2, "npc"));
    floor.SetMaker('i', [this](CDungeonMap&, GridPoint) -> IGameObj* {
        FloorItemFacts facts;
        facts.Category = 3; // food
        facts.Kind = 0;
        return &MakeFloorItem(facts, "item");
    });
    floor.SetMaker('s', [this](CDungeonMap&, GridPoint) -> IGameObj* {
        FloorItemFacts facts;
        facts.Category = kStairCategory;
        facts.Kind = 0;
        return &MakeFloorItem(facts, "stairs");
    });
    floor.SetMaker('t', [this](CDungeonMap&, GridPoint) -> IGameObj* {
        FloorItemFacts facts;
        facts.Category = 10; // trap, not yet found
        facts.Kind = 0;
        return &MakeFloorItem(facts, "trap");
    });
    // Goes through Make and not CreateLandform, so an 'L' is a fake even after UseRealLandforms.
    floor.SetMaker('L', [this](CDungeonMap&, GridPoint) -> IGameObj* { return &Make(kGameObjLandform, "landform"); });
}

// Lists the fakes in the order they were made, then the manager's actors. The result is a copy, so
// a caller may retire fakes while walking through it.
std::vector<IGameObj*> RecordingMapHost::Actors()
{
    std::vector<IGameObj*> actors = Listed(kGameObjActor);
    if (Objects)
        for (IGameObj* object = Objects->First(kGameObjActor); object; object = CGameObjManager::Next(object))
            actors.push_back(object);
    return actors;
}

std::vector<IGameObj*> RecordingMapHost::FloorItems()
{
    std::vector<IGameObj*> items = Listed(kGameObjItem);
    if (Objects)
        for (IGameObj* object = Objects->First(kGameObjItem); object; object = CGameObjManager::Next(object))
            items.push_back(object);
    return items;
}

std::vector<IGameObj*> RecordingMapHost::Landforms()
{
    std::vector<IGameObj*> landforms = Listed(kGameObjLandform);
    if (Objects)
        for (IGameObj* object = Objects->First(kGameObjLandform); object; object = CGameObjManager::Next(object))
            landforms.push_back(object);
    return landforms;
}

// Copies the list, turning each fake's pointer into the interface pointer that the map works with.
std::vector<IGameObj*> RecordingMapHost::Listed(std::int32_t kind) const
{
    const auto& list = lists_[static_cast<std::size_t>(kind)];
    return {list.begin(), list.end()};
}

// The fakes' own record: per kind a count, then per object its id, cell and facts.
void RecordingMapHost::SaveObjects(Serializer& out)
{
    // LoadObjects tests the same condition. The two layouts differ, so a save must be loaded under
    // the settings it was written with.
    if (RealRecordsOf && Objects) {
        Objects->Save(out);
        return;
    }
    for (const auto& list : lists_) {
        WriteInt(out, static_cast<std::int32_t>(list.size()));
        for (const FakeFloorObject* object : list) {
            WriteInt(out, object->id);
            out.WritePoint(object->cell.x, object->cell.y);
            WriteInt(out, object->Category);
            WriteInt(out, object->ActorType);
            WriteInt(out, object->LandformKind);
            // An object without an item writes default facts, which keeps all fake records the
            // same length; the closing byte tells the two cases apart. Only category and kind are
            // saved, so price, amount and unpaid state are back at their defaults after a load.
            const FloorItemFacts facts = object->Held ? object->Held->Facts : FloorItemFacts{};
            WriteInt(out, facts.Category);
            WriteInt(out, facts.Kind);
            out.WriteByte(object->Held ? 1 : 0);
        }
    }
}

void RecordingMapHost::LoadObjects(Deserializer& in)
{
    if (RealRecordsOf && Objects) {
        Objects->Load(in);
        return;
    }
    // Empties the lists but not objects_, so a test's pointers to the earlier fakes stay valid
    // though the floor no longer has them.
    for (auto& list : lists_)
        list.clear();
    // The size of one fake record: eight four-byte values (id, x, y, category, actor type,
    // landform kind, item category, item kind) and the held byte, 33 in all. It must change
    // together with SaveObjects.
    constexpr std::size_t kFakeRecordBytes = 4 * 8 + 1;
    // Kinds come in the order of lists_, as they were saved. Both loops stop once the reader has
    // failed, so a cut-off record does not go on filling the floor with fakes.
    for (std::size_t kind = 0; kind < kObjectKindCount && !in.Failed(); ++kind) {
        const std::uint32_t count = in.ReadCount(kFakeRecordBytes);
        for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
            FakeFloorObject& object = Make(static_cast<std::int32_t>(kind));
            // Replaces the fresh id that Make has just drawn, so that FindObject finds the object
            // under its saved id.
            object.id = in.ReadInt();
            in.ReadPoint(object.cell.x, object.cell.y);
            object.Category = in.ReadInt();
            object.ActorType = in.ReadInt();
            object.LandformKind = in.ReadInt();
            FloorItemFacts facts;
            facts.Category = in.ReadInt();
            facts.Kind = in.ReadInt();
            // The facts above are read even when no item was held, since the record has them
            // either way and the next one starts after this byte.
            if (in.ReadByte())
                object.Held = ItemOf(MakeItem(facts));
        }
    }
}

// Searches the fakes, then Others, then the manager; if an id occurs twice, the first in that
// order wins.
IGameObj* RecordingMapHost::FindObject(std::int32_t id)
{
    for (const auto& list : lists_) {
        for (FakeFloorObject* object : list) {
            if (object->id == id)
                return object;
        }
    }
    for (IGameObj* object : Others)
        if (object->GetId() == id)
            return object;
    return Objects ? Objects->FindById(id) : nullptr;
}

// Records the placing of real and fake actors alike, but only a real one that has a behaviour is
// told about it.
void RecordingMapHost::OnPlaced(IGameObj* actor)
{
    Placed.push_back(actor);
    if (auto* real = dynamic_cast<CActor*>(actor); real && real->GetBehaviour())
        real->GetBehaviour()->OnPlaced();
}

IGameObj* RecordingMapHost::CreateActor(std::int32_t actorType, std::int32_t category, std::int32_t rank,
                                        std::int32_t level)
{
    // Lets a test play through the case where no actor can be made.
    if (!ActorsCanBeMade)
        return nullptr;
    // The four values go on in the reverse order of this method's parameters. Without a manager a
    // fake is made even if RealActors is set, and a fake keeps neither rank nor level.
    if (Objects && RealActors)
        return Objects->CreateActor(level, rank, category, actorType, 0);
    FakeFloorObject& actor = MakeActor(category, "spawned");
    actor.ActorType = actorType;
    return &actor;
}

IGameObj* RecordingMapHost::CreateItemObject(IItemImpl* item)
{
    if (RealItems && Objects) {
        auto* floorItem = new CItem(Objects->IdCounter());
        floorItem->SetItem(item);
        floorItem->InitSprite(Objects->GetMap());
        // On success the manager owns the object. If it refuses, the object is still this method's
        // to delete, and the caller gets null.
        if (!Objects->Adopt(floorItem)) {
            delete floorItem;
            return nullptr;
        }
        return floorItem;
    }
    FakeFloorObject& floorItem = Make(kGameObjItem, "placed");
    floorItem.Held = ItemOf(item);
    return &floorItem;
}

// A real object is retired through its manager; a fake only leaves the item list. Since objects_
// still owns the fake, the pointer in Discarded can still be read.
void RecordingMapHost::DiscardItemObject(IGameObj* floorItem)
{
    if (!FakeOnly(floorItem) && Objects) {
        Objects->Retire(floorItem);
        Discarded.push_back(floorItem);
        return;
    }
    auto& list = lists_[kGameObjItem];
    list.erase(std::remove(list.begin(), list.end(), floorItem), list.end());
    Discarded.push_back(floorItem);
}

IGameObj* RecordingMapHost::CreateLandform(std::int32_t kind)
{
    // Needs both UseRealLandforms and a manager; otherwise a fake with the asked kind takes its
    // place.
    if (realLandforms_ && Objects)
        return LandformKindHandler::Create(*Objects, kind);
    FakeFloorObject& landform = Make(kGameObjLandform, "landform");
    landform.LandformKind = kind;
    return &landform;
}

void RecordingMapHost::Retire(IGameObj* object)
{
    if (!FakeOnly(object) && Objects) {
        Objects->Retire(object);
        Retired.push_back(object);
        return;
    }
    auto& list = lists_[static_cast<std::size_t>(object->GetGameObjType())];
    // The usual remove and erase: remove moves the other entries forward, erase cuts off the rest.
    // An object that is not listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    Retired.push_back(object);
}

void RecordingMapHost::SetStatusFlags(IGameObj* actor, std::uint32_t bits, bool on)
{
    if (auto* real = const_cast<CActor*>(RealActor(actor))) {
        // Touches only the given bits. With flags 6 and bits 2, switching off gives 4, and
        // switching on again gives 6.
        real->status.displayFlags = on ? (real->status.displayFlags | bits) : (real->status.displayFlags & ~bits);
        return;
    }
    if (on)
        Fake(actor)->StatusFlags |= bits;
    else
        Fake(actor)->StatusFlags &= ~bits;
}

IItemImpl* RecordingMapHost::TakeIntoInventory(IGameObj* actor, IGameObj* floorItem)
{
    if (RealItems) {
        auto* lying = dynamic_cast<CItem*>(floorItem);
        auto* taker = actor && actor->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(actor) : nullptr;
        // All checks come before ReleaseItem, so a refused taking leaves the item in its floor
        // object.
        if (!lying || !taker || !lying->GetItem())
            return nullptr;
        return InventoryOf(*taker).Add(lying->ReleaseItem());
    }
    if (FakeFloorObject* fake = FakeOnly(actor))
        ++fake->InventoryCount;
    // The item moves out of the floor object, which stays listed with nothing held until it is
    // discarded or retired. If it held nothing, the result is null.
    FakeItem* item = Fake(floorItem)->Held;
    Fake(floorItem)->Held = nullptr;
    return reinterpret_cast<IItemImpl*>(item);
}

std::int32_t RecordingMapHost::ItemCategory(const IItemImpl* item)
{
    // The flag decides here, not the object's type: a fake item is no real IItemImpl, so it cannot
    // be asked what it is. RealItems must therefore not change while items are in use. ItemKind
    // and IsItemUnpaid work alike.
    return RealItems ? item->GetCategory() : ItemOf(const_cast<IItemImpl*>(item))->Facts.Category;
}

std::int32_t RecordingMapHost::ItemKind(const IItemImpl* item)
{
    return RealItems ? item->GetKind() : ItemOf(const_cast<IItemImpl*>(item))->Facts.Kind;
}

bool RecordingMapHost::IsItemUnpaid(const IItemImpl* item)
{
    return RealItems ? item->IsUnpaid() : ItemOf(const_cast<IItemImpl*>(item))->Facts.Unpaid;
}

IFloorMapHost::FloorItemFacts RecordingMapHost::DescribeFloorItem(const IGameObj* floorItem)
{
    // Unlike an item handle, a floor object can be cast to find out its class, so this works
    // without RealItems. A real floor object with no item in it gives default facts.
    if (const auto* real = dynamic_cast<const CItem*>(floorItem)) {
        FloorItemFacts facts;
        if (const IItemImpl* item = real->GetItem()) {
            facts.Category = item->GetCategory();
            facts.Kind = item->GetKind();
            facts.Unpaid = item->IsUnpaid();
            facts.BuyPrice = item->GetBuyPrice();
            facts.Amount = item->GetAmount();
            facts.WarpTrap = facts.Category == 10 && facts.Kind == 17; // as the run's host tells it
        }
        return facts;
    }
    if (!floorItem) // asked for an item not yet on the floor, as the run's host answers
        return FloorItemFacts{};
    const FakeItem* item = Fake(floorItem)->Held;
    return item ? item->Facts : FloorItemFacts{};
}

IItemImpl* RecordingMapHost::CreateFromDropRow(const DropRow& row)
{
    if (RealItems) {
        // Real items come from the registry, and without one nothing is made.
        CDungeonItemManager* registry = ItemRegistry();
        return registry ? registry->CreateFromDropRow(row) : nullptr;
    }
    // For fakes, a test must switch this on before rows yield items; only the row's category and
    // kind are carried over.
    if (!DropRowsMakeItems)
        return nullptr;
    FloorItemFacts facts;
    facts.Category = row.Category;
    facts.Kind = row.Kind;
    return MakeItem(facts);
}

void RecordingMapHost::SetDisguise(IItemImpl* item, std::int32_t rank, std::int32_t level)
{
    ItemOf(item)->DisguiseRank = rank;
    ItemOf(item)->DisguiseLevel = level;
}

// The event is recorded before the set result is returned, so a test also sees pushes that were
// answered with false.
bool RecordingMapHost::PushEventAction(IGameObj* actor, const EventRecord& record)
{
    Events.push_back({actor, record});
    return EventPushResult;
}

// Counts each request and runs the map's real generation only if BuildsFloors is set, so a test
// can check that a floor was asked for without building it. BuildFixedFloor does the same for
// fixed floors.
void RecordingMapHost::GenerateFloor(CDungeonMap& map)
{
    ++Generated;
    if (BuildsFloors)
        map.GenerateFloor();
}

void RecordingMapHost::BuildFixedFloor(CDungeonMap& map)
{
    ++FixedBuilt;
    if (BuildsFloors)
        map.BuildFixedFloor();
}

std::unique_ptr<IMapLayer> RecordingMapHost::CreateLayer()
{
    // The setting that turns object records real also gives real layers, so both parts of a save
    // match.
    if (RealRecordsOf)
        return std::make_unique<CLayer>(*RealRecordsOf);
    return std::make_unique<RecordingMapLayer>();
}

// Switches CreateLandform to real landforms. Objects must be set before this call, or the handler
// is not registered with the manager. The host owns the handler and hands over a bare pointer; a
// second call reuses the same one.
void RecordingMapHost::UseRealLandforms()
{
    if (!landformKind_)
        landformKind_ = std::make_unique<LandformKindHandler>();
    if (Objects)
        Objects->SetKindHandler(kGameObjLandform, landformKind_.get());
    realLandforms_ = true;
}

namespace {
// Null for anything but a CLandform, which sends the queries below to the fake's own fields.
const ILandformImpl* RealLandform(const IGameObj* object)
{
    const auto* landform = dynamic_cast<const CLandform*>(object);
    return landform ? landform->GetImpl() : nullptr;
}
} // namespace

// The kind is read from the landform itself, while the passage and digging queries below ask its
// implementation.
std::int32_t RecordingMapHost::LandformKind(const IGameObj* landform)
{
    const auto* real = dynamic_cast<const CLandform*>(landform);
    return real ? real->GetKind() : Fake(landform)->LandformKind;
}
bool RecordingMapHost::LetsActorsEnter(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->LetsActorsEnter() : Fake(landform)->LetsActorsEnter;
}
void RecordingMapHost::ExtinguishFire(IGameObj* landform)
{
    // Recorded whatever the landform is, so a test sees the request even for a fake; only a real
    // landform with a fire implementation is then put out.
    Extinguished.push_back(landform);
    auto* real = dynamic_cast<CLandform*>(landform);
    if (auto* fire = real ? dynamic_cast<CFireImpl*>(real->GetImpl()) : nullptr)
        fire->Extinguish();
}
void RecordingMapHost::DeactivateSanctuary(IGameObj* landform)
{
    Deactivated.push_back(landform);
    auto* real = dynamic_cast<CLandform*>(landform);
    // Two casts are needed: the first finds a real landform, the second checks that its
    // implementation is a sanctuary. Any other landform is only recorded.
    if (auto* sanctuary = real ? dynamic_cast<CSanctuaryTagImpl*>(real->GetImpl()) : nullptr)
        sanctuary->Deactivate();
}
void RecordingMapHost::ActivateSanctuary(IGameObj* landform, IGameObj* actor, bool wide)
{
    // The record keeps the landform and the width, not the actor.
    Activated.emplace_back(landform, wide);
    auto* real = dynamic_cast<CLandform*>(landform);
    // An object that is not an actor is passed on as null, so the sanctuary is still activated,
    // but without an actor.
    if (auto* sanctuary = real ? dynamic_cast<CSanctuaryTagImpl*>(real->GetImpl()) : nullptr)
        sanctuary->Activate(actor && actor->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(actor) : nullptr,
                            wide);
}
bool RecordingMapHost::AcceptsThrownItems(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->AcceptsThrownItems() : Fake(landform)->AcceptsThrownItems;
}
bool RecordingMapHost::LetsItemsLie(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->LetsItemsLie() : Fake(landform)->LetsItemsLie;
}
bool RecordingMapHost::LetsSlidersPass(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->LetsSlidersPass() : Fake(landform)->LetsSlidersPass;
}
bool RecordingMapHost::LetsWalkersPass(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->LetsWalkersPass() : Fake(landform)->LetsWalkersPass;
}
bool RecordingMapHost::LetsProjectilesPass(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->LetsProjectilesPass() : Fake(landform)->LetsProjectilesPass;
}
bool RecordingMapHost::IsBreakableLandform(const IGameObj* landform)
{
    // A real landform answers through its implementation, a fake through the Breakable field that
    // a test sets.
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->IsBreakable() : Fake(landform)->Breakable;
}
bool RecordingMapHost::CanDigLandform(const IGameObj* landform)
{
    const ILandformImpl* real = RealLandform(landform);
    return real ? real->CanDig() : Fake(landform)->Diggable;
}
