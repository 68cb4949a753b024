#pragma once
// A script pack (".spk"): an archive whose entries are Lua chunks in Shift-JIS, read by index.

#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scriptpack {

/// One chunk: its entry name and its Lua source, both UTF-8.
struct ScriptSource {
    std::string name;
    std::string utf8;
};

/// The archive of the converted chunks in the given order. Throws std::runtime_error, naming the
/// chunk, when a source has no Shift-JIS form, and as PackArchive does.
std::vector<std::uint8_t> BuildScriptPack(const std::vector<ScriptSource>& sources,
                                          const kfapack::PackOptions& options);

/// Converts the source as BuildScriptPack does and compiles the chunk without running it.
/// Throws std::runtime_error "<file>:<line>: <what Lua says>" when Lua refuses it, and as
/// BuildScriptPack does when it has no Shift-JIS form.
void CheckScriptCompiles(const std::string& file, const std::string& utf8);

} // namespace scriptpack
