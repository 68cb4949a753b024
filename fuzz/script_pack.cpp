// Runs any bytes as a script pack in a game script state. Half of the inputs are taken as a
// whole pack; the other half as Lua chunk text packed the way the script-pack tool packs it
// (chunks split at zero bytes), so the chunk loader and the interpreter are reached as well.
// Nothing may crash, leak or read out of bounds. Scripts are bounded in instructions and memory
// so that loops and growing strings end as script errors, as the game's own would not need to.

#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

constexpr std::size_t kMemoryBudget = 64 << 20;
constexpr int kHookEvery = 1000;
constexpr int kMaxHookCalls = 1000; // a million instructions

struct Budget {
    lua_Alloc inner = nullptr;
    void* innerData = nullptr;
    std::ptrdiff_t used = 0;
    int hookCalls = 0;
};

Budget budget;

// The state's own allocator, refusing to grow past the budget (Lua raises a memory error).
void* CappedAlloc(void* data, void* block, size_t oldSize, size_t newSize)
{
    auto* own = static_cast<Budget*>(data);
    const std::ptrdiff_t growth = std::ptrdiff_t(newSize) - std::ptrdiff_t(block ? oldSize : 0);
    if (newSize != 0 && growth > 0 && own->used + growth > std::ptrdiff_t(kMemoryBudget))
        return nullptr;
    void* result = own->inner(own->innerData, block, oldSize, newSize);
    if (newSize == 0 || result != nullptr)
        own->used += growth;
    return result;
}

void CountHook(lua_State* state, lua_Debug*)
{
    if (++budget.hookCalls > kMaxHookCalls)
        luaL_error(state, "instruction budget spent");
}

std::vector<std::uint8_t> PackOfChunks(const std::uint8_t* data, std::size_t size)
{
    std::vector<kfapack::PackEntry> entries(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            entries.emplace_back();
        else
            entries.back().data.push_back(data[i]);
    }
    kfapack::PackOptions options;
    options.names = false;
    return kfapack::PackArchive(entries, options);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    const std::vector<std::uint8_t> bytes =
        data[0] & 1 ? PackOfChunks(data + 1, size - 1) : std::vector<std::uint8_t>(data + 1, data + size);

    KaArchiveManager pack;
    if (!pack.OpenFromMemory(bytes.data(), std::uint32_t(bytes.size()), &Kavra::FileArchiver::kArchiveKeyByte))
        return 0;
    if (!pack.IsCompressedEach() && !pack.PreloadAll())
        return 0;

    ScriptManager scripts;
    if (!scripts.Init())
        return 0;
    lua_State* state = scripts.GetState();
    budget = Budget{};
    budget.inner = lua_getallocf(state, &budget.innerData);
    lua_setallocf(state, CappedAlloc, &budget);
    lua_sethook(state, CountHook, LUA_MASKCOUNT, kHookEvery);
    RunScriptPackChunks(pack, "fuzz.spk", state, pack.GetEntryCount());
    scripts.Close();
    return 0;
}
