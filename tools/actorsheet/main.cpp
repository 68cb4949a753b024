// actorsheet: draws the actor bank.
//
//   actorsheet -o OUT --format dds|tga [--compress stored|each|solid]
//
// Entry n of the bank holds the sheet textures of actor texture type n (empty for the kinds
// not drawn).

#include "actorsheet/ActorSheet.h"
#include "kfapack/FileBytes.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    try {
        std::string output;
        std::string format;
        kfapack::PackOptions options;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "-o" && i + 1 < argc)
                output = argv[++i];
            else if (arg == "--format" && i + 1 < argc)
                format = argv[++i];
            else if (arg == "--compress" && i + 1 < argc)
                options.compression = kfapack::ParseCompression(argv[++i]);
            else
                throw std::runtime_error("unknown argument " + arg);
        }
        if (output.empty() || (format != "dds" && format != "tga"))
            throw std::runtime_error("usage: actorsheet -o OUT --format dds|tga [--compress stored|each|solid]");
        const auto kind = format == "dds" ? actorsheet::Format::Dds : actorsheet::Format::Tga;
        kfapack::WriteFileBytes(output, actorsheet::BuildActorBank(kind, options));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "actorsheet: %s\n", error.what());
        return 1;
    }
}
