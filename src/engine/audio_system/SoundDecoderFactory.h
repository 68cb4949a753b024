#pragma once
// Picks and opens the decoder for a sound stream.

#include "engine/audio_system/DecoderBase.h"

#include <memory>

namespace Kavra::AudioSystem {

/// The format codes the game names: 0 asks for sniffing.
enum SoundFormat : int {
    kSoundFormatDetect = 0,
    kSoundFormatWave = 1,
    kSoundFormatVorbis = 2,
    kSoundFormatSpeex = 3,
};

/// 1 for "RIFF" with "WAVE" at byte 8, 2 for "OggS" (any Ogg counts as Vorbis), else 0
/// (also for a stream shorter than 4 bytes). Leaves the stream position anywhere.
int SniffSoundFormat(IO::StreamIO::IKavraStreamReader* stream);

/// An opened decoder for the format (0: sniffed, and the stream rewound to its start);
/// null for an unknown format or when the decoder cannot open the stream.
std::unique_ptr<DecoderBase> CreateDecoder(IO::StreamIO::IKavraStreamReader* source, int format);

} // namespace Kavra::AudioSystem
