#pragma once
// The item-parameter tables, one per chunk of the item description pack.

#include <cstdint>

struct lua_State;

inline constexpr std::int32_t kItemDescChunkCount = 10;

/// Builds the table of chunk `chunkIndex` (0..9) from the script global "Desc" of the state
/// the chunk has just run in; false when the index is outside 0..9 or "Desc" is no table.
bool LoadItemDescTable(std::int32_t chunkIndex, lua_State* state);
/// Frees all ten tables.
void FreeItemDescTables();
/// How many entries the table of that chunk holds (0 when it was not loaded).
std::int32_t GetItemDescCount(std::int32_t chunkIndex);
