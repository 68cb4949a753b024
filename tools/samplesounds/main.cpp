// samplesounds: writes bgm.snd, se.snd and voice.snd into the folder given.
//
//   samplesounds OUTDIR   (--help for the usage)

#include "options/OptionParser.h"
#include "samplesounds/SampleSounds.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> folders;
    tooloptions::OptionParser parser("samplesounds", "Writes the sample sound banks bgm.snd, se.snd and voice.snd into OUTDIR.");
    parser.Operands("OUTDIR", [&](const std::string& folder) { folders.push_back(folder); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (folders.size() != 1)
        return parser.Fail("give one output folder");
    const std::filesystem::path folder = folders[0];
    try {
        const struct {
            const char* name;
            std::vector<std::uint8_t> (*make)();
        } banks[] = {
            {"bgm.snd", samplesounds::MakeMusicBank},
            {"se.snd", samplesounds::MakeSoundEffectBank},
            {"voice.snd", samplesounds::MakeVoiceBank},
        };
        for (const auto& bank : banks) {
            if (!Write(folder / bank.name, bank.make())) {
                std::fprintf(stderr, "samplesounds: cannot write %s\n", (folder / bank.name).c_str());
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "samplesounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
