// soundbank: writes a synthesised sound as WAVE, Ogg Vorbis (with loop comments) or Ogg
// Speex, for the sample content and by hand.
//
//   soundbank --out FILE --format wave|vorbis|speex [--freq HZ] [--end-freq HZ]
//             [--seconds S] [--rate HZ] [--channels N] [--amplitude A]
//             [--loop-start S] [--loop-end S]

#include "options/OptionParser.h"
#include "soundbank/SoundSynth.h"
#include "soundbank/SpeexEncoder.h"
#include "soundbank/VorbisEncoder.h"
#include "soundbank/WaveWriter.h"

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A tone's length is counted in samples: one of these at the highest rate stays well inside
// a 32-bit count, and at least one sample is made.
constexpr double kShortestSeconds = 0.001;
// At the highest rate this makes 600 * 192000 = 115,200,000 frames, or twice as many samples in
// stereo.
constexpr double kLongestSeconds = 600;
constexpr long long kMaxHertz = 192000;
// The only rates the Speex encoder takes (narrow, wide and ultra-wide band), mono only.
constexpr std::uint32_t kSpeexRates[] = {8000, 16000, 32000};

// What the command line asks for. An empty out or format means the option was not given, which
// main checks after parsing.
struct Options {
    std::string out;
    std::string format;
    soundbank::ToneSpec tone;
    // Negative means not given. The parser accepts loop points from 0 up, so a user cannot enter
    // this value, and LoopComments writes no comment for it.
    double loopStart = -1.0;
    double loopEnd = -1.0;
};

// The handlers write straight into options through references, so the object passed in must
// outlive the returned parser. Options that are not given keep the defaults of Options and
// ToneSpec.
tooloptions::OptionParser Parser(Options& options)
{
    // Makes a setter bound to one field. It captures the field itself by reference, not this local
    // lambda, so it stays usable after the function returns.
    const auto number = [](double& field) {
        return [&field](double value) { field = value; };
    };
    tooloptions::OptionParser parser("soundbank",
                                     "Writes a synthesised sound as WAVE, Ogg Vorbis (with loop comments) or Ogg Speex.");
    parser.Value("--out", "FILE", "the sound file to write", [&](const std::string& value) { options.out = value; })
        .Value("--format", "wave|vorbis|speex", "the file format",
               [&](const std::string& value) {
                   // Refusing other names here means Encode later sees one of these three, or an
                   // empty string that main has already turned away.
                   if (value != "wave" && value != "vorbis" && value != "speex")
                       throw tooloptions::UsageError("unknown format " + value);
                   options.format = value;
               })
        .Number("--freq", "HZ", "the starting frequency", 1, kMaxHertz, number(options.tone.frequency))
        .Number("--end-freq", "HZ", "the final frequency of a sweep", 1, kMaxHertz, number(options.tone.endFrequency))
        .Number("--seconds", "S", "the length", kShortestSeconds, kLongestSeconds, number(options.tone.seconds))
        .Number("--amplitude", "A", "the loudness as a share of full scale", 0, 1, number(options.tone.amplitude))
        .Integer("--rate", "HZ", "the sample rate; Speex takes only 8000, 16000 or 32000", 1, kMaxHertz,
                 [&](long long value) { options.tone.rate = std::uint32_t(value); })
        .Integer("--channels", "N", "the channels; Speex takes only 1", 1, 2,
                 [&](long long value) { options.tone.channels = std::uint16_t(value); })
        .Number("--loop-start", "S", "Vorbis: where the loop starts", 0, kLongestSeconds, number(options.loopStart))
        .Number("--loop-end", "S", "Vorbis: where the loop ends", 0, kLongestSeconds, number(options.loopEnd));
    return parser;
}

// Makes the tone, then passes it to the writer for the chosen format. An empty result means the
// settings cannot be encoded, and main reports it as an error.
std::vector<std::uint8_t> Encode(const Options& options)
{
    const auto samples = soundbank::SynthesiseTone(options.tone);
    if (options.format == "wave")
        return soundbank::WriteWave({options.tone.channels, options.tone.rate, 16}, samples);
    // Only this branch uses the loop points; the other formats ignore them.
    if (options.format == "vorbis") {
        soundbank::VorbisSpec spec{options.tone.channels, options.tone.rate, 0.3f,
                                   soundbank::LoopComments(options.loopStart, options.loopEnd)};
        return soundbank::EncodeVorbis(spec, samples);
    }
    // One frame per packet at quality 8; the final 0 makes the header state the real frame count.
    // More than one channel falls through to the empty result, since the encoder would read
    // interleaved samples as mono.
    if (options.format == "speex" && options.tone.channels == 1)
        return soundbank::EncodeSpeex({options.tone.rate, 1, 8, 0}, samples);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const tooloptions::OptionParser parser = Parser(options);
    // A value here means the run ends with that exit code; otherwise the options are filled in and
    // the checks below can read them.
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (options.out.empty())
        return parser.Fail("no output file (--out)");
    if (options.format.empty())
        return parser.Fail("no format (--format)");
    // Checked after parsing because the format, rate and channels may come in any order, and each
    // is valid by itself for another format.
    if (options.format == "speex") {
        if (std::find(std::begin(kSpeexRates), std::end(kSpeexRates), options.tone.rate) == std::end(kSpeexRates))
            return parser.Fail("--rate: Speex takes 8000, 16000 or 32000 Hz, not " + std::to_string(options.tone.rate));
        if (options.tone.channels != 1)
            return parser.Fail("--channels: Speex takes one channel, not " + std::to_string(options.tone.channels));
    }
    // Encoding comes before the output file is opened, so settings that cannot be encoded leave an
    // existing file as it was.
    const auto bytes = Encode(options);
    if (bytes.empty()) {
        std::fprintf(stderr, "soundbank: cannot encode %s with these settings (Speex: mono, "
                             "8000/16000/32000 Hz)\n", options.format.c_str());
        return 1;
    }
    std::ofstream file(options.out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // One test covers both steps: if the file did not open, the stream is already in a failed
    // state and the write does nothing.
    if (!file) {
        std::fprintf(stderr, "soundbank: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
