#include "app/ItemDescTables.h"

#include <lua.hpp>

#include <array>

namespace {

// Filled on the window thread at start-up, read by the game thread afterwards.
std::array<std::int32_t, kItemDescChunkCount> g_entryCounts{};

} // namespace

bool LoadItemDescTable(std::int32_t chunkIndex, lua_State* state)
{
    if (chunkIndex < 0 || chunkIndex >= kItemDescChunkCount)
        return false;
    lua_getglobal(state, "Desc");
    const bool isTable = lua_istable(state, -1);
    g_entryCounts[chunkIndex] = isTable ? static_cast<std::int32_t>(lua_objlen(state, -1)) : 0;
    lua_pop(state, 1);
    return isTable;
}

void FreeItemDescTables()
{
    g_entryCounts.fill(0);
}

std::int32_t GetItemDescCount(std::int32_t chunkIndex)
{
    return chunkIndex >= 0 && chunkIndex < kItemDescChunkCount ? g_entryCounts[chunkIndex] : 0;
}
