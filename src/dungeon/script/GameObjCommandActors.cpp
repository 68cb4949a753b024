// The table "Actor": an actor's status, facing, conditions, shadow, dash, sprite sheet and
// inventory. A handle that names no actor makes a getter answer nil (is_alive and is_dash
// false) and a setter do nothing.

#include "app/GameProgressData.h"
#include "dungeon/script/GameObjCommandArgs.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

namespace {

using namespace gameobj_script;

constexpr std::int32_t kStopDashMessage = 0;
// Friend types run from 0 to 3; the same bound guards the index into the friendship points.
constexpr std::int32_t kFriendTypes = 4;

// Runs the reader on the actor named by argument 1. The function reports one result to Lua, so a
// reader must push exactly one value; the nil keeps that count when there is no actor.
template <typename Read>
int GameObjCommandActorsGet(lua_State* state, Read read)
{
    if (CActor* actor = ActorArg(state))
        read(*actor);
    else
        lua_pushnil(state);
    return 1;
}

// Setters report no results, so a script cannot tell from the return whether the handle named an
// actor.
template <typename Write>
int GameObjCommandActorsSet(lua_State* state, Write write)
{
    if (CActor* actor = ActorArg(state))
        write(*actor);
    return 0;
}

// The number is masked to 0..31 because a shift by 32 or more is undefined. It wraps rather than
// fails: 33 becomes 1 and gives the bit 0x2, and -1 becomes 31.
std::uint32_t RaceBit(lua_State* s) { return 1u << (static_cast<std::uint32_t>(Integer(s, 2)) & 31u); }
bool IsConditionKind(std::int32_t kind) { return kind >= 0 && kind < kConditionKinds; }

// eFriendshipType from the friendship points: Love, Like, Ordinary, Dislike, Hate.
std::int32_t FriendshipOf(std::int32_t points)
{
    // The tests run from high to low, so each needs only its lower bound: 160 gives 0, 159 gives
    // 1, 119 gives 2, 79 gives 3 and 39 gives 4. The check below 40 comes before the final return,
    // which is left with 40 to 79.
    if (points >= 160) return 0;
    if (points >= 120) return 1;
    if (points >= 80) return 2;
    if (points < 40) return 4;
    return 3;
}

int GetActorCategory(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.category); }); }
int GetActorType(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.type); }); }
int GetActorRank(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.rank); }); }
int GetActorLevel(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.level); }); }
// Only the chosen bit is added, so an actor can hold several races at once; clearing likewise
// leaves the other bits alone.
int SetActorRace(lua_State* s) { return GameObjCommandActorsSet(s, [s](CActor& a) { a.status.raceBits |= RaceBit(s); }); }
int ClearActorRace(lua_State* s) { return GameObjCommandActorsSet(s, [s](CActor& a) { a.status.raceBits &= ~RaceBit(s); }); }
// The race number wraps as it does in the setters, so a number that set a bit also finds it.
int IsActorRace(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushboolean(s, (a.status.raceBits & RaceBit(s)) != 0); }); }
int SetDirection(lua_State* s)
{
    return GameObjCommandActorsSet(s, [s](CActor& a) {
        // The facing is set first and then read back, so the motion follows the direction the
        // actor really holds, not the raw script argument.
        a.SetFacing(Integer(s, 2));
        a.PlayMotion(a.GetFacing());
    });
}
int GetDirection(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.GetFacing()); }); }
int SetCondition(lua_State* s)
{
    return GameObjCommandActorsSet(s, [s](CActor& a) {
        // The kind comes straight from the script, so one outside 0 to kConditionKinds - 1 is
        // dropped before it reaches the conditions.
        if (IsConditionKind(Integer(s, 2)))
            a.conditions.SetCondition(Integer(s, 2), -1);
    });
}
int RemoveCondition(lua_State* s)
{
    return GameObjCommandActorsSet(s, [s](CActor& a) {
        if (IsConditionKind(Integer(s, 2)))
            a.conditions.RemoveCondition(Integer(s, 2));
    });
}
int IsCondition(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushboolean(s, a.conditions.IsActive(Integer(s, 2))); }); }
int GetHitpoint(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.hp); }); }
int GetMaxHitpoint(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.GetMaxHp()); }); }
int GetSatiety(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.satiety); }); }
int GetMaxSatiety(lua_State* s) { return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, a.status.maxSatiety); }); }
int GetFriendType(lua_State* s)
{
    return GameObjCommandActorsGet(s, [s](CActor& a) {
        // An actor outside the friend category never enters the loop and answers -1, as does a
        // friend whose type matches none of the four. This differs from nil, which means the
        // handle names no actor.
        std::int32_t found = -1;
        for (std::int32_t type = 0; type < kFriendTypes && a.status.category == kActorFriend; ++type)
            if (FriendTypeToActorType(type) == a.status.type)
                found = type;
        lua_pushinteger(s, found);
    });
}
int GetFriendship(lua_State* s)
{
    GameObjCommand* command = GameObjCommand::Find(s);
    // Argument 1 is a friend type here, not an object handle, so the shared getter helper is not
    // used. The answer is nil without a command, without a progress record, or for a type outside
    // 0..3, which would index past the points.
    const std::int32_t type = Integer(s, 1);
    if (!command || !command->Progress() || type < 0 || type >= kFriendTypes)
        lua_pushnil(s);
    else
        lua_pushinteger(s, FriendshipOf(command->Progress()->Friendship[type]));
    return 1;
}
int SetVisibleShadow(lua_State* s)
{
    return GameObjCommandActorsSet(s, [s](CActor& a) {
        // Lua's own truth rule applies: only false, nil or a missing argument hides the shadow,
        // and the number 0 shows it. The other display flags stay as they are.
        if (lua_toboolean(s, 2))
            a.status.displayFlags |= kDisplayShadow;
        else
            a.status.displayFlags &= ~static_cast<std::uint32_t>(kDisplayShadow);
    });
}
int GetVisibleShadow(lua_State* s)
{
    // The result is the number 1 or 0, not a boolean. A script must compare it, since 0 counts as
    // true in Lua.
    return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushinteger(s, (a.status.displayFlags & kDisplayShadow) ? 1 : 0); });
}
int IsAlive(lua_State* s)
{
    CActor* actor = ActorArg(s);
    // Written without the getter helper because a missing actor has to answer false, not nil; the
    // pointer is tested before the HP is read.
    lua_pushboolean(s, actor && actor->status.hp > 0);
    return 1;
}
int IsDash(lua_State* s)
{
    CActor* actor = ActorArg(s);
    // An actor may have no controller, and then counts as not dashing.
    lua_pushboolean(s, actor && actor->GetController() && actor->GetController()->IsDashing());
    return 1;
}
int StopDash(lua_State* s)
{
    // The dash is ended by a message sent to the actor's own id through its manager, not by a
    // direct call on its controller.
    return GameObjCommandActorsSet(s, [](CActor& a) { a.Manager().SendMessage(a.GetId(), -1, kStopDashMessage, 0, 0); });
}
int ChangeTexture(lua_State* s) { return GameObjCommandActorsSet(s, [s](CActor& a) { a.ChangeSheet(Integer(s, 2)); }); }
int GetNumItems(lua_State* s)
{
    // The number of arguments decides the mode: a handle alone counts every item, and a second
    // argument limits the count to that category. With items of categories 2, 2 and 5, the handle
    // alone gives 3 and category 2 gives 2. An explicit nil still counts as an argument and reads
    // as category 0.
    const bool byCategory = lua_gettop(s) >= 2;
    return GameObjCommandActorsGet(s, [s, byCategory](CActor& a) {
        std::int32_t count = 0;
        for (const IItemImpl* item : InventoryOf(a).Items())
            count += !byCategory || item->GetCategory() == Integer(s, 2);
        lua_pushinteger(s, count);
    });
}
int HasItem(lua_State* s)
{
    return GameObjCommandActorsGet(s, [s](CActor& a) { lua_pushboolean(s, InventoryOf(a).Contains(Integer(s, 2), Integer(s, 3), true)); });
}
int AddItem(lua_State* s)
{
    return GameObjCommandActorsSet(s, [s](CActor& a) {
        CDungeonItemManager* registry = ItemRegistry();
        // Items are made by the registry, so without one, or when it creates nothing, the
        // inventory is left unchanged.
        if (!registry)
            return;
        IItemImpl* item = registry->CreateItem(Integer(s, 2), Integer(s, 3));
        if (!item)
            return;
        // The fourth argument is optional, since a missing one reads as false. The frozen status
        // is set before the item enters the inventory.
        if (lua_toboolean(s, 4))
            item->SetStatus(kItemFrozen);
        CInventory& inventory = InventoryOf(a);
        if (inventory.Count() < static_cast<std::int32_t>(CInventory::kMaxItems))
            inventory.Add(item);
    });
}
int GetItem(lua_State* s)
{
    // The index counts from 0, unlike usual Lua lists. An index outside the inventory gives a null
    // item and so the token 0, while nil means the handle names no actor. "Item.set_item_flags"
    // takes the token returned here.
    return GameObjCommandActorsGet(s, [s](CActor& a) {
        const auto& items = InventoryOf(a).Items();
        const std::int32_t index = Integer(s, 2);
        GameObjCommand* command = GameObjCommand::Find(s);
        IItemImpl* item = index >= 0 && index < static_cast<std::int32_t>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
        lua_pushinteger(s, command ? command->TokenOf(item) : 0);
    });
}
int RemoveItem(lua_State* s)
{
    return GameObjCommandActorsSet(s, [s](CActor& a) {
        CInventory& inventory = InventoryOf(a);
        const auto& items = inventory.Items();
        // Only the first item matching both category and kind is destroyed. The return must follow
        // at once, because DestroyAt changes the list this loop is walking.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->GetCategory() == Integer(s, 2) && items[i]->GetKind() == Integer(s, 3)) {
                inventory.DestroyAt(static_cast<std::int32_t>(i));
                return;
            }
    });
}

// The strings are the names scripts call, so renaming one breaks the scripts that use it.
const luaL_Reg kGameObjCommandActorsFunctions[] = {
    {"get_actor_category", GetActorCategory},
    {"get_actor_type", GetActorType},
    {"get_actor_rank", GetActorRank},
    {"get_actor_level", GetActorLevel},
    {"set_actor_race", SetActorRace},
    {"clear_actor_race", ClearActorRace},
    {"is_actor_race", IsActorRace},
    {"set_direction", SetDirection},
    {"get_direction", GetDirection},
    {"set_condition", SetCondition},
    {"remove_condition", RemoveCondition},
    {"is_condition", IsCondition},
    {"get_hitpoint", GetHitpoint},
    {"get_max_hitpoint", GetMaxHitpoint},
    {"get_satiety", GetSatiety},
    {"get_max_satiety", GetMaxSatiety},
    {"get_friend_type", GetFriendType},
    {"get_friendship", GetFriendship},
    {"set_visible_shadow", SetVisibleShadow},
    {"get_visible_shadow", GetVisibleShadow},
    {"is_alive", IsAlive},
    {"is_dash", IsDash},
    {"stop_dash", StopDash},
    {"change_texture", ChangeTexture},
    {"get_num_items", GetNumItems},
    {"has_item", HasItem},
    {"add_item", AddItem},
    {"get_item", GetItem},
    {"remove_item", RemoveItem},
};
// Register loops up to the count declared in the header, so adding or removing an entry must
// change that constant too; a mismatch stops the build.
static_assert(std::size(kGameObjCommandActorsFunctions) == GameObjCommand::kActorFunctions);

} // namespace

GameObjCommandTable ActorFunctions()
{
    // The array has static storage, so the pointer handed out stays valid for the whole run.
    return {"Actor", kGameObjCommandActorsFunctions, GameObjCommand::kActorFunctions};
}
