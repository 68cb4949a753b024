// samplesounds: writes bgm.snd, se.snd and voice.snd into the folder given.
//
//   samplesounds OUTDIR   (--help for the usage)
//
// The folder is made when it does not exist yet.

#include "kfapack/FileBytes.h"
#include "options/OptionParser.h"
#include "samplesounds/SampleSounds.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

// Builds three sound banks in memory and writes each one to its own file in a folder named on the
// command line. The parser hands each operand to a callback that collects it, and an exit code
// from the parser ends the run before anything is written. Exactly one folder must be given. Each
// bank is made just before it is written, so a failure on the second leaves the first on disk. Any
// standard exception becomes a message and exit code 1.
int main(int argc, char** argv)
{
    std::vector<std::string> folders;
    tooloptions::OptionParser parser("samplesounds", "Writes the sample sound banks bgm.snd, se.snd and voice.snd into OUTDIR.");
    parser.Operands("OUTDIR", [&](const std::string& folder) { folders.push_back(folder); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (folders.size() != 1)
        return parser.Fail("give one output folder");
    const std::string& folder = folders[0];
    try {
        kfapack::MakeOutputFolder(folder);
        const struct {
            const char* name;
            std::vector<std::uint8_t> (*make)();
        } banks[] = {
            {"bgm.snd", samplesounds::MakeMusicBank},
            {"se.snd", samplesounds::MakeSoundEffectBank},
            {"voice.snd", samplesounds::MakeVoiceBank},
        };
        for (const auto& bank : banks)
            kfapack::WriteFileBytes(folder + "/" + bank.name, bank.make());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "samplesounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
