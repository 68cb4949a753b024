// itemdesc: turns the item tables of content/items/ into the item description pack (ten Lua
// chunks in Shift-JIS) and the item text pack (fourteen Shift-JIS text tables).
//
//   itemdesc --dir DIR --desc OUT.spk --texts OUT.kfa

#include "itemdesc/ItemTables.h"
#include "kfapack/FileBytes.h"
#include "kfapack/KfaWriter.h"
#include "options/OptionParser.h"
#include "scriptpack/ScriptPack.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string folder, descPath, textPath;
    tooloptions::OptionParser parser("itemdesc", "Writes the item description pack and the item text pack from the item tables.");
    parser.Value("--dir", "DIR", "the folder of the item tables", [&](const std::string& value) { folder = value; })
        .Value("--desc", "OUT.spk", "the item description pack to write", [&](const std::string& value) { descPath = value; })
        .Value("--texts", "OUT.kfa", "the item text pack to write", [&](const std::string& value) { textPath = value; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (folder.empty() || descPath.empty() || textPath.empty())
        return parser.Fail("--dir, --desc and --texts are all needed");
    try {
        const itemdesc::ItemTables tables = itemdesc::ReadItemTables(folder);
        std::vector<scriptpack::ScriptSource> chunks;
        const auto sources = itemdesc::ItemDescChunks(tables);
        // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length
        // of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        for (std::size_t i = 0; i < sources.size(); ++i)
            chunks.push_back({"0" + std::to_string(i) + ".lua", sources[i]});
#pragma GCC diagnostic pop
        kfapack::WriteFileBytes(descPath, scriptpack::BuildScriptPack(chunks, {}));
        std::vector<kfapack::PackEntry> entries;
        const auto texts = itemdesc::ItemTextEntries(tables);
        for (std::size_t i = 0; i < texts.size(); ++i)
            entries.push_back({std::to_string(i) + ".txt", texts[i]});
        kfapack::WriteFileBytes(textPath, kfapack::PackArchive(entries, {}));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "itemdesc: %s\n", error.what());
        return 1;
    }
}
