// moviepack: writes one small test movie (Ogg Theora, optionally with a Vorbis tone).
//   moviepack --out <file.ogg> [--width N] [--height N] [--fps N] [--frames N]
//             [--channels 0|1|2] [--rate N] [--tone HZ] [--colour Y,Cb,Cr]... [--waves 1] [--tone-level F]
//   --waves 1: slow waves between the first two colours instead of plain frames.

#include "moviepack/MovieEncoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: moviepack --out FILE [--width N] [--height N] [--fps N] [--frames N]\n"
                         "                 [--channels 0|1|2] [--rate N] [--tone HZ] [--colour Y,Cb,Cr]... [--waves 1] [--tone-level F]\n");
    return 2;
}

bool ParseColour(const char* text, moviepack::YCbCr& out)
{
    unsigned y = 0, cb = 0, cr = 0;
    if (std::sscanf(text, "%u,%u,%u", &y, &cb, &cr) != 3 || y > 255 || cb > 255 || cr > 255)
        return false;
    out = {std::uint8_t(y), std::uint8_t(cb), std::uint8_t(cr)};
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    moviepack::MovieSpec spec;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        const unsigned long number = std::strtoul(value, nullptr, 10);
        if (!std::strcmp(option, "--out"))
            out = value;
        else if (!std::strcmp(option, "--width"))
            spec.width = std::uint32_t(number);
        else if (!std::strcmp(option, "--height"))
            spec.height = std::uint32_t(number);
        else if (!std::strcmp(option, "--fps"))
            spec.fpsNumerator = std::uint32_t(number);
        else if (!std::strcmp(option, "--frames"))
            spec.frames = std::uint32_t(number);
        else if (!std::strcmp(option, "--channels"))
            spec.audioChannels = std::uint16_t(number);
        else if (!std::strcmp(option, "--rate"))
            spec.audioRate = std::uint32_t(number);
        else if (!std::strcmp(option, "--tone"))
            spec.toneHz = std::strtof(value, nullptr);
        else if (!std::strcmp(option, "--tone-level"))
            spec.toneLevel = std::strtof(value, nullptr);
        else if (!std::strcmp(option, "--waves"))
            spec.waves = number != 0;
        else if (!std::strcmp(option, "--colour")) {
            moviepack::YCbCr colour;
            if (!ParseColour(value, colour))
                return Usage();
            spec.colours.push_back(colour);
        } else
            return Usage();
    }
    if (out.empty())
        return Usage();
    const std::vector<std::uint8_t> movie = moviepack::EncodeMovie(spec);
    if (movie.empty()) {
        std::fprintf(stderr, "moviepack: the encoders refused these settings\n");
        return 1;
    }
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (!file || std::fwrite(movie.data(), 1, movie.size(), file) != movie.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "moviepack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
