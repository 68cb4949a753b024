#pragma once
// Runs the Lua chunks of a script pack inside the data archive, in entry order.

#include <cstdint>
#include <functional>

struct lua_State;

namespace Kavra::FileArchiver {
class KaArchiveManager;
}

/// Opens the pack of that name from the data archive into `pack` (with the archive key;
/// preloaded unless its entries are compressed one by one). False (reported on the debug
/// output) when it cannot be opened or preloaded.
bool OpenScriptPack(Kavra::FileArchiver::KaArchiveManager& pack, const char* name);

/// Runs the chunks 0 .. chunkCount-1 of an open pack in the state, each under protection,
/// and calls afterChunk, when given, with the chunk's index once it has run; a chunk and its
/// afterChunk are one load (ScriptLoad). False at the
/// first chunk that cannot be read, does not load, fails, or whose afterChunk answers false
/// (the fault is reported as "<packName> chunk <n>: <why>"); the chunks run before stay in effect.
bool RunScriptPackChunks(Kavra::FileArchiver::KaArchiveManager& pack, const char* packName, lua_State* state,
                         std::uint32_t chunkCount,
                         const std::function<bool(std::uint32_t chunk)>& afterChunk = {});
