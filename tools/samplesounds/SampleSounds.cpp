/*
 * Synthesises short tones and packs them into three banks, for music, effects and voices. Each
 * builder loops over its ids, derives a tone's pitch and length from the id, encodes it in the
 * bank's format and appends the result. Entries carry no names, so the order of appending is what
 * ties a sound to its id. Pack gives the three banks the same packing options, and Checked turns
 * an empty encoder result into an exception.
 */
#include "samplesounds/SampleSounds.h"

#include "kfapack/KfaWriter.h"
#include "soundbank/SoundSynth.h"
#include "soundbank/SpeexEncoder.h"
#include "soundbank/VorbisEncoder.h"
#include "soundbank/WaveWriter.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace samplesounds {
namespace {

constexpr double kMusicSeconds = 2.0;
// The loop points are in seconds and must stay in order within kMusicSeconds; here they repeat
// 1.25 seconds of the 2.
constexpr double kMusicLoopStart = 0.5;
constexpr double kMusicLoopEnd = 1.75;
constexpr std::uint32_t kMusicRate = 22050;
constexpr std::uint32_t kEffectRate = 11025;
constexpr std::uint32_t kVoiceRate = 8000; // narrowband Speex

// Equal-tempered steps from a base pitch, so neighbouring ids sound different.
double Pitch(double base, std::uint32_t step)
{
    // Twelve steps double the pitch: from 110, step 12 gives 220. The remainder keeps the range
    // under three octaves, about 7.55 times the base at step 35, and step 36 is back at the base.
    return base * std::pow(2.0, static_cast<double>(step % 36) / 12.0);
}

std::vector<std::uint8_t> Pack(std::vector<kfapack::PackEntry> entries)
{
    kfapack::PackOptions options;
    options.names = false; // read by index only
    options.scrambled = true;
    return kfapack::PackArchive(entries, options);
}

// Takes empty bytes as a failed encoding and names the sound, as in "track 7 did not encode".
// Without it, an empty entry would sit in the bank under a valid id.
std::vector<std::uint8_t> Checked(std::vector<std::uint8_t> bytes, const char* what, std::uint32_t id)
{
    if (bytes.empty()) throw std::runtime_error(std::string(what) + " " + std::to_string(id) + " did not encode");
    return bytes;
}

} // namespace

std::vector<std::uint8_t> MakeMusicBank()
{
    std::vector<kfapack::PackEntry> entries;
    for (std::uint32_t id = 0; id < kMusicTracks; ++id) {
        soundbank::ToneSpec tone;
        tone.frequency = Pitch(110.0, id);
        tone.seconds = kMusicSeconds;
        // The tone and the encoder settings must share one rate; samples made at one rate and
        // labelled with another would play at the wrong pitch and length.
        tone.rate = kMusicRate;
        tone.amplitude = 0.25;
        soundbank::VorbisSpec spec;
        spec.rate = kMusicRate;
        spec.quality = 0.0f;
        spec.comments = soundbank::LoopComments(kMusicLoopStart, kMusicLoopEnd);
        entries.push_back({"", Checked(soundbank::EncodeVorbis(spec, soundbank::SynthesiseTone(tone)), "track", id)});
    }
    return Pack(std::move(entries));
}

std::vector<std::uint8_t> MakeSoundEffectBank()
{
    std::vector<kfapack::PackEntry> entries;
    for (std::uint32_t id = 0; id < kSoundEffects; ++id) {
        soundbank::ToneSpec tone;
        tone.rate = kEffectRate;
        tone.amplitude = 0.4;
        // Ids below kFirstJingle are blips of 0.10 to 0.14 seconds. The highest pitch, about 2492
        // Hz, stays below half of kEffectRate, as a sampled tone must.
        if (id < kFirstJingle) { // a short blip
            tone.frequency = Pitch(330.0, id);
            tone.seconds = 0.1 + 0.01 * (id % 5);
        } else { // a rising jingle, each of its own length
            tone.frequency = Pitch(262.0, id);
            tone.endFrequency = tone.frequency * 2.0;
            // The subtraction is unsigned but cannot wrap, since this branch has ids from
            // kFirstJingle up. Lengths run from 0.6 seconds for id 220 to 1.3 for id 227.
            tone.seconds = 0.6 + 0.1 * (id - kFirstJingle);
        }
        soundbank::WaveLayout layout;
        layout.rate = kEffectRate;
        entries.push_back({"", soundbank::WriteWave(layout, soundbank::SynthesiseTone(tone))});
    }
    return Pack(std::move(entries));
}

std::vector<std::uint8_t> MakeVoiceBank()
{
    std::vector<kfapack::PackEntry> entries;
    for (std::uint32_t id = 0; id < kVoices; ++id) {
        soundbank::ToneSpec tone;
        tone.frequency = Pitch(160.0, id);
        tone.endFrequency = tone.frequency * 1.25; // a rising murmur
        // At 8000 samples a second this is 1600 samples, exactly ten narrowband Speex frames of
        // 160.
        tone.seconds = 0.2;
        tone.rate = kVoiceRate;
        tone.amplitude = 0.3;
        soundbank::SpeexSpec spec;
        spec.rate = kVoiceRate;
        spec.quality = 4;
        entries.push_back({"", Checked(soundbank::EncodeSpeex(spec, soundbank::SynthesiseTone(tone)), "voice", id)});
    }
    return Pack(std::move(entries));
}

} // namespace samplesounds
