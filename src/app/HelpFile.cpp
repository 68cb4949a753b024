#include "app/HelpFile.h"

#include "app/GameProgressData.h"
#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "platform/TextEncoding.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kFlagCount = static_cast<std::int32_t>(GameProgressData::kFlagBytes * 8);
constexpr std::int32_t kReadMarkCount = static_cast<std::int32_t>(GameProgressData::kHelpTopics);

// Written by the thread that starts the game, read by the game thread afterwards.
std::vector<HelpTopic> g_topics;

// Pops the value on top of the stack when it leaves scope, so every early return balances.
class StackTop {
public:
    explicit StackTop(lua_State* state) : state_(state) {}
    ~StackTop() { lua_pop(state_, 1); }
    StackTop(const StackTop&) = delete;
    StackTop& operator=(const StackTop&) = delete;

private:
    lua_State* state_;
};

// Whether the game walks that many rows of a list of the pack. The lists end at their first
// missing row anyway; the bound keeps a count from asking for more than any manual holds, and
// the load's budget keeps lists that share one long list from multiplying.
bool CountFits(double count)
{
    std::string why;
    if (!LuaCountFits(static_cast<std::int64_t>(count), why))
        return false;
    if (ScriptLoad::TakeRows(static_cast<std::int64_t>(count), why))
        return true;
    LuaReportError("help.spk", ("help.spk chunk 0: " + why).c_str());
    return false;
}

// The string field of the table on top; empty when missing, cut to the limit without
// splitting a two-byte character.
std::string StringField(lua_State* state, const char* key)
{
    LuaRawField(state, -1, key);
    StackTop pop(state);
    std::size_t length = 0;
    const char* text = lua_isstring(state, -1) ? lua_tolstring(state, -1, &length) : nullptr;
    if (!text)
        return {};
    std::size_t kept = 0;
    while (kept < length) {
        const std::size_t size = platform::IsCp932LeadByte(static_cast<unsigned char>(text[kept])) ? 2 : 1;
        if (kept + size > std::min(length, kHelpStringLimit))
            break;
        kept += size;
    }
    return std::string(text, kept);
}

// A number field truncated toward zero; false when it is not a number or lies far outside.
bool IntegerField(lua_State* state, const char* key, std::int32_t& out)
{
    LuaRawField(state, -1, key);
    StackTop pop(state);
    if (lua_isnil(state, -1)) {
        out = 0;
        return true;
    }
    if (!lua_isnumber(state, -1))
        return false;
    const double value = std::trunc(lua_tonumber(state, -1));
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// The "flag" table of the table on top: [1] = n, then n flag numbers, each one of the record's.
bool ReadFlags(lua_State* state, std::vector<std::int32_t>& flags)
{
    LuaRawField(state, -1, "flag");
    StackTop pop(state);
    if (lua_isnil(state, -1))
        return true;
    if (!lua_istable(state, -1))
        return false;
    lua_rawgeti(state, -1, 1);
    const double count = lua_isnumber(state, -1) ? std::trunc(lua_tonumber(state, -1)) : -1;
    lua_pop(state, 1);
    if (!(count >= 0 && count <= static_cast<double>(lua_objlen(state, -1))) || !CountFits(count))
        return false;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        lua_rawgeti(state, -1, i + 2);
        const bool number = lua_isnumber(state, -1) != 0;
        const double flag = number ? lua_tonumber(state, -1) : -1;
        lua_pop(state, 1);
        if (!number || !(flag >= 0 && flag < kFlagCount))
            return false;
        flags.push_back(static_cast<std::int32_t>(flag));
    }
    return true;
}

// The page text as the manual shows it: the first byte dropped, every tab removed.
std::string PageText(std::string text)
{
    if (!text.empty())
        text.erase(0, 1);
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    return text;
}

// The table at key i of the table on top is pushed (true) when there is one.
bool PushItem(lua_State* state, const char* listKey, std::int32_t i)
{
    LuaRawField(state, -1, listKey);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    lua_rawgeti(state, -1, i);
    lua_remove(state, -2);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

bool ReadEntry(lua_State* state, HelpEntry& entry)
{
    entry.name = StringField(state, "name");
    entry.text = PageText(StringField(state, "text"));
    return ReadFlags(state, entry.flags) && IntegerField(state, "read_flag", entry.readFlag) && entry.readFlag >= 0 &&
           entry.readFlag < kReadMarkCount;
}

bool ReadTopic(lua_State* state, HelpTopic& topic)
{
    topic.name = StringField(state, "name");
    std::int32_t count = 0;
    if (!ReadFlags(state, topic.flags) || !IntegerField(state, "num_info", count) || count < 0 || !CountFits(count))
        return false;
    for (std::int32_t i = 1; i <= count; ++i) {
        if (!PushItem(state, "infos", i))
            return false;
        StackTop pop(state);
        HelpEntry& entry = topic.entries.emplace_back();
        if (!ReadEntry(state, entry))
            return false;
    }
    return true;
}

bool ReadTopics(lua_State* state, std::vector<HelpTopic>& topics)
{
    LuaRawGlobal(state, "num_items");
    const bool counted = lua_isnumber(state, -1) != 0;
    const double count = counted ? std::trunc(lua_tonumber(state, -1)) : -1;
    lua_pop(state, 1);
    if (!(count >= 0 && count <= 2147483647.0) || !CountFits(count))
        return false;
    LuaRawGlobal(state, "Help");
    StackTop pop(state);
    if (!lua_istable(state, -1))
        return false;
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(count); ++i) {
        lua_rawgeti(state, -1, i);
        StackTop popTopic(state);
        if (!lua_istable(state, -1))
            return false;
        if (!ReadTopic(state, topics.emplace_back()))
            return false;
    }
    return true;
}

} // namespace

const std::vector<HelpTopic>& HelpTopics()
{
    return g_topics;
}

bool LoadHelpFile(Kavra::FileArchiver::KaArchiveManager& pack, ScriptManager& scripts)
{
    lua_State* state = scripts.GetState();
    std::vector<HelpTopic> topics;
    const ScriptLoad load;
    const bool loaded = state && OpenScriptPack(pack, "help.spk") && RunScriptPackChunks(pack, "help.spk", state, 1) &&
                        ReadTopics(state, topics);
    pack.Close();
    if (loaded)
        g_topics = std::move(topics);
    return loaded;
}
