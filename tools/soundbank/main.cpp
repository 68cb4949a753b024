// soundbank: writes a synthesised sound as WAVE, Ogg Vorbis (with loop comments) or Ogg
// Speex, for the sample content and by hand.
//
//   soundbank --out FILE --format wave|vorbis|speex [--freq HZ] [--end-freq HZ]
//             [--seconds S] [--rate HZ] [--channels N] [--amplitude A]
//             [--loop-start S] [--loop-end S]

#include "soundbank/SoundSynth.h"
#include "soundbank/SpeexEncoder.h"
#include "soundbank/VorbisEncoder.h"
#include "soundbank/WaveWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string out;
    std::string format;
    soundbank::ToneSpec tone;
    double loopStart = -1.0;
    double loopEnd = -1.0;
};

struct NumberOption {
    const char* name;
    double Options::*field; // a field of Options, or null for one of ToneSpec
    double soundbank::ToneSpec::*toneField;
};

const NumberOption kNumberOptions[] = {
    {"--freq", nullptr, &soundbank::ToneSpec::frequency},
    {"--end-freq", nullptr, &soundbank::ToneSpec::endFrequency},
    {"--seconds", nullptr, &soundbank::ToneSpec::seconds},
    {"--amplitude", nullptr, &soundbank::ToneSpec::amplitude},
    {"--loop-start", &Options::loopStart, nullptr},
    {"--loop-end", &Options::loopEnd, nullptr},
};

bool ParseNumber(Options& options, const char* name, const char* value)
{
    for (const NumberOption& option : kNumberOptions) {
        if (std::strcmp(option.name, name) != 0)
            continue;
        const double number = std::atof(value);
        if (option.field != nullptr)
            options.*option.field = number;
        else
            options.tone.*option.toneField = number;
        return true;
    }
    if (std::strcmp(name, "--rate") == 0)
        options.tone.rate = std::uint32_t(std::atol(value));
    else if (std::strcmp(name, "--channels") == 0)
        options.tone.channels = std::uint16_t(std::atoi(value));
    else
        return false;
    return true;
}

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0)
            options.out = argv[i + 1];
        else if (std::strcmp(argv[i], "--format") == 0)
            options.format = argv[i + 1];
        else if (!ParseNumber(options, argv[i], argv[i + 1]))
            return false;
    }
    return argc % 2 == 1 && !options.out.empty() && options.tone.channels > 0;
}

std::vector<std::uint8_t> Encode(const Options& options)
{
    const auto samples = soundbank::SynthesiseTone(options.tone);
    if (options.format == "wave")
        return soundbank::WriteWave({options.tone.channels, options.tone.rate, 16}, samples);
    if (options.format == "vorbis") {
        soundbank::VorbisSpec spec{options.tone.channels, options.tone.rate, 0.3f,
                                   soundbank::LoopComments(options.loopStart, options.loopEnd)};
        return soundbank::EncodeVorbis(spec, samples);
    }
    if (options.format == "speex" && options.tone.channels == 1)
        return soundbank::EncodeSpeex({options.tone.rate, 1, 8, 0}, samples);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: soundbank --out FILE --format wave|vorbis|speex [--freq HZ] "
                             "[--end-freq HZ] [--seconds S] [--rate HZ] [--channels N] "
                             "[--amplitude A] [--loop-start S] [--loop-end S]\n");
        return 2;
    }
    const auto bytes = Encode(options);
    if (bytes.empty()) {
        std::fprintf(stderr, "soundbank: cannot encode %s with these settings (Speex: mono, "
                             "8000/16000/32000 Hz)\n", options.format.c_str());
        return 1;
    }
    std::ofstream file(options.out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "soundbank: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
