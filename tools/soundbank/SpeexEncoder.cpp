/*
 * Encodes mono samples with libspeex and wraps the packets in an Ogg stream held in memory. The
 * header and comment packets go first as numbers 0 and 1, then the audio packets follow from
 * number 2. The encoder keeps state from frame to frame, so frames must be fed in order. OggWriter
 * gathers the finished pages, and its bytes are taken once the last page is flushed.
 */
#include "soundbank/SpeexEncoder.h"

#include "soundbank/OggWriter.h"

#include <speex/speex.h>
#include <speex/speex_header.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace soundbank {

namespace {

constexpr int kSerial = 0x5350;
constexpr int kMaxPacketBytes = 2000;

// The rate must match exactly; -1 makes EncodeSpeex return an empty result.
int ModeForRate(std::uint32_t rate)
{
    switch (rate) {
    case 8000: return SPEEX_MODEID_NB;
    case 16000: return SPEEX_MODEID_WB;
    case 32000: return SPEEX_MODEID_UWB;
    default: return -1;
    }
}

// The packet only points at data, which must stay valid until the packet has been added to the
// stream. Number 0 also sets the beginning-of-stream mark.
ogg_packet Packet(unsigned char* data, long bytes, ogg_int64_t number, ogg_int64_t granule, bool last)
{
    ogg_packet packet{};
    packet.packet = data;
    packet.bytes = bytes;
    packet.b_o_s = number == 0;
    packet.e_o_s = last;
    packet.granulepos = granule;
    packet.packetno = number;
    return packet;
}

// The comment header: vendor length, vendor text, no user comments.
std::vector<unsigned char> CommentHeader()
{
    const std::string vendor = "soundbank";
    // The 8 extra bytes are two 32-bit little-endian counts around the text. The 9-letter vendor
    // gives 17 bytes: 9 0 0 0, the text, then four zeros for no comments.
    std::vector<unsigned char> bytes(8 + vendor.size(), 0);
    bytes[0] = static_cast<unsigned char>(vendor.size());
    std::memcpy(bytes.data() + 4, vendor.data(), vendor.size());
    return bytes;
}

} // namespace

std::vector<std::uint8_t> EncodeSpeex(const SpeexSpec& spec, const std::vector<std::int16_t>& samples)
{
    const int modeId = ModeForRate(spec.rate);
    // Checked before the encoder exists, so there is nothing to release here.
    if (modeId < 0 || spec.framesPerPacket < 1)
        return {};
    const SpeexMode* mode = speex_lib_get_mode(modeId);
    void* encoder = speex_encoder_init(mode);
    int frameSize = 0;
    speex_encoder_ctl(encoder, SPEEX_GET_FRAME_SIZE, &frameSize);
    int quality = spec.quality;
    speex_encoder_ctl(encoder, SPEEX_SET_QUALITY, &quality);
    spx_int32_t rate = spx_int32_t(spec.rate);
    speex_encoder_ctl(encoder, SPEEX_SET_SAMPLING_RATE, &rate);

    OggWriter ogg(kSerial);
    SpeexHeader header;
    speex_init_header(&header, int(spec.rate), 1, mode);
    // This changes only what the header says; the encoding loop below keeps using framesPerPacket.
    header.frames_per_packet = spec.declaredFramesPerPacket > 0 ? spec.declaredFramesPerPacket
                                                                 : spec.framesPerPacket;
    int headerBytes = 0;
    char* headerPacket = speex_header_to_packet(&header, &headerBytes);
    ogg_packet packet = Packet(reinterpret_cast<unsigned char*>(headerPacket), headerBytes, 0, 0, false);
    ogg.Add(packet);
    ogg.Pages(true);
    // libogg copied the packet when it was added, so the buffer can go now.
    speex_header_free(headerPacket);
    auto comment = CommentHeader();
    packet = Packet(comment.data(), long(comment.size()), 1, 0, false);
    ogg.Add(packet);
    ogg.Pages(true);

    // The decoder's output lags the input by the encoder's delay: packets go on until the last
    // sample given has come out, and the granule positions are shifted back by the delay.
    int delay = 0;
    speex_encoder_ctl(encoder, SPEEX_GET_LOOKAHEAD, &delay);
    const std::size_t packetSamples = std::size_t(frameSize) * spec.framesPerPacket;
    // Rounds up to whole packets. With 1000 samples, a delay of 100 and 320 samples a packet,
    // (1000 + 100 + 319) / 320 gives 4. The minimum of 1 leaves a packet to carry the
    // end-of-stream mark even with no input.
    const std::size_t audioPackets = std::max<std::size_t>(1, (samples.size() + delay + packetSamples - 1) / packetSamples);
    SpeexBits bits;
    speex_bits_init(&bits);
    std::vector<spx_int16_t> frame(static_cast<std::size_t>(frameSize));
    unsigned char encoded[kMaxPacketBytes];
    for (std::size_t p = 0; p < audioPackets; ++p) {
        speex_bits_reset(&bits);
        for (int f = 0; f < spec.framesPerPacket; ++f) {
            // Zeroing first pads the frame with silence where the samples run out, and those
            // silent samples push the delayed audio out of the codec.
            std::fill(frame.begin(), frame.end(), spx_int16_t(0));
            const std::size_t first = p * packetSamples + std::size_t(f) * frameSize;
            for (std::size_t i = 0; i < frame.size() && first + i < samples.size(); ++i)
                frame[i] = samples[first + i];
            speex_encode_int(encoder, frame.data(), &bits);
        }
        speex_bits_insert_terminator(&bits);
        const int bytes = speex_bits_write(&bits, reinterpret_cast<char*>(encoded), kMaxPacketBytes);
        const bool last = p + 1 == audioPackets;
        // With the same numbers the positions are 220, 540, 860 and then 1000, capped from 1180,
        // so a decoder knows to trim the padding. A first packet shorter than the delay would go
        // negative and is raised to 0 below.
        const auto granule = std::min<ogg_int64_t>(ogg_int64_t((p + 1) * packetSamples) - delay,
                                                   ogg_int64_t(samples.size()));
        packet = Packet(encoded, bytes, ogg_int64_t(p + 2), std::max<ogg_int64_t>(0, granule), last);
        ogg.Add(packet);
        // Forces out only the first audio packet; later ones share pages, and the flush after the
        // loop writes what is left.
        ogg.Pages(p == 0);
    }
    ogg.Pages(true);
    speex_bits_destroy(&bits);
    speex_encoder_destroy(encoder);
    return ogg.Take();
}

} // namespace soundbank
