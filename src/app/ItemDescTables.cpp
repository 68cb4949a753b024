#include "app/ItemDescTables.h"

namespace {

ItemDescHooks& Hooks()
{
    static ItemDescHooks hooks;
    return hooks;
}

} // namespace

void InstallItemDescHooks(const ItemDescHooks& hooks)
{
    Hooks() = hooks;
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
