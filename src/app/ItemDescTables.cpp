/*
 * Holds the hooks that the item library installs and passes the start-up steps for item
 * descriptions on to them. Running the pack hands over the state after each chunk, so the hooks
 * must be installed before that.
 */
#include "app/ItemDescTables.h"

#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"

namespace {

ItemDescHooks& Hooks()
{
    // Built on the first call, so installing does not depend on static initialisation order.
    static ItemDescHooks hooks;
    return hooks;
}

} // namespace

void InstallItemDescHooks(const ItemDescHooks& hooks)
{
    Hooks() = hooks;
}

bool RunItemDescPack(lua_State* state)
{
    Kavra::FileArchiver::KaArchiveManager pack;
    return OpenScriptPack(pack, "item_desc.spk") &&
           RunScriptPackChunks(pack, "item_desc.spk", state, kItemDescChunkCount, [state](std::uint32_t chunk) {
               return KeepItemDescChunk(static_cast<std::int32_t>(chunk), state);
           });
}

bool KeepItemDescChunk(std::int32_t chunkIndex, lua_State* state)
{
    return Hooks().keepChunk ? Hooks().keepChunk(chunkIndex, state) : true;
}

bool RunItemTextsHook()
{
    return Hooks().loadTexts ? Hooks().loadTexts() : true;
}

void ReleaseItemDescTables()
{
    if (Hooks().release)
        Hooks().release();
}
