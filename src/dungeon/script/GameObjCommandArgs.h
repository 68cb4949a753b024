#pragma once
// What the functions of "GameObj", "Actor" and "Item" share: finding the command object,
// reading a handle argument as an object of the wanted kind, and pushing small tables.

#include "dungeon/script/GameObjCommand.h"

#include <lua.hpp>

#include <cstdint>

class CActor;
class CItem;
class IGameObj;

namespace gameobj_script {

/// The integer argument at a stack index (0 when missing or not a number).
inline std::int32_t Integer(lua_State* state, int index)
{
    return static_cast<std::int32_t>(lua_tointeger(state, index));
}

/// The listed object the handle argument (index 1) names; null without a command or object.
IGameObj* ObjectArg(lua_State* state);
/// The same, only when it is an actor.
CActor* ActorArg(lua_State* state);
/// The same, only when it is a floor item.
CItem* ItemObjectArg(lua_State* state);

/// Pushes a new table {first = a, second = b}.
void PushPair(lua_State* state, const char* first, double a, const char* second, double b);

} // namespace gameobj_script
