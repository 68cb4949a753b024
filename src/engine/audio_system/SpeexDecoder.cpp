#include "engine/audio_system/SpeexDecoder.h"

#include <speex/speex_header.h>

#include <algorithm>
#include <cstring>

namespace Kavra::AudioSystem {

namespace {

constexpr int kSpeexSignatureBytes = 5;
constexpr int kLastModeId = 2; // narrowband, wideband, ultra-wideband
constexpr int kHeaderVersionLimit = 2;
constexpr int kDecodeEnded = -1, kDecodeCorrupt = -2;

bool IsSpeexSignature(const ogg_packet& packet)
{
    return packet.bytes >= kSpeexSignatureBytes && std::memcmp(packet.packet, "Speex", kSpeexSignatureBytes) == 0;
}

} // namespace

bool SpeexDecoder::Open(IO::StreamIO::IKavraStreamReader* reader)
{
    if (!OpenOgg(reader))
        return false;
    if (!ReadHeaders()) {
        Close();
        return false;
    }
    return true;
}

bool SpeexDecoder::ReadHeaders()
{
    speex_bits_init_buffer(&bits_, bitBuffer_, kBitBufferBytes);
    bitsReady_ = true;
    int counted = 0;
    int extraHeaders = 0;
    ogg_packet packet;
    while (NextPacket(packet)) {
        if (IsSpeexSignature(packet))
            speexSerial_ = StreamSerial();
        if (speexSerial_ == -1)
            continue;
        const int index = counted++;
        if (index == 0) {
            if (!ReadSpeexHeader(packet, extraHeaders))
                return false;
        } else if (index >= 2 + extraHeaders) {
            return true; // the first packet after the headers is consumed, not decoded
        }
        // index 1 is the comment header; the extra headers are skipped
    }
    return false;
}

bool SpeexDecoder::ReadSpeexHeader(const ogg_packet& packet, int& extraHeaders)
{
    SpeexHeader* header = speex_packet_to_header(reinterpret_cast<char*>(packet.packet), int(packet.bytes));
    if (header == nullptr)
        return false;
    bool accepted = false;
    const SpeexMode* mode = nullptr;
    if (header->mode >= 0 && header->mode <= kLastModeId && header->speex_version_id < kHeaderVersionLimit &&
        header->rate > 0) {
        mode = speex_lib_get_mode(header->mode);
        accepted = mode != nullptr && mode->bitstream_version == header->mode_bitstream_version;
    }
    if (accepted) {
        decoder_ = speex_decoder_init(mode);
        int enhance = 1;
        speex_decoder_ctl(decoder_, SPEEX_SET_ENH, &enhance);
        speex_decoder_ctl(decoder_, SPEEX_GET_FRAME_SIZE, &frameSize_);
        rate_ = header->rate;
        speex_decoder_ctl(decoder_, SPEEX_SET_SAMPLING_RATE, &rate_);
        framesPerPacket_ = std::max(1, header->frames_per_packet);
        extraHeaders = std::max(0, header->extra_headers);
        // The header is outside input: a packet must fit the fixed output buffer.
        accepted = frameSize_ > 0 && framesPerPacket_ <= int(kOutputSamples) / frameSize_;
        if (accepted)
            SetPcm16Format(1, std::uint32_t(rate_));
    }
    speex_header_free(header);
    return accepted;
}

void SpeexDecoder::Close()
{
    if (decoder_ != nullptr)
        speex_decoder_destroy(decoder_);
    decoder_ = nullptr;
    if (bitsReady_)
        speex_bits_destroy(&bits_);
    bitsReady_ = false;
    CloseOgg();
    speexSerial_ = -1;
    framesPerPacket_ = 2;
    endOfStream_ = false;
    finished_ = false;
}

void SpeexDecoder::DecodePacket(const ogg_packet& packet, std::int16_t* out)
{
    speex_bits_read_from(&bits_, reinterpret_cast<char*>(packet.packet), int(packet.bytes));
    int decoded = 0;
    for (; decoded < framesPerPacket_; ++decoded) {
        const int result = speex_decode_int(decoder_, &bits_, out + decoded * frameSize_);
        if (result == kDecodeEnded || result == kDecodeCorrupt || speex_bits_remaining(&bits_) < 0)
            break;
    }
    // Frames that did not decode are silence, not what the last packet left behind.
    std::fill(out + decoded * frameSize_, out + framesPerPacket_ * frameSize_, std::int16_t(0));
}

bool SpeexDecoder::Read(void* buffer, std::uint32_t capacity, std::uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    if (decoder_ == nullptr)
        return false;
    if (finished_)
        return true;
    const std::uint32_t packetBytes = std::uint32_t(framesPerPacket_ * frameSize_) * 2;
    if (capacity < packetBytes)
        return false; // packets are never split
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    // Only whole packets, and only while the caller's buffer can take one more.
    while (capacity - total >= packetBytes) {
        ogg_packet packet;
        if (!NextPacket(packet)) {
            if (!endOfStream_)
                return false;
            finished_ = true;
            break;
        }
        if (packet.e_o_s) {
            endOfStream_ = true;
            finished_ = true;
            break;
        }
        DecodePacket(packet, output_);
        std::memcpy(out + total, output_, packetBytes);
        total += packetBytes;
    }
    if (count != nullptr)
        *count = total;
    return true;
}

} // namespace Kavra::AudioSystem
