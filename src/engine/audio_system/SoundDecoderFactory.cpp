/*
 * Chooses a decoder by format code, or by the stream's leading tags when the code is 0, then opens
 * it and passes its ownership to the caller. The decoder does not own the stream.
 */
#include "engine/audio_system/SoundDecoderFactory.h"

#include "engine/audio_system/SpeexDecoder.h"
#include "engine/audio_system/VorbisDecoder.h"
#include "engine/audio_system/WaveDecoder.h"

#include <cstring>

namespace Kavra::AudioSystem {

namespace {

bool ReadTag(IO::StreamIO::IKavraStreamReader* stream, char (&tag)[4])
{
    std::uint32_t got = 0;
    // A short read counts as failure, so a partly filled tag is never compared.
    return stream->Read(tag, sizeof tag, &got) && got == sizeof tag;
}

} // namespace

int SniffSoundFormat(IO::StreamIO::IKavraStreamReader* stream)
{
    char tag[4];
    if (stream == nullptr || stream->GetSize() < sizeof tag || !stream->SeekBegin() || !ReadTag(stream, tag))
        return kSoundFormatDetect;
    if (std::memcmp(tag, "RIFF", 4) == 0) {
        // RIFF is a general container: the form type follows the 4-byte tag and the 4-byte size.
        if (stream->Seek(8) && ReadTag(stream, tag) && std::memcmp(tag, "WAVE", 4) == 0)
            return kSoundFormatWave;
        return kSoundFormatDetect;
    }
    return std::memcmp(tag, "OggS", 4) == 0 ? kSoundFormatVorbis : kSoundFormatDetect;
}

std::unique_ptr<DecoderBase> CreateDecoder(IO::StreamIO::IKavraStreamReader* source, int format)
{
    if (source == nullptr)
        return nullptr;
    if (format == kSoundFormatDetect) {
        format = SniffSoundFormat(source);
        // Sniffing has moved the position, to 12 after a WAVE match, for example; a format named
        // by the caller leaves it untouched.
        source->SeekBegin();
    }
    std::unique_ptr<DecoderBase> decoder;
    switch (format) {
    case kSoundFormatWave: decoder = std::make_unique<WaveDecoder>(); break;
    case kSoundFormatVorbis: decoder = std::make_unique<VorbisDecoder>(); break;
    // Reached only by an explicit code 3, since sniffing reports every Ogg stream as Vorbis.
    case kSoundFormatSpeex: decoder = std::make_unique<SpeexDecoder>(); break;
    // Also taken when sniffing recognised nothing and the code is still 0.
    default: return nullptr;
    }
    if (!decoder->Open(source))
        return nullptr;
    return decoder;
}

} // namespace Kavra::AudioSystem
