#pragma once
// Help packs for tests: a data archive holding "help.spk" made from one Lua source, loaded
// into the process-wide help topics the way start-up loads it.

#include "support/TestDataArchive.h"

#include "app/HelpFile.h"
#include "app/ScriptManager.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <string>

namespace test {

/// Lua for one help page: its flags (n then the flag numbers), read mark and text.
inline std::string HelpPage(const std::string& name, const std::string& flags, int readFlag, const std::string& text)
{
    return "{ name = '" + name + "', flag = {" + flags + "}, read_flag = " + std::to_string(readFlag) +
           ", text = '" + text + "' }";
}

/// Lua for one topic over its pages' Lua.
inline std::string HelpTopicSource(const std::string& name, const std::vector<std::string>& pages)
{
    std::string infos;
    for (const std::string& page : pages)
        infos += page + ", ";
    return "{ name = '" + name + "', flag = {0}, num_info = " + std::to_string(pages.size()) + ", infos = { " + infos +
           "} }";
}

/// A whole pack's chunk over its topics' Lua.
inline std::string HelpChunk(const std::vector<std::string>& topics)
{
    std::string list;
    for (const std::string& topic : topics)
        list += topic + ", ";
    return "num_items = " + std::to_string(topics.size()) + "\nHelp = { " + list + "}\n";
}

/// Loads a pack whose entry 0 is the chunk; LoadHelpFile's answer.
inline bool LoadHelpChunk(const std::string& chunk)
{
    TestDataArchive data({{"help.spk", TestDataArchive::ScriptPack({chunk})}});
    ScriptManager scripts;
    if (!scripts.Init())
        return false;
    Kavra::FileArchiver::KaArchiveManager pack;
    return LoadHelpFile(pack, scripts);
}

} // namespace test
