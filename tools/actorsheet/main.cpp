// actorsheet: draws the actor bank.
//
//   actorsheet -o OUT --format dds|tga [--compress stored|each|solid]
//
// Entry n of the bank holds the sheet textures of actor texture type n (empty for the types no
// character's status names). The entries are compressed one by one unless --compress says
// otherwise: stored, the bank runs to a gigabyte.

#include "actorsheet/ActorSheet.h"
#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace {

actorsheet::Format ParseFormat(const std::string& text)
{
    if (text == "dds")
        return actorsheet::Format::Dds;
    if (text == "tga")
        return actorsheet::Format::Tga;
    throw tooloptions::UsageError("unknown format " + text);
}

} // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::optional<actorsheet::Format> format;
    kfapack::PackOptions options;
    // The content build's choice: each sheet compressed on its own, read one at a time.
    options.compression = kfapack::Compression::CompressedEach;
    tooloptions::OptionParser parser("actorsheet", "Draws the actor bank: the sheet textures of each drawn actor texture type.");
    parser.Value("-o", "OUT", "the bank to write", [&](const std::string& value) { output = value; })
        .Value("--format", "dds|tga", "the sheets' picture format",
               [&](const std::string& value) { format = ParseFormat(value); })
        .Value("--compress", "stored|each|solid", "how the bank's entries are packed (default each)",
               [&](const std::string& value) { options.compression = kfapack::ParseCompression(value); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (output.empty())
        return parser.Fail("no output file (-o)");
    if (!format)
        return parser.Fail("no format (--format)");
    try {
        kfapack::WriteFileBytes(output, actorsheet::BuildActorBank(*format, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "actorsheet: %s\n", error.what());
        return 1;
    }
}
