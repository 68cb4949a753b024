/*
 * Connects Lua scripts to floor objects and inventory items. Publish stores this object's address
 * in the state's registry, Register builds the three function tables, and each script function
 * later gets back here through Find. Handles are resolved through the object manager, while
 * inventory items go through the token list kept in this object. The object must therefore outlive
 * any script use of the state it was published to.
 */
#include "dungeon/script/GameObjCommand.h"

#include "dungeon/script/GameObjCommandArgs.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"

#include <algorithm>

namespace gameobj_script {

IGameObj* ObjectArg(lua_State* state)
{
    GameObjCommand* command = GameObjCommand::Find(state);
    return command ? command->Objects().FindById(Integer(state, 1)) : nullptr;
}

CActor* ActorArg(lua_State* state)
{
    IGameObj* object = ObjectArg(state);
    // The type is tested before the cast because static_cast checks nothing at run time; a handle
    // of another kind gives null.
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

CItem* ItemObjectArg(lua_State* state)
{
    IGameObj* object = ObjectArg(state);
    return object && object->GetGameObjType() == kGameObjItem ? static_cast<CItem*>(object) : nullptr;
}

void PushPair(lua_State* state, const char* first, double a, const char* second, double b)
{
    // Each pushed value leaves the table at index -2, and lua_setfield pops the value again, so
    // just the finished table remains on the stack as the result.
    lua_createtable(state, 0, 2);
    lua_pushnumber(state, a);
    lua_setfield(state, -2, first);
    lua_pushnumber(state, b);
    lua_setfield(state, -2, second);
}

} // namespace gameobj_script

namespace {

constexpr const char* kRegistryKey = "GameObjCommand";

} // namespace

bool GameObjCommand::Publish(lua_State* state)
{
    ScriptCommandBase::Publish(state);
    Kavra::Thread::KaCriticalLock lock(Lock());
    // A light userdata is a bare address: Lua neither owns nor frees the object.
    lua_pushlightuserdata(state, this);
    lua_setfield(state, LUA_REGISTRYINDEX, kRegistryKey);
    return true;
}

GameObjCommand* GameObjCommand::Find(lua_State* state)
{
    Kavra::Thread::KaCriticalLock lock(Lock());
    lua_getfield(state, LUA_REGISTRYINDEX, kRegistryKey);
    // A missing key reads as nil and gives null. The address is taken before the pop, which leaves
    // the stack as the caller had it.
    void* object = lua_islightuserdata(state, -1) ? lua_touserdata(state, -1) : nullptr;
    lua_pop(state, 1);
    return static_cast<GameObjCommand*>(object);
}

bool GameObjCommand::Register(lua_State* state)
{
    // The arrays have no closing null entry, so the loop relies on each table's count being exact.
    for (const GameObjCommandTable& table : {GameObjFunctions(), ActorFunctions(), ItemFunctions()}) {
        lua_createtable(state, 0, table.count);
        for (int i = 0; i < table.count; ++i) {
            lua_pushcfunction(state, table.functions[i].func);
            lua_setfield(state, -2, table.functions[i].name);
        }
        lua_setfield(state, LUA_GLOBALSINDEX, table.name);
    }
    return true;
}

std::int32_t GameObjCommand::TokenOf(IItemImpl* item)
{
    if (!item)
        return 0;
    // Tokens are positions in a list that only grows, so a token keeps its meaning. The first item
    // gets 1, a second gets 2, and asking for the first again gives 1. Removing or reordering
    // entries would make tokens held by scripts name other items.
    auto at = std::find(tokens_.begin(), tokens_.end(), item);
    if (at == tokens_.end())
        at = tokens_.insert(tokens_.end(), item);
    return static_cast<std::int32_t>(at - tokens_.begin()) + 1;
}

IItemImpl* GameObjCommand::ItemOfToken(std::int32_t token) const
{
    const CDungeonItemManager* registry = ItemRegistry();
    // Scripts can pass any number, so the range is checked before indexing; 0, the token for no
    // item, is refused here too.
    if (!registry || token < 1 || token > static_cast<std::int32_t>(tokens_.size()))
        return nullptr;
    IItemImpl* item = tokens_[static_cast<std::size_t>(token - 1)];
    // Compared as an address only: a token of a destroyed item is never followed.
    const auto& listed = registry->Items();
    return std::find(listed.begin(), listed.end(), item) != listed.end() ? item : nullptr;
}
