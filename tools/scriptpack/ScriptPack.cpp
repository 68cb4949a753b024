/*
 * Converts Lua sources to Shift-JIS, then either packs them as archive entries or compiles one to
 * see whether Lua takes it. Both functions go through ConvertLuaSource, so the bytes that are
 * checked are the bytes that get packed. Packing does not compile anything: a caller that wants
 * the check runs it separately.
 */
#include "scriptpack/ScriptPack.h"

#include "kfapack/ShiftJis.h"
#include "platform/TextEncoding.h"
#include "scriptpack/LuaShiftJis.h"

#include <lua.hpp>

#include <memory>
#include <stdexcept>

namespace scriptpack {

std::vector<std::uint8_t> BuildScriptPack(const std::vector<ScriptSource>& sources,
                                          const kfapack::PackOptions& options)
{
    std::vector<kfapack::PackEntry> entries;
    entries.reserve(sources.size());
    for (const ScriptSource& source : sources) {
        try {
            const std::string chunk = ConvertLuaSource(source.utf8);
            entries.push_back({kfapack::Utf8ToShiftJis(source.name),
                               std::vector<std::uint8_t>(chunk.begin(), chunk.end())});
        } catch (const std::runtime_error& error) {
            // Only conversion errors get the chunk's name in front; those from PackArchive below
            // pass through unchanged.
            throw std::runtime_error(source.name + ": " + error.what());
        }
    }
    return kfapack::PackArchive(entries, options);
}

void CheckScriptCompiles(const std::string& file, const std::string& utf8)
{
    std::string chunk;
    try {
        chunk = ConvertLuaSource(utf8);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file + ": " + error.what());
    }
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
    if (!state)
        throw std::runtime_error(file + ": no memory to compile it");
    // A one-letter chunk name: Lua shortens long ones, and the whole path goes in front below.
    if (luaL_loadbuffer(state.get(), chunk.data(), chunk.size(), "=?") == 0)
        return;
    // The text belongs to the Lua state, so it is copied into message while the state is still
    // open.
    const char* said = lua_tostring(state.get(), -1);
    std::string message = platform::Cp932ToUtf8(said ? said : "cannot be compiled");
    // Lua says "?:<line>: <what>".
    message = message.rfind("?:", 0) == 0 ? message.substr(1) : ": " + message;
    // For "a.lua", Lua's "?:3: unexpected symbol" has become ":3: unexpected symbol", giving
    // "a.lua:3: unexpected symbol".
    throw std::runtime_error(file + message);
}

} // namespace scriptpack
