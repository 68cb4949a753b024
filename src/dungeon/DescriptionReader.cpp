/*
 * Reads typed fields out of Lua tables for a description and reports problems with the place they
 * occurred. The table on top of the Lua stack is the current one: the Push methods step into a
 * table, Pop steps back, and the value readers look at the top and leave the stack as they found
 * it. A refusal is recorded in error_, while a warning goes to the log helper and changes nothing
 * in the reader.
 */
#include "dungeon/DescriptionReader.h"

#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "platform/TextEncoding.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Truncates toward zero; values beyond 64 bits saturate so the narrowing that follows is defined.
std::int64_t Truncate(lua_Number value)
{
    // NaN is the one value unequal to itself; it becomes 0.
    if (!(value == value)) return 0;
    // The limit lies just under 2^63, about 9.223e18, so the cast below stays in range.
    if (value >= 9.2e18) return INT64_MAX;
    if (value <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(std::trunc(value));
}

std::int64_t NumberAtTop(lua_State* state, std::int64_t absent)
{
    // The type is tested first because lua_tonumber would also accept a string such as "12"; here
    // that counts as absent.
    const std::int64_t value = lua_type(state, -1) == LUA_TNUMBER ? Truncate(lua_tonumber(state, -1)) : absent;
    lua_pop(state, 1);
    return value;
}

} // namespace

DescriptionReader::DescriptionReader(lua_State* state, std::string pack, std::int32_t chunk, std::int32_t floor)
    : state_(state), place_(Place(pack, chunk, floor))
{
}

std::string DescriptionReader::Place(const std::string& pack, std::int32_t chunk, std::int32_t floor)
{
    std::string place = pack + " chunk " + std::to_string(chunk);
    if (floor > 0)
        place += ", floor " + std::to_string(floor);
    return place;
}

void DescriptionReader::Refuse(const std::string& field, const std::string& why)
{
    // The first refusal is kept and later ones are dropped.
    if (error_.empty())
        error_ = place_ + ", field " + field + ": " + why;
}

void DescriptionReader::RefuseChunk(const std::string& why)
{
    if (error_.empty())
        error_ = place_ + ": " + why;
}

void DescriptionReader::Warn(const std::string& field, const std::string& why) const
{
    LuaWarnOnce(place_ + ", field " + field + ": " + why);
}

// On true the table stays on the stack and the caller owes a Pop; on false the stack is as before.
// A nil global is merely absent, while another type is also refused, so false alone does not mean
// an error.
bool DescriptionReader::PushGlobalTable(const char* name)
{
    LuaRawGlobal(state_, name);
    if (lua_istable(state_, -1))
        return true;
    if (!lua_isnil(state_, -1))
        Refuse(name, "not a table");
    lua_pop(state_, 1);
    return false;
}

bool DescriptionReader::PushTableField(const char* key, const std::string& field)
{
    LuaRawField(state_, -1, key);
    if (lua_istable(state_, -1))
        return true;
    if (!lua_isnil(state_, -1))
        Refuse(field, "not a table");
    lua_pop(state_, 1);
    return false;
}

bool DescriptionReader::PushTableElement(std::int32_t index, const std::string& field)
{
    lua_rawgeti(state_, -1, index);
    if (lua_istable(state_, -1))
        return true;
    if (!lua_isnil(state_, -1))
        Refuse(field, "not a table");
    lua_pop(state_, 1);
    return false;
}

void DescriptionReader::Pop()
{
    lua_pop(state_, 1);
}

std::int64_t DescriptionReader::Number(const char* key, std::int64_t absent) const
{
    LuaRawField(state_, -1, key);
    return NumberAtTop(state_, absent);
}

std::int64_t DescriptionReader::Element(std::int32_t index, std::int64_t absent) const
{
    lua_rawgeti(state_, -1, index);
    return NumberAtTop(state_, absent);
}

bool DescriptionReader::Boolean(const char* key, bool absent) const
{
    LuaRawField(state_, -1, key);
    const bool value = lua_isboolean(state_, -1) ? lua_toboolean(state_, -1) != 0 : absent;
    lua_pop(state_, 1);
    return value;
}

bool DescriptionReader::Integral(const char* key, std::int64_t& out) const
{
    LuaRawField(state_, -1, key);
    // A value that fails this test leaves out untouched, so the caller's earlier value survives.
    const bool whole = lua_isinteger(state_, -1) != 0;
    if (whole)
        out = Truncate(lua_tonumber(state_, -1));
    lua_pop(state_, 1);
    return whole;
}

void DescriptionReader::Text(const char* key, const std::string& field, std::string& text, std::size_t limit) const
{
    // Stays 0 unless the field is a string, so an absent field cannot cause the warning about a
    // cut.
    std::size_t length = 0;
    LuaRawField(state_, -1, key);
    if (lua_type(state_, -1) == LUA_TSTRING) {
        const char* data = lua_tolstring(state_, -1, &length);
        // Checked before the pop, since Lua guarantees the pointer just while the string is on the
        // stack.
        if (!platform::IsValidCp932({data, length}))
            Warn(field, "the text holds bytes that are not Shift-JIS");
    }
    lua_pop(state_, 1);
    std::vector<char> buffer(limit + 1);
    // The buffer starts out holding the present text, so that text comes back if the call below
    // writes nothing. The extra byte is for the terminator: a limit of 8 needs 9.
    buffer.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), limit)));
    buffer.resize(limit + 1, '\0');
    LuaGetStringField(key, state_, buffer.data(), buffer.size());
    text = buffer.data();
    // A character is never split, so fewer bytes than the limit may be kept: say how many.
    if (length > limit)
        Warn(field, "the text of " + std::to_string(length) + " bytes is cut to " + std::to_string(text.size()));
}

bool DescriptionReader::WholeText(const char* key, std::string& text, std::size_t limit) const
{
    LuaRawField(state_, -1, key);
    const bool isText = lua_type(state_, -1) == LUA_TSTRING;
    if (isText) {
        std::size_t length = 0;
        const char* data = lua_tolstring(state_, -1, &length);
        // Copied by length, so a zero byte inside the string is kept, whereas Text ends at the
        // first one. The limit counts bytes.
        text.assign(data, std::min(length, limit));
    }
    lua_pop(state_, 1);
    return isText;
}

std::int32_t DescriptionReader::Length() const
{
    return static_cast<std::int32_t>(lua_objlen(state_, -1));
}

// The list must pass its own count check and then fit the load's shared total. A refusal returns
// 0, the same as an empty list, so a caller looping over the result does nothing and the recorded
// error tells the two apart.
std::int32_t DescriptionReader::ListLength(const std::string& field)
{
    const std::int32_t length = Length();
    if (!CountFits(length, field))
        return 0;
    // Lists inside lists multiply: the rows of the whole load count together.
    std::string why;
    if (ScriptLoad::TakeRows(length, why))
        return length;
    RefuseChunk(why);
    return 0;
}

bool DescriptionReader::CountFits(std::int64_t count, const std::string& field)
{
    std::string why;
    if (LuaCountFits(count, why))
        return true;
    Refuse(field, why);
    return false;
}
