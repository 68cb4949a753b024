// The table "Dungeon": each function finds the command object in the registry, reads its
// arguments (a missing or non-numeric integer reads 0) and acts on the parts that exist.
// Optional arguments are told apart by the number of arguments given.

#include "dungeon/run/DungeonCommand.h"

#include "app/GameProgressData.h"
#include "app/PartyCarryOver.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CLayer.h"
#include "dungeon/run/CDungeonEffect.h"
#include "dungeon/run/DungeonEvents.h"
#include "game/actors/CActor.h"
#include "game/objects/IGameObj.h"
#include "game/presentation/CPandaemonium.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"
#include "items/StorageItemManager.h"

#include <lua.hpp>

#include <array>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

constexpr std::uint16_t kFloorNoDash = 0x80; // the run-state flag word's "leader cannot dash"
// Flags are stored eight to a byte, so valid flag numbers run from 0 to kFlagBytes * 8 - 1.
constexpr int kFlagCount = static_cast<int>(GameProgressData::kFlagBytes * 8);

// Where lua_Integer is wider than 32 bits only the low 32 are kept, so 4294967297 reads as 1.
// Object handles that get looked up go through Handle() instead.
std::int32_t Int(lua_State* state, int index)
{
    return static_cast<std::int32_t>(lua_tointeger(state, index));
}

// Keeps the full width so that FindObject can refuse a handle outside 32 bits instead of receiving
// a truncated one that may name another object.
long long Handle(lua_State* state, int index)
{
    return static_cast<long long>(lua_tointeger(state, index));
}

// A position given as the optional pair at `index`, or (-1, -1): a random room cell.
GridPoint OptionalPoint(lua_State* state, int index)
{
    // Both coordinates must be given. With `index` 6, a call with six arguments still yields (-1,
    // -1), and only a seventh makes the pair count.
    if (lua_gettop(state) < index + 1)
        return {-1, -1};
    return {Int(state, index), Int(state, index + 1)};
}

// A getter that has nothing to answer gives nil.
int PushNil(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

// Gives nil for a null object, so a script can tell "no object" from a number. The returned 1 is
// the count of Lua results, which callers pass straight on.
int PushHandle(lua_State* state, const IGameObj* object)
{
    if (object)
        lua_pushinteger(state, object->GetId());
    else
        lua_pushnil(state);
    return 1;
}

CLayer* LayerAt(const DungeonCommandParts& parts, std::int32_t index)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (!parts.map || index < 0 || static_cast<std::size_t>(index) >= parts.map->Layers.size())
        return nullptr;
    // The cast gives null for an empty entry or one that is not a CLayer, so callers need only one
    // null test.
    return dynamic_cast<CLayer*>(parts.map->Layers[static_cast<std::size_t>(index)].get());
}

bool ValueIndex(std::int32_t index) { return index >= 0 && index < static_cast<std::int32_t>(GameProgressData::kValueCount); }
bool DungeonCommandTableFlagIndex(std::int32_t index) { return index >= 0 && index < kFlagCount; }

// The byte is flag / 8 and the bit flag % 8: flag 13 lands in byte 1 with mask 0x20. There is no
// range check here, so callers must first pass the number through DungeonCommandTableFlagIndex.
void DungeonCommandTableSetFlag(GameProgressData& progress, std::int32_t flag, bool on)
{
    const auto bit = static_cast<std::uint8_t>(1u << (flag % 8));
    std::uint8_t& byte = progress.GameFlags[flag / 8];
    byte = on ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

// The record a script attaches: type and mode given, values -1, -1, 0, 0, no function.
std::unique_ptr<EventRecord> NewRecord(std::int32_t type, std::int32_t mode)
{
    auto record = std::make_unique<EventRecord>();
    record->type = type;
    record->mode = mode;
    return record;
}

// Copies the optional name at `index` when one is given and fits with its terminator.
void CopyName(lua_State* state, int index, EventRecord& record)
{
    if (lua_gettop(state) < index)
        return;
    std::size_t length = 0;
    const char* name = lua_tolstring(state, index, &length);
    // A name that does not fit is dropped whole, not shortened, and the record keeps its initial
    // function field. The longest accepted name has kFunctionBytes - 1 characters, and length + 1
    // copies the terminator Lua keeps behind the string.
    if (name && length < EventRecord::kFunctionBytes)
        std::memcpy(record.function, name, length + 1);
}

// The item or one inside it (at any depth when deep) matches; kind < 0 matches any kind
// unless `exactKind`.
bool Holds(const IItemImpl* item, std::int32_t category, std::int32_t kind, bool deep, bool exactKind, int depth = 0)
{
    // The depth limit ends the recursion even if containers were nested in a loop. The outermost
    // item has depth 0, so items down to depth 64 are still examined.
    if (!item || depth > 64)
        return false;
    // With kind -1, an inexact search accepts any item of the category, while an exact one accepts
    // only an item whose own kind is -1.
    if (item->GetCategory() == category && (item->GetKind() == kind || (!exactKind && kind < 0)))
        return true;
    if (const auto* contents = item->Contents(); deep && contents)
        for (const IItemImpl* inner : *contents)
            if (Holds(inner, category, kind, deep, exactKind, depth + 1))
                return true;
    return false;
}

// Looks in the leader's inventory when a leader is on the map, and otherwise in the items stashed
// for the first carried-over party entry. If that finds nothing, the storage is searched in both
// cases. A missing map counts as a missing leader, so the question can be answered without a
// floor.
bool PlayerHasItem(const DungeonCommandParts& parts, std::int32_t category, std::int32_t kind, bool deep)
{
    auto* leader = parts.map ? dynamic_cast<CActor*>(parts.map->Leader) : nullptr;
    if (leader) {
        if (InventoryOf(*leader).Contains(category, kind, deep))
            return true;
    } else if (const PartyCarryOver& carried = PartyCarryOver::Instance(); carried.Count > 0) {
        // Entry 0 may be read only because Count was found to be above zero. A negative kind
        // matches any kind here, whereas the storage search below compares the kind exactly.
        for (const IItemImpl* item : carried.Entries[0].StashedItems)
            if (Holds(item, category, kind, deep, false))
                return true;
    }
    if (const StorageItemManager* storage = ItemStorage())
        for (const IItemImpl* item : storage->Items())
            if (Holds(item, category, kind, deep, true))
                return true;
    return false;
}

// ---- The run and the floor ----

int GetDungeonId(lua_State* state)
{
    // Most functions in the table open this way: fetch the command, then take the one part they
    // need from Parts(). Null is carried through each step, so an unpublished state and an absent
    // part end in the same nil, default answer or no-op.
    DungeonCommand* command = DungeonCommand::FromState(state);
    const GameProgressData* progress = command ? command->Parts().progress : nullptr;
    if (!progress)
        return PushNil(state);
    lua_pushinteger(state, progress->RunState.DungeonId);
    return 1;
}

int GetFloorCount(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const GameProgressData* progress = command ? command->Parts().progress : nullptr;
    if (!progress)
        return PushNil(state);
    // The stored index counts from zero, so scripts see 1 on the first floor.
    lua_pushinteger(state, progress->RunState.FloorIndex + 1);
    return 1;
}

int SetLayerPriority(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    if (CLayer* layer = command ? LayerAt(command->Parts(), Int(state, 1)) : nullptr)
        layer->Priority = Int(state, 2);
    return 0;
}

int GetLayerPriority(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CLayer* layer = command ? LayerAt(command->Parts(), Int(state, 1)) : nullptr;
    if (!layer)
        return PushNil(state);
    lua_pushinteger(state, layer->Priority);
    return 1;
}

int SetLayerVisibility(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    // Lua treats the number 0 as true, so a script must pass false or nil to hide the layer.
    // Leaving the argument out hides it too.
    if (CLayer* layer = command ? LayerAt(command->Parts(), Int(state, 1)) : nullptr)
        layer->Visible = lua_toboolean(state, 2) ? 1 : 0;
    return 0;
}

int GetLayerVisibility(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CLayer* layer = command ? LayerAt(command->Parts(), Int(state, 1)) : nullptr;
    if (!layer)
        return PushNil(state);
    lua_pushboolean(state, layer->Visible != 0);
    return 1;
}

int SetCellType(lua_State* state)
{
    const std::int32_t type = Int(state, 3);
    // A value that names no cell type would leave a cell nothing on the floor understands.
    if (type < static_cast<std::int32_t>(eCellType::None) || type > static_cast<std::int32_t>(eCellType::Door))
        return luaL_error(state, "set_cell_type: %d is not a cell type", type);
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    if (CCell* cell = map ? map->GetCell(Int(state, 1), Int(state, 2)) : nullptr)
        cell->Type = static_cast<eCellType>(type);
    return 0;
}

int GetCellType(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    const CCell* cell = map ? map->GetCell(Int(state, 1), Int(state, 2)) : nullptr;
    // A missing map or cell answers -1 instead of the nil that many other getters give, so scripts
    // can compare the result as a number.
    lua_pushinteger(state, cell ? static_cast<std::int32_t>(cell->Type) : -1);
    return 1;
}

// ---- The party and other actors ----

int GetPlayerHandle(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    return PushHandle(state, map ? map->Leader : nullptr);
}

int GetFriendsCount(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    // Without a map the count is 0, so a script looping over the partners simply does no rounds.
    lua_pushinteger(state, map ? map->PartnerCount : 0);
    return 1;
}

int GetFriendsHandle(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    const std::int32_t index = Int(state, 1);
    // Indices start at 0, not at Lua's usual 1. The second upper limit keeps the read inside the
    // fixed Partners array whatever PartnerCount says.
    if (!map || index < 0 || index >= map->PartnerCount || index >= static_cast<std::int32_t>(CDungeonMap::kMaxPartners))
        return PushHandle(state, nullptr);
    return PushHandle(state, map->Partners[static_cast<std::size_t>(index)]);
}

int AddFriend(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    // The script's number is first translated to a partner kind. A negative result means it names
    // no partner, in which case nothing is added and the script gets nil.
    const std::int32_t kind = CDungeonMap::PartnerKindOf(Int(state, 1));
    IGameObj* partner = map && kind >= 0 ? map->AddPartnerOfType(kind) : nullptr;
    // The progress record's slots follow the party, as they do when a partner leaves.
    if (partner)
        map->WritePartySlots();
    return PushHandle(state, partner);
}

int RemoveFriend(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    const std::int32_t friendType = Int(state, 1);
    if (map && CDungeonMap::PartnerKindOf(friendType) >= 0)
        map->RemovePartnerOfType(friendType);
    return 0;
}

// The party has no order to switch: scripts call it and nothing happens.
int SwitchFriend(lua_State* /*state*/)
{
    return 0;
}

int PushCount(lua_State* state, const std::vector<std::int32_t>* list)
{
    lua_pushinteger(state, list ? static_cast<lua_Integer>(list->size()) : 0);
    return 1;
}

// A negative index comes back unchanged (scripts rely on it); one past the list, nil.
int PushListHandle(lua_State* state, const std::vector<std::int32_t>* list)
{
    // With the list {70, 71}, index 1 gives 71, index 2 gives nil and index -1 gives -1. Testing
    // the sign first also keeps a negative index from reaching the unsigned casts.
    const std::int32_t index = Int(state, 1);
    if (index < 0)
        lua_pushinteger(state, index);
    else if (list && static_cast<std::size_t>(index) < list->size())
        lua_pushinteger(state, (*list)[static_cast<std::size_t>(index)]);
    else
        lua_pushnil(state);
    return 1;
}

// Returns a pointer into the map itself, not a copy, so it is meant for immediate use within one
// script call. Null stands for "no map", which PushCount reports as 0 and PushListHandle as nil
// for indices from 0 up.
const std::vector<std::int32_t>* NpcList(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    return map ? &map->NpcHandles : nullptr;
}

const std::vector<std::int32_t>* BossList(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    return map ? &map->BossHandles : nullptr;
}

int GetNpcsCount(lua_State* state) { return PushCount(state, NpcList(state)); }
int GetNpcsHandle(lua_State* state) { return PushListHandle(state, NpcList(state)); }
int GetBossCount(lua_State* state) { return PushCount(state, BossList(state)); }
int GetBossHandle(lua_State* state) { return PushListHandle(state, BossList(state)); }

int AddBossHandle(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    if (CDungeonMap* map = command ? command->Parts().map : nullptr)
        map->BossHandles.push_back(Int(state, 1));
    return 0;
}

// ---- Creating and placing objects ----

int CreateActor(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    if (!map)
        return PushHandle(state, nullptr);
    const auto flags = static_cast<std::uint32_t>(Int(state, 5));
    // The script's first two arguments change places on their way to SpawnActor. Flags are
    // argument 5 and the optional position is arguments 6 and 7, so a script that gives a position
    // must give flags as well.
    return PushHandle(state, map->SpawnActor(Int(state, 2), Int(state, 1), Int(state, 3), Int(state, 4),
                                             OptionalPoint(state, 6), flags));
}

int CreateItem(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    CDungeonItemManager* registry = ItemRegistry();
    const std::int32_t category = Int(state, 1);
    // The category is checked before the registry is asked to create anything, so a bad one leaves
    // no item behind. Accepted values run from 0 to MaxItem - 1.
    if (!map || !registry || category < 0 || category >= MaxItem)
        return PushHandle(state, nullptr);
    // Creation comes first and placement second. If the registry returns no item, placement is
    // skipped and the script gets nil.
    IItemImpl* item = registry->CreateItem(category, Int(state, 2));
    const auto flags = static_cast<std::uint32_t>(Int(state, 3));
    return PushHandle(state, item ? map->PlaceItem(item, OptionalPoint(state, 4), flags) : nullptr);
}

int CreateLandform(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    const auto flags = static_cast<std::uint32_t>(Int(state, 2));
    // The optional position is arguments 3 and 4. With only three arguments given, the lone
    // coordinate is ignored.
    return PushHandle(state, map ? map->PlaceLandform(Int(state, 1), OptionalPoint(state, 3), flags) : nullptr);
}

int PutGameObj(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    IGameObj* object = command ? command->FindObject(Handle(state, 1)) : nullptr;
    if (map && object)
        map->PutObject(Int(state, 2), Int(state, 3), object);
    return 0;
}

int InactivateGameObj(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonMap* map = command ? command->Parts().map : nullptr;
    IGameObj* object = command ? command->FindObject(Handle(state, 1)) : nullptr;
    if (map && object)
        map->RemoveObject(object);
    return 0;
}

// ---- The run's exit flags ----

int SetGameFlags(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    // Bits are added to those already set: a word of 1 with argument 4 becomes 5. Dropping bits
    // takes clear_game_flags.
    if (std::uint32_t* flags = command ? command->Parts().exitFlags : nullptr)
        *flags |= static_cast<std::uint32_t>(Int(state, 1));
    return 0;
}

int ClearGameFlags(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    if (std::uint32_t* flags = command ? command->Parts().exitFlags : nullptr)
        *flags &= ~static_cast<std::uint32_t>(Int(state, 1));
    return 0;
}

int IsGameFlags(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const std::uint32_t* flags = command ? command->Parts().exitFlags : nullptr;
    // One shared bit is enough: a word of 4 asked about 6 answers true. An argument of 0 answers
    // false, and so does a run without a flag word, because the null test comes before the read.
    lua_pushboolean(state, flags && (*flags & static_cast<std::uint32_t>(Int(state, 1))) != 0);
    return 1;
}

// ---- Events ----

int SetCellEvent(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    CCell* cell = map ? map->GetCell(Int(state, 1), Int(state, 2)) : nullptr;
    if (!cell)
        return 0;
    auto record = NewRecord(Int(state, 3), Int(state, 4));
    // The name in argument 5 is read only for script-call records in these two modes. Other
    // combinations ignore it and keep the record's initial function field.
    if ((record->mode == kEventModeOnCell || record->mode == kEventModeTalk) && record->type == kEventCallScript)
        CopyName(state, 5, *record);
    // A cell has a single event, so this replaces the one it had, whatever its mode.
    cell->Event = std::move(record);
    return 0;
}

int SetGameObjEvent(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    IGameObj* object = command ? command->FindObject(Handle(state, 1)) : nullptr;
    const std::int32_t mode = Int(state, 3);
    // The mode doubles as the slot number on the object, so it must be in range before SetEvent
    // uses it. An object can thus hold one event per mode.
    if (!object || mode < 0 || mode >= static_cast<std::int32_t>(IGameObj::kEventSlots))
        return 0;
    auto record = NewRecord(Int(state, 2), mode);
    if (mode == kEventModeTakeItem)
        if (const auto* floorItem = dynamic_cast<const CItem*>(object); floorItem && floorItem->GetItem()) {
            // Records which item lies there at the moment the event is attached, in place of the
            // default -1 values. An object that is not a floor item, or holds no item, keeps the
            // defaults.
            record->value1 = floorItem->GetItem()->GetCategory();
            record->value2 = floorItem->GetItem()->GetKind();
        }
    // Mode 0 takes no function name. The name is argument 4 here but 5 in set_cell_event, because
    // one handle stands where the cell needs x and y.
    if (mode >= 1)
        CopyName(state, 4, *record);
    object->SetEvent(mode, std::move(record));
    return 0;
}

// ---- The progress record ----

int GetGlobalValue(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const GameProgressData* progress = command ? command->Parts().progress : nullptr;
    const std::int32_t index = Int(state, 1);
    // An index outside the record gives nil, so a script can tell it from a stored 0.
    if (!progress || !ValueIndex(index))
        return PushNil(state);
    lua_pushinteger(state, progress->Values[index]);
    return 1;
}

int SetGlobalValue(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    GameProgressData* progress = command ? command->Parts().progress : nullptr;
    const std::int32_t index = Int(state, 1);
    if (progress && ValueIndex(index))
        progress->Values[index] = Int(state, 2);
    return 0;
}

int GetGlobalFlags(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    const GameProgressData* progress = command ? command->Parts().progress : nullptr;
    const std::int32_t index = Int(state, 1);
    if (!progress || !DungeonCommandTableFlagIndex(index))
        return PushNil(state);
    lua_pushboolean(state, progress->TestFlag(index));
    return 1;
}

int SetGlobalFlags(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    GameProgressData* progress = command ? command->Parts().progress : nullptr;
    const std::int32_t index = Int(state, 1);
    if (progress && DungeonCommandTableFlagIndex(index))
        DungeonCommandTableSetFlag(*progress, index, lua_toboolean(state, 2) != 0);
    return 0;
}

int SetGlobalFlagsRange(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    GameProgressData* progress = command ? command->Parts().progress : nullptr;
    const std::int32_t first = Int(state, 1);
    const std::int32_t last = Int(state, 2);
    // Both ends are checked before the first write, so a bad range changes nothing at all instead
    // of being applied in part.
    if (!progress || !DungeonCommandTableFlagIndex(first) || !DungeonCommandTableFlagIndex(last))
        return 0;
    const bool on = lua_toboolean(state, 3) != 0;
    // The last flag is included: 4 and 6 change flags 4, 5 and 6. If first is greater than last,
    // the loop does no rounds.
    for (std::int32_t flag = first; flag <= last; ++flag)
        DungeonCommandTableSetFlag(*progress, flag, on);
    return 0;
}

// ---- Shop, rooms and presentation ----

int CreateStrongholdShop(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    if (CDungeonMap* map = command ? command->Parts().map : nullptr)
        map->CreateStrongholdShop(Int(state, 1), Int(state, 2));
    return 0;
}

int GetRoomId(lua_State* state)
{
    const int count = lua_gettop(state);
    DungeonCommand* command = DungeonCommand::FromState(state);
    const CDungeonMap* map = command ? command->Parts().map : nullptr;
    // The number of arguments chooses the meaning: one is an object handle, two are a cell's x and
    // y. Any other number gives nil.
    if (!map || (count != 1 && count != 2))
        return PushNil(state);
    GridPoint at{Int(state, 1), Int(state, 2)};
    if (count == 1) {
        // `command` needs no test of its own here, since a non-null map could only have come from
        // it. The object's cell replaces the provisional point built above, whose x was really the
        // handle.
        const IGameObj* object = command->FindObject(Handle(state, 1));
        if (!object)
            return PushNil(state);
        at = object->cell;
    }
    lua_pushinteger(state, map->GetRoomIndexAt(at.x, at.y));
    return 1;
}

int PlayPandaemonium(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    if (CPandaemonium* overlay = command ? command->Parts().overlay : nullptr)
        overlay->Play(CPandaemonium::MonsterHouse);
    return 0;
}

int PlayDungeonEffect(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    CDungeonEffect* effect = command ? command->Parts().effect : nullptr;
    if (!effect)
        return 0;
    // The running effect is stopped before the bank changes, and playback starts only if SetBank
    // succeeds. After a failed bank change the old effect therefore stays stopped.
    effect->Stop();
    if (effect->SetBank(Int(state, 1)))
        effect->Play(Int(state, 2));
    return 0;
}

int StopDungeonEffect(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    if (CDungeonEffect* effect = command ? command->Parts().effect : nullptr)
        effect->Stop();
    return 0;
}

// ---- Items owned by the player ----

int PlayerHasItemFunction(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    // Leaving out the third argument reads as false, so the contents of containers are then not
    // searched.
    const bool has = command && PlayerHasItem(command->Parts(), Int(state, 1), Int(state, 2), lua_toboolean(state, 3) != 0);
    lua_pushboolean(state, has);
    return 1;
}

int AddItemToStorage(lua_State* state)
{
    const std::int32_t category = Int(state, 1);
    StorageItemManager* storage = ItemStorage();
    // This needs no command object, because the storage is reached directly. Amulet and the
    // categories numbered below it are refused, as are values from MaxItem up.
    if (storage && category > Amulet && category < MaxItem)
        storage->AddNew(category, Int(state, 2));
    return 0;
}

int SetYamameFloorState(lua_State* state)
{
    DungeonCommand* command = DungeonCommand::FromState(state);
    // Only this one bit is added and the other floor flags are kept. No function in this table
    // clears it again.
    if (GameProgressData* progress = command ? command->Parts().progress : nullptr)
        progress->CurrentFloor.FloorFlags |= kFloorNoDash;
    return 0;
}

// ---- Scripted story attacks ----

template <std::int32_t Event>
int Route11Event(lua_State* state)
{
    // The event number is a template argument because a Lua C function receives nothing but the
    // state. Whether the attack was queued is not reported back: the script gets no result.
    if (DungeonCommand* command = DungeonCommand::FromState(state))
        command->QueueRoute11Event(Handle(state, 1), Event);
    return 0;
}

// The order here is the order FunctionNames() reports. The array has no terminating null entry, so
// it must be walked by its size. Adding or removing a function also means changing kFunctionCount,
// or the assertion below stops the build.
const luaL_Reg kDungeonFunctions[] = {
    {"get_dungeon_id", GetDungeonId},
    {"get_floor_count", GetFloorCount},
    {"set_layer_priority", SetLayerPriority},
    {"get_layer_priority", GetLayerPriority},
    {"set_layer_visibility", SetLayerVisibility},
    {"get_layer_visibility", GetLayerVisibility},
    {"set_cell_type", SetCellType},
    {"get_cell_type", GetCellType},
    {"get_player_handle", GetPlayerHandle},
    {"get_friends_count", GetFriendsCount},
    {"get_friends_handle", GetFriendsHandle},
    {"add_friend", AddFriend},
    {"remove_friend", RemoveFriend},
    {"switch_friend", SwitchFriend},
    {"get_npcs_count", GetNpcsCount},
    {"get_npcs_handle", GetNpcsHandle},
    {"get_boss_count", GetBossCount},
    {"get_boss_handle", GetBossHandle},
    {"add_boss_handle", AddBossHandle},
    {"create_actor", CreateActor},
    {"create_item", CreateItem},
    {"create_landform", CreateLandform},
    {"put_gameobj", PutGameObj},
    {"inactivate_gameobj", InactivateGameObj},
    {"set_game_flags", SetGameFlags},
    {"clear_game_flags", ClearGameFlags},
    {"is_game_flags", IsGameFlags},
    {"set_cell_event", SetCellEvent},
    {"set_gameobj_event", SetGameObjEvent},
    {"get_global_value", GetGlobalValue},
    {"set_global_value", SetGlobalValue},
    {"get_global_flags", GetGlobalFlags},
    {"set_global_flags", SetGlobalFlags},
    {"set_global_flags_range", SetGlobalFlagsRange},
    {"create_stronghold_shop", CreateStrongholdShop},
    {"get_room_id", GetRoomId},
    {"play_pandaemonium", PlayPandaemonium},
    {"play_dungeon_effect", PlayDungeonEffect},
    {"stop_dungeon_effect", StopDungeonEffect},
    {"player_has_item", PlayerHasItemFunction},
    {"add_item_to_storage", AddItemToStorage},
    {"set_yamame_floor_state", SetYamameFloorState},
    {"route11_event1", Route11Event<1>},
    {"route11_event2", Route11Event<2>},
    {"route11_event3", Route11Event<3>},
};
static_assert(std::size(kDungeonFunctions) == DungeonCommand::kFunctionCount);

// Built once from the table above, so the two cannot drift apart. The entries point at the table's
// own string literals and stay valid for the whole program.
const auto kFunctionNames = [] {
    std::array<const char*, DungeonCommand::kFunctionCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kDungeonFunctions[i].name;
    return names;
}();

} // namespace

// Registers plain functions that hold no link to this object: each one that needs it looks it up
// when called. Register and Publish may therefore run in either order, but until Publish has run
// those functions find no command.
bool DungeonCommand::Register(lua_State* state)
{
    lua_newtable(state);
    for (const luaL_Reg& function : kDungeonFunctions) {
        lua_pushcfunction(state, function.func);
        // The pushed function sits on top with the table just below it, hence -2. Each setfield
        // pops its value, so the last one removes the table and leaves the stack as it was.
        lua_setfield(state, -2, function.name);
    }
    lua_setfield(state, LUA_GLOBALSINDEX, "Dungeon");
    return true;
}

const char* const* DungeonCommand::FunctionNames()
{
    // The array holds exactly kFunctionCount names with no null at the end, so callers must stop
    // at that count. It is static storage and must not be freed.
    return kFunctionNames.data();
}
