// Reads any bytes as the settings file: parsed as a document, written back as text, and loaded
// by the game's settings from a file, then saved beside it. Nothing may crash, leak or read out
// of bounds, and every key code loaded stays inside the table it indexes.

#include "app/GameSetting.h"
#include "app/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::string& ScratchPath()
{
    static const std::string path = "/tmp/kavra_fuzz_settings_" + std::to_string(::getpid()) + ".ini";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniFile document = IniFile::Parse(text);
    document.Get("Sound", "BGMVolume");
    document.Set("Sound", "BGMVolume", "50");
    IniFile::Parse(document.Text());

    {
        std::ofstream file(ScratchPath(), std::ios::binary | std::ios::trunc);
        file.write(text.data(), std::streamsize(text.size()));
    }
    GameSetting settings(ScratchPath());
    settings.Load();
    // Key codes index the device tables: loading limits them to those tables.
    for (std::int32_t code : settings.KeyboardKeys)
        if (code < 0 || code > 143)
            std::abort();
    for (std::int32_t code : settings.PadKeys)
        if (code < 0 || code > 131)
            std::abort();
    settings.Save();
    std::remove(ScratchPath().c_str());
    return 0;
}
