// The table "GameObj": any floor object's sprite centre, scale, rotation, visibility, alpha and
// animation. A getter given a handle that names no object answers nil; a setter does nothing.

#include "dungeon/script/GameObjCommandArgs.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace gameobj_script;

// Runs `read` on the handle's object and returns its one result, or nil without an object.
template <typename Read>
int GameObjCommandObjectsGet(lua_State* state, Read read)
{
    // One value must be on the stack on both paths, since the function always reports one result;
    // a reader that pushes none or two would break this.
    if (IGameObj* object = ObjectArg(state))
        read(*object);
    else
        lua_pushnil(state);
    return 1;
}

// Runs the writer only when the handle names an object, and gives the script no result either way.
template <typename Write>
int GameObjCommandObjectsSet(lua_State* state, Write write)
{
    if (IGameObj* object = ObjectArg(state))
        write(*object);
    return 0;
}

int GetGameObjType(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushinteger(s, o.GetGameObjType()); }); }
// Lua makes its own copy of the string, so the script's value does not depend on the object
// staying alive.
int GetName(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushstring(s, o.GetName()); }); }
// The cell is returned as one table with x and y, not as two results, which fits the helper's
// single result.
int GetPoints(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { PushPair(s, "x", o.cell.x, "y", o.cell.y); }); }
int GetPrevPoints(lua_State* s)
{
    return GameObjCommandObjectsGet(s, [s](IGameObj& o) { PushPair(s, "x", o.previousCell.x, "y", o.previousCell.y); });
}
int SetCenter(lua_State* s)
{
    // A missing or non-numeric argument reads as 0, so a script must pass both coordinates: giving
    // only x moves the centre's y to 0.
    return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.SetCentre(static_cast<float>(lua_tonumber(s, 2)), static_cast<float>(lua_tonumber(s, 3))); });
}
// The keys are "cx" and "cy", unlike the "x" and "y" of the cell getters; scripts depend on these
// names.
int GetCenter(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { PushPair(s, "cx", o.centre.x, "cy", o.centre.y); }); }
int SetScaling(lua_State* s)
{
    // Both factors are needed here as well, because an omitted second one becomes a scale of 0.
    return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.SetScale(static_cast<float>(lua_tonumber(s, 2)), static_cast<float>(lua_tonumber(s, 3))); });
}
int GetScaling(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { PushPair(s, "sx", o.scale.x, "sy", o.scale.y); }); }
// The angle goes into the field unchanged, with no wrapping or unit conversion, so get_rotation
// returns the same number at float precision.
int SetRotation(lua_State* s) { return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.rotation = static_cast<float>(lua_tonumber(s, 2)); }); }
int GetRotation(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushnumber(s, o.rotation); }); }
// Only false, nil or a missing argument hides the object; the number 0 counts as true in Lua and
// shows it.
int SetVisibility(lua_State* s) { return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.SetVisible(lua_toboolean(s, 2) != 0); }); }
int GetVisibility(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushboolean(s, o.visible); }); }
int SetAlpha(lua_State* s)
{
    // Kept inside the byte: a value outside 0..1 (or NaN) never overflows the conversion.
    return GameObjCommandObjectsSet(s, [s](IGameObj& o) {
        // Adding 0.5 before truncating rounds to the nearest step: 0.5 gives 127.5, then 128, and
        // 1.0 gives 255.5, then 255.
        const double scaled = std::trunc(lua_tonumber(s, 2) * 255.0 + 0.5);
        // NaN needs its own test because it passes through clamp unchanged, and converting it to
        // an integer is undefined. The clamp must also precede the cast: 2.0 arrives as 510 and is
        // stored as 255, and -1.0 ends at 0.
        o.alpha = static_cast<std::uint8_t>(std::isnan(scaled) ? 0.0 : std::clamp(scaled, 0.0, 255.0));
    });
}
// Scales the byte back to 0..1. The round trip is only as fine as one step in 255, so an alpha set
// to 0.5 is stored as 128 and reads back as about 0.502.
int GetAlpha(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushnumber(s, o.alpha * (1.0 / 255.0)); }); }
int IsStopAnim(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushboolean(s, o.IsStopAnim()); }); }
int GetPrevAnim(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushinteger(s, o.previousAnim); }); }
// The change goes through the object's SetAnim, whereas set_next_anim only writes the field for
// the following animation.
int SetAnim(lua_State* s) { return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.SetAnim(Integer(s, 2)); }); }
int GetAnim(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushinteger(s, o.currentAnim); }); }
// The field has 16 bits, so only numbers from -32768 to 32767 are kept as given.
int SetNextAnim(lua_State* s) { return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.nextAnim = static_cast<std::int16_t>(Integer(s, 2)); }); }
int GetNextAnim(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushinteger(s, o.nextAnim); }); }
int SetPlaybackRateEx(lua_State* s) { return GameObjCommandObjectsSet(s, [s](IGameObj& o) { o.SetPlaybackRateEx(static_cast<float>(lua_tonumber(s, 2))); }); }
int GetPlaybackRateEx(lua_State* s) { return GameObjCommandObjectsGet(s, [s](IGameObj& o) { lua_pushnumber(s, o.playRate2); }); }

// Each entry pairs the name a script uses with its function; the order does not matter, since
// Register stores them by name.
const luaL_Reg kGameObjCommandObjectsFunctions[] = {
    {"get_gameobj_type", GetGameObjType},
    {"get_name", GetName},
    {"get_points", GetPoints},
    {"get_prev_points", GetPrevPoints},
    {"set_center", SetCenter},
    {"get_center", GetCenter},
    {"set_scaling", SetScaling},
    {"get_scaling", GetScaling},
    {"set_rotation", SetRotation},
    {"get_rotation", GetRotation},
    {"set_visibility", SetVisibility},
    {"get_visibility", GetVisibility},
    {"set_alpha", SetAlpha},
    {"get_alpha", GetAlpha},
    {"is_stop_anim", IsStopAnim},
    {"get_prev_anim", GetPrevAnim},
    {"set_anim", SetAnim},
    {"get_anim", GetAnim},
    {"set_next_anim", SetNextAnim},
    {"get_next_anim", GetNextAnim},
    {"set_playback_rate_ex", SetPlaybackRateEx},
    {"get_playback_rate_ex", GetPlaybackRateEx},
};
// A new entry also needs kGameObjFunctions raised in the header. Register trusts that number, so
// the build stops here when the two differ.
static_assert(std::size(kGameObjCommandObjectsFunctions) == GameObjCommand::kGameObjFunctions);

} // namespace

// Gives Register this file's table while the functions themselves stay private to the file. The
// array is static, so its address remains valid after the return.
GameObjCommandTable GameObjFunctions()
{
    return {"GameObj", kGameObjCommandObjectsFunctions, GameObjCommand::kGameObjFunctions};
}
