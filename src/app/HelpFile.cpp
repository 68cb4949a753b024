#include "app/HelpFile.h"

#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <lua.hpp>

namespace {

// Written on the window thread at start-up, read by the game thread afterwards.
std::int32_t g_helpPageCount = 0;

} // namespace

bool LoadHelpFile(Kavra::FileArchiver::KaArchiveManager& pack, ScriptManager& scripts)
{
    lua_State* state = scripts.GetState();
    bool loaded = state && OpenScriptPack(pack, "help.spk") &&
                  RunScriptPackChunks(pack, state, pack.GetEntryCount(), [](std::uint32_t) { return true; });
    if (loaded) {
        lua_getglobal(state, "Help");
        g_helpPageCount = lua_istable(state, -1) ? static_cast<std::int32_t>(lua_objlen(state, -1)) : 0;
        lua_pop(state, 1);
    }
    pack.Close();
    return loaded;
}

std::int32_t GetHelpPageCount()
{
    return g_helpPageCount;
}
