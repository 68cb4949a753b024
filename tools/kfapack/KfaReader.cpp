/*
 * Wraps the engine's archive manager for the tools: the constructor opens the archive or throws,
 * and the other methods then query it by entry index. Names come out in UTF-8, and FileNames turns
 * them into distinct names fit for extraction.
 */
#include "kfapack/KfaReader.h"

#include "platform/TextEncoding.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>

namespace kfapack {

namespace {

// A name that is a file of the folder itself: not empty, not "." or "..", and with no
// separator of either kind (paths in the game's data may use "\").
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string IndexName(std::uint32_t index)
{
    // Four digits are a minimum: 7 gives "0007" and 12345 stays whole. The buffer holds the ten
    // digits of the largest index.
    char text[16];
    std::snprintf(text, sizeof text, "%04u", static_cast<unsigned>(index));
    return text;
}

} // namespace

KfaReader::KfaReader(const std::string& path, std::uint8_t key) : path_(path)
{
    if (!archive_.OpenFromFile(path, &key))
        throw std::runtime_error("cannot read the archive " + path + " (missing, unreadable or not a whole archive)");
}

std::string KfaReader::Layout() const
{
    std::string layout = archive_.IsSolid() ? "solid" : archive_.IsCompressedEach() ? "each" : "stored";
    if (archive_.HasNames())
        layout += ", names";
    if (archive_.IsScrambled())
        layout += ", scrambled";
    return layout;
}

std::string KfaReader::Name(std::uint32_t index) const
{
    return platform::Cp932ToUtf8(archive_.GetEntryName(index));
}

std::vector<std::uint8_t> KfaReader::Read(std::uint32_t index)
{
    std::uint32_t size = 0;
    // The block is released with free, also when copying it into the vector throws.
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> block(archive_.ReadEntry(index, &size), &std::free);
    // A null block counts as a failure only when the entry should have data; an empty entry yields
    // an empty vector.
    if (!block && Size(index) != 0)
        throw std::runtime_error("cannot read entry " + std::to_string(index) + " of " + path_);
    return block ? std::vector<std::uint8_t>(block.get(), block.get() + size) : std::vector<std::uint8_t>();
}

std::vector<std::string> KfaReader::FileNames() const
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (std::uint32_t i = 0; i < Count(); ++i) {
        std::string name = Name(i);
        if (!IsPlainFileName(name) || taken.count(name))
            name = IndexName(i);
        // If entry 0 is named "0001" and entry 1 has no name, entry 1 becomes "0001_". The loop
        // repeats until the name is free.
        while (taken.count(name)) // an entry before was named like this index
            name += "_";
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

} // namespace kfapack
