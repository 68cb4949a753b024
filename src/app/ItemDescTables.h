#pragma once
// Where start-up hands the item description pack: the game's item library installs the reader
// that keeps the ten parameter tables and its text tables; the application frame only runs the
// chunks and calls it.

#include <cstdint>

struct lua_State;

inline constexpr std::int32_t kItemDescChunkCount = 10;

struct ItemDescHooks {
    /// Copies "Desc" of the state in which chunk 0..9 has just run; false stops start-up.
    bool (*keepChunk)(std::int32_t chunkIndex, lua_State* state) = nullptr;
    /// Reads the item texts from the data file after the chunks; false stops start-up.
    bool (*loadTexts)() = nullptr;
    /// Frees what the two above kept.
    void (*release)() = nullptr;
};

/// Installs the item library's reader; empty hooks make start-up run the chunks and keep nothing.
void InstallItemDescHooks(const ItemDescHooks& hooks);
/// Opens "item_desc.spk" from the data archive and runs its chunks 0..9 in the state, each
/// handed to KeepItemDescChunk once it has run. False (reported) when the pack cannot be
/// opened, a chunk fails or the reader refuses one.
bool RunItemDescPack(lua_State* state);
/// The installed keepChunk, or true when none is installed.
bool KeepItemDescChunk(std::int32_t chunkIndex, lua_State* state);
/// The installed loadTexts, or true when none is installed.
bool RunItemTextsHook();
/// The installed release, when there is one.
void ReleaseItemDescTables();
