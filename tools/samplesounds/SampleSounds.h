#pragma once
// The sample sound banks: a short synthesised sound at every id the game can play, each
// entry its own bytes. Music is Ogg Vorbis with loop points, effects RIFF WAVE, voices
// Ogg Speex; the banks are stored (the game streams from them) and scrambled.

#include <cstdint>
#include <vector>

namespace samplesounds {

constexpr std::uint32_t kMusicTracks = 41;
constexpr std::uint32_t kSoundEffects = 228; // the last eight are the jingles
constexpr std::uint32_t kFirstJingle = 220;
constexpr std::uint32_t kVoices = 3486;

std::vector<std::uint8_t> MakeMusicBank();
std::vector<std::uint8_t> MakeSoundEffectBank();
std::vector<std::uint8_t> MakeVoiceBank();

} // namespace samplesounds
