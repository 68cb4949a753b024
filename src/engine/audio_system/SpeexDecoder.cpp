#include "engine/audio_system/SpeexDecoder.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace Kavra::AudioSystem {

namespace {

constexpr int kSpeexSignatureBytes = 5;
constexpr int kLastModeId = 2; // narrowband, wideband, ultra-wideband
constexpr int kHeaderVersionLimit = 2;
constexpr int kDecodeEnded = -1, kDecodeCorrupt = -2;

/// The fields of the 80-byte Speex header that decoding needs.
struct SpeexHeaderFields {
    std::int32_t versionId = 0;
    std::int32_t rate = 0;
    std::int32_t mode = -1;
    std::int32_t modeBitstreamVersion = 0;
    std::int32_t framesPerPacket = 0;
    std::int32_t extraHeaders = 0;
};

constexpr char kHeaderSignature[] = "Speex   ";
constexpr std::size_t kHeaderSignatureBytes = 8;
constexpr std::size_t kVersionTextBytes = 20;
constexpr std::size_t kHeaderBytes = 80;

/// False when the packet is shorter than the header or lacks its signature.
bool ParseSpeexHeader(const ogg_packet& packet, SpeexHeaderFields& header)
{
    if (packet.bytes < long(kHeaderBytes) ||
        std::memcmp(packet.packet, kHeaderSignature, kHeaderSignatureBytes) != 0)
        return false;
    platform::ByteReader reader(packet.packet, kHeaderBytes);
    reader.Skip(kHeaderSignatureBytes + kVersionTextBytes);
    header.versionId = reader.I32();
    reader.Skip(4); // header size
    header.rate = reader.I32();
    header.mode = reader.I32();
    header.modeBitstreamVersion = reader.I32();
    reader.Skip(12); // channels, bit rate, frame size
    reader.Skip(4);  // variable bit rate
    header.framesPerPacket = reader.I32();
    header.extraHeaders = reader.I32();
    return reader.Ok();
}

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
            // The first audio packet ends the headers; it is sound like every other one.
            DecodeAudio(packet);
            return true;
        }
        // index 1 is the comment header; the extra headers are skipped
    }
    return false;
}

bool SpeexDecoder::ReadSpeexHeader(const ogg_packet& packet, int& extraHeaders)
{
    SpeexHeaderFields header;
    if (!ParseSpeexHeader(packet, header) || header.mode < 0 || header.mode > kLastModeId ||
        header.versionId >= kHeaderVersionLimit || header.rate <= 0)
        return false;
    const SpeexMode* mode = speex_lib_get_mode(header.mode);
    if (mode == nullptr || mode->bitstream_version != header.modeBitstreamVersion)
        return false;
    decoder_ = speex_decoder_init(mode);
    if (decoder_ == nullptr)
        return false;
    int enhance = 1;
    speex_decoder_ctl(decoder_, SPEEX_SET_ENH, &enhance);
    speex_decoder_ctl(decoder_, SPEEX_GET_FRAME_SIZE, &frameSize_);
    rate_ = header.rate;
    speex_decoder_ctl(decoder_, SPEEX_SET_SAMPLING_RATE, &rate_);
    framesPerPacket_ = std::max(1, header.framesPerPacket);
    extraHeaders = std::max(0, header.extraHeaders);
    // The header is outside input: a packet must fit the fixed output buffer.
    if (frameSize_ <= 0 || framesPerPacket_ > int(kOutputSamples) / frameSize_)
        return false;
    SetPcm16Format(1, std::uint32_t(rate_));
    return true;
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
    startKnown_ = false;
    skipLeft_ = samplesTaken_ = 0;
    pendingFirst_ = pendingCount_ = 0;
}

void SpeexDecoder::DecodeFrames(const ogg_packet& packet)
{
    speex_bits_read_from(&bits_, reinterpret_cast<char*>(packet.packet), int(packet.bytes));
    int decoded = 0;
    for (; decoded < framesPerPacket_; ++decoded) {
        const int result = speex_decode_int(decoder_, &bits_, output_ + decoded * frameSize_);
        if (result == kDecodeEnded || result == kDecodeCorrupt || speex_bits_remaining(&bits_) < 0)
            break;
    }
    // Frames that did not decode are silence, not what the last packet left behind.
    std::fill(output_ + decoded * frameSize_, output_ + framesPerPacket_ * frameSize_, std::int16_t(0));
}

void SpeexDecoder::DecodeAudio(const ogg_packet& packet)
{
    const std::uint32_t packetSamples = PacketSamples();
    if (!startKnown_) {
        startKnown_ = true;
        // The first audio page's granule position counts the samples its packets give once the
        // encoder's delay is dropped; what they decode beyond it is that delay. When that page is
        // also the last, its granule position says only where the sound ends.
        const ogg_int64_t granule = PageGranule();
        const ogg_int64_t decodedByPageEnd = ogg_int64_t(1 + PacketsLeftOnPage()) * packetSamples;
        if (!PageEndsStream() && granule >= 0 && granule < decodedByPageEnd)
            skipLeft_ = std::uint64_t(decodedByPageEnd - granule);
    }
    DecodeFrames(packet);
    const auto skipped = std::uint32_t(std::min<std::uint64_t>(skipLeft_, packetSamples));
    skipLeft_ -= skipped;
    std::uint32_t count = packetSamples - skipped;
    if (packet.e_o_s) {
        endOfStream_ = true;
        // The last granule position ends the sound: the rest of the last packet is padding.
        if (packet.granulepos >= 0) {
            const auto end = std::uint64_t(packet.granulepos);
            count = end > samplesTaken_ ? std::uint32_t(std::min<std::uint64_t>(count, end - samplesTaken_)) : 0;
        }
    }
    pendingFirst_ = skipped;
    pendingCount_ = count;
    samplesTaken_ += count;
}

bool SpeexDecoder::Read(void* buffer, std::uint32_t capacity, std::uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    if (decoder_ == nullptr)
        return false;
    if (finished_)
        return true;
    const std::uint32_t packetBytes = PacketSamples() * 2;
    if (capacity < packetBytes)
        return false; // packets are never split
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    // Only whole packets, and only while the caller's buffer can take one more.
    while (capacity - total >= packetBytes) {
        if (pendingCount_ == 0) {
            if (endOfStream_) {
                finished_ = true;
                break;
            }
            ogg_packet packet;
            if (!NextPacket(packet)) {
                if (total == 0)
                    return false;
                break; // what was decoded is given; the next call reports the break
            }
            DecodeAudio(packet);
            continue;
        }
        std::memcpy(out + total, output_ + pendingFirst_, pendingCount_ * 2);
        total += pendingCount_ * 2;
        pendingCount_ = 0;
    }
    if (count != nullptr)
        *count = total;
    return true;
}

} // namespace Kavra::AudioSystem
