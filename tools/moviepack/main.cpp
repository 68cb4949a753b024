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

// The trailing %c catches leftovers: "16,128,128" converts three fields and passes, "16,128,128x"
// converts four and "16,128" two, and both are refused. A negative value wraps to a large unsigned
// one and fails the 255 test.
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
    moviepack::MovieSpec spec;
    std::string out;
    // Builds a handler that stores into one field of the spec, cast to that field's type. The cast
    // loses nothing as long as the option's limits fit the field, so check them when adding an
    // option. The handler refers to the field, so the spec must exist while parsing runs.
    const auto whole = [](auto& field) {
        return [&field](long long value) { field = static_cast<std::remove_reference_t<decltype(field)>>(value); };
    };
    tooloptions::OptionParser parser("moviepack", "Writes one small test movie: Ogg Theora, optionally with a Vorbis tone.");
    // The --fps option sets the numerator alone and the denominator keeps its default of 1, so
    // rates are whole numbers here. Each --colour adds to the sequence in command-line order.
    parser.Value("--out", "FILE", "the movie to write", [&](const std::string& value) { out = value; })
        .Integer("--width", "N", "frame width in pixels", 1, 4096, whole(spec.width))
        .Integer("--height", "N", "frame height in pixels", 1, 4096, whole(spec.height))
        .Integer("--fps", "N", "frames per second", 1, 1000, whole(spec.fpsNumerator))
        .Integer("--frames", "N", "number of frames", 1, 1000000, whole(spec.frames))
        .Integer("--channels", "N", "sound channels, 0 for none", 0, 2, whole(spec.audioChannels))
        .Integer("--rate", "N", "sound sample rate", 1, 192000, whole(spec.audioRate))
        .Number("--tone", "HZ", "the tone's frequency", 1, 20000, [&](double value) { spec.toneHz = float(value); })
        .Number("--tone-level", "F", "the tone's level", 0, 1, [&](double value) { spec.toneLevel = float(value); })
        .Integer("--waves", "0|1", "slow waves between the first two colours instead of plain frames", 0, 1,
                 [&](long long value) { spec.waves = value != 0; })
        .Value("--colour", "Y,Cb,Cr", "a frame colour; repeat for a sequence",
               [&](const std::string& value) { spec.colours.push_back(ParseColour(value)); });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (out.empty())
        return parser.Fail("no output file (--out)");
    const std::vector<std::uint8_t> movie = moviepack::EncodeMovie(spec);
    // An empty result is the sole sign of failure, for instance a sample rate within the option's
    // limits that Vorbis does not take.
    if (movie.empty()) {
        std::fprintf(stderr, "moviepack: the encoders refused these settings\n");
        return 1;
    }
    std::FILE* file = std::fopen(out.c_str(), "wb");
    // The file is buffered, so a full disk may not show until fclose, whose result therefore
    // counts as well.
    if (!file || std::fwrite(movie.data(), 1, movie.size(), file) != movie.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "moviepack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
