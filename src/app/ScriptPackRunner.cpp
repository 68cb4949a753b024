#include "app/ScriptPackRunner.h"

#include "app/LuaHelpers.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <cstdlib>

using Kavra::FileArchiver::GetDataArchive;
using Kavra::FileArchiver::kArchiveKeyByte;
using Kavra::FileArchiver::KaArchiveManager;

bool OpenScriptPack(KaArchiveManager& pack, const char* name)
{
    if (!pack.OpenFromArchive(&GetDataArchive(), name, &kArchiveKeyByte)) {
        LuaReportError(name, "the script pack cannot be opened");
        return false;
    }
    if (pack.IsCompressedEach() || pack.PreloadAll())
        return true;
    LuaReportError(name, "the script pack cannot be read");
    return false;
}

bool RunScriptPackChunks(KaArchiveManager& pack, lua_State* state, std::uint32_t chunkCount,
                         const std::function<bool(std::uint32_t chunk)>& afterChunk)
{
    for (std::uint32_t chunk = 0; chunk < chunkCount; ++chunk) {
        const auto bytes = Kavra::FileArchiver::ReadArchiveData(&pack, chunk);
        if (!bytes)
            return false;
        const bool ran = LuaRunChunk(state, bytes.Data(), bytes.Size());
        if (!ran || (afterChunk && !afterChunk(chunk)))
            return false;
    }
    return true;
}
