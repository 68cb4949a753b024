#include "app/ScriptMemory.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>

void* ScriptMemory::Allocate(void* memory, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* self = static_cast<ScriptMemory*>(memory);
    // Lua passes the old size of a block it had (0 with no block).
    const std::size_t had = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        self->used_ -= had;
        return nullptr;
    }
    if (newSize > had && self->scriptsRunning_ > 0 && newSize - had > kLimit - std::min(self->used_, kLimit))
        return nullptr; // Lua raises "not enough memory" in the running script
    void* grown = std::realloc(block, newSize);
    if (grown)
        self->used_ = self->used_ - had + newSize;
    return grown;
}

ScriptMemory* ScriptMemory::Of(lua_State* state)
{
    void* memory = nullptr;
    return lua_getallocf(state, &memory) == &ScriptMemory::Allocate ? static_cast<ScriptMemory*>(memory) : nullptr;
}
