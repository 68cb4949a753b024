/*
 * Opens a script pack held in the data archive and runs its chunks in index order on one Lua
 * state, stopping at the first failure. OpenScriptPack must succeed before RunScriptPackChunks
 * gets the pack, and closing it is left to the caller.
 */
#include "app/ScriptPackRunner.h"

#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <cstdlib>
#include <string>

using Kavra::FileArchiver::GetDataArchive;
using Kavra::FileArchiver::kArchiveKeyByte;
using Kavra::FileArchiver::KaArchiveManager;

bool OpenScriptPack(KaArchiveManager& pack, const char* name)
{
    if (!pack.OpenFromArchive(&GetDataArchive(), name, &kArchiveKeyByte)) {
        LuaReportError(name, "the script pack cannot be opened");
        return false;
    }
    // PreloadAll runs only when IsCompressedEach is false; its failure fails the opening although
    // the pack was found.
    if (pack.IsCompressedEach() || pack.PreloadAll())
        return true;
    LuaReportError(name, "the script pack cannot be read");
    return false;
}

bool RunScriptPackChunks(KaArchiveManager& pack, const char* packName, lua_State* state, std::uint32_t chunkCount,
                         const std::function<bool(std::uint32_t chunk)>& afterChunk)
{
    for (std::uint32_t chunk = 0; chunk < chunkCount; ++chunk) {
        const std::string place = std::string(packName) + " chunk " + std::to_string(chunk);
        const auto bytes = Kavra::FileArchiver::ReadArchiveData(&pack, chunk);
        if (!bytes) {
            LuaReportError(packName, (place + ": the chunk cannot be read").c_str());
            return false;
        }
        // A chunk and the reading of what it sets are one load of script content.
        const ScriptLoad load;
        std::string why;
        if (!LuaRunChunk(state, bytes.Data(), bytes.Size(), &why)) {
            LuaReportError(packName, (place + ": " + why).c_str());
            return false;
        }
        // The callback runs while `load` is alive, so its script time and rows draw on the same
        // limits as the chunk. Its false ends the run without a report from here.
        if (afterChunk && !afterChunk(chunk))
            return false;
    }
    return true;
}
