#include "scriptpack/ScriptPack.h"

#include "kfapack/ShiftJis.h"
#include "scriptpack/LuaShiftJis.h"

#include <stdexcept>

namespace scriptpack {

std::vector<std::uint8_t> BuildScriptPack(const std::vector<ScriptSource>& sources,
                                          const kfapack::PackOptions& options)
{
    std::vector<kfapack::PackEntry> entries;
    entries.reserve(sources.size());
    for (const ScriptSource& source : sources) {
        try {
            const std::string chunk = ConvertLuaSource(source.utf8);
            entries.push_back({kfapack::Utf8ToShiftJis(source.name),
                               std::vector<std::uint8_t>(chunk.begin(), chunk.end())});
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(source.name + ": " + error.what());
        }
    }
    return kfapack::PackArchive(entries, options);
}

} // namespace scriptpack
