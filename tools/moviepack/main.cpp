// moviepack: writes one small test movie (Ogg Theora, optionally with a Vorbis tone).
//   moviepack --out <file.ogg> [--width N] [--height N] [--fps N] [--frames N]
//             [--channels 0|1|2] [--rate N] [--tone HZ] [--colour Y,Cb,Cr]... [--waves 1] [--tone-level F]
//   --waves 1: slow waves between the first two colours instead of plain frames.

#include "moviepack/MovieEncoder.h"
#include "options/OptionParser.h"

#include <cstdio>
#include <string>
#include <type_traits>

namespace {

moviepack::YCbCr ParseColour(const std::string& text)
{
    unsigned y = 0, cb = 0, cr = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%u,%u,%u%c", &y, &cb, &cr, &extra) != 3 || y > 255 || cb > 255 || cr > 255)
        throw tooloptions::UsageError("a colour is Y,Cb,Cr with each 0..255, not " + text);
    return {std::uint8_t(y), std::uint8_t(cb), std::uint8_t(cr)};
}

} // namespace

int main(int argc, char** argv)
{
    using tooloptions::ReadInteger;
    moviepack::MovieSpec spec;
    std::string out;
    const auto whole = [](auto& field, long long high) {
        return [&field, high](const std::string& value) {
            field = static_cast<std::remove_reference_t<decltype(field)>>(ReadInteger(value, 0, high));
        };
    };
    tooloptions::OptionParser parser("moviepack", "Writes one small test movie: Ogg Theora, optionally with a Vorbis tone.");
    parser.Value("--out", "FILE", "the movie to write", [&](const std::string& value) { out = value; })
        .Value("--width", "N", "frame width in pixels", whole(spec.width, 4096))
        .Value("--height", "N", "frame height in pixels", whole(spec.height, 4096))
        .Value("--fps", "N", "frames per second", whole(spec.fpsNumerator, 1000))
        .Value("--frames", "N", "number of frames", whole(spec.frames, 1000000))
        .Value("--channels", "0|1|2", "sound channels (0: no sound)", whole(spec.audioChannels, 2))
        .Value("--rate", "N", "sound sample rate", whole(spec.audioRate, 192000))
        .Value("--tone", "HZ", "the tone's frequency",
               [&](const std::string& value) { spec.toneHz = float(tooloptions::ReadNumber(value)); })
        .Value("--tone-level", "F", "the tone's level, 0..1",
               [&](const std::string& value) { spec.toneLevel = float(tooloptions::ReadNumber(value)); })
        .Value("--waves", "0|1", "slow waves between the first two colours instead of plain frames",
               [&](const std::string& value) { spec.waves = ReadInteger(value, 0, 1) != 0; })
        .Value("--colour", "Y,Cb,Cr", "a frame colour; repeat for a sequence",
               [&](const std::string& value) { spec.colours.push_back(ParseColour(value)); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (out.empty())
        return parser.Fail("no output file (--out)");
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
