/*
 * Encodes interleaved 16-bit samples with libvorbis in variable bit rate mode and gathers the Ogg
 * pages in memory. Three header packets come first, then the audio is fed in chunks, and the
 * finished packets are drained after each chunk. A final empty write ends the stream before the
 * last flush. The libvorbis structures depend on one another, so they are set up in order and
 * cleared in reverse.
 */
#include "soundbank/VorbisEncoder.h"

#include "soundbank/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace soundbank {

namespace {

constexpr int kSerial = 0x4b41;
constexpr std::size_t kChunkFrames = 1024;

// Feeds the analysis output packets into the Ogg stream.
void DrainPackets(vorbis_dsp_state& dsp, vorbis_block& block, OggWriter& ogg)
{
    // One chunk may complete no block or several, so this runs until libvorbis needs more input.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here: the block goes through the bitrate manager, which hands out the
        // packets below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg.Add(packet);
            ogg.Pages(false);
        }
    }
}

} // namespace

std::vector<std::uint8_t> EncodeVorbis(const VorbisSpec& spec, const std::vector<std::int16_t>& samples)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Zero channels must be refused here because the frame count below divides by it. On failure
    // only info has been set up, so only it is cleared.
    if (spec.channels == 0 || vorbis_encode_init_vbr(&info, spec.channels, long(spec.rate), spec.quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& text : spec.comments)
        vorbis_comment_add(&comment, text.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);

    OggWriter ogg(kSerial);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg.Add(header);
    ogg.Add(commentHeader);
    ogg.Add(codeHeader);
    ogg.Pages(true); // audio starts on a page of its own

    // Whole frames only: 5 samples in stereo make 2 frames, and the odd sample is left out.
    const std::size_t frames = samples.size() / spec.channels;
    for (std::size_t done = 0; done < frames;) {
        // 2500 frames go in as 1024, 1024 and 452.
        const std::size_t n = std::min(kChunkFrames, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        // Splits the interleaved samples into one float array per channel, scaled to -1.0 up to
        // just under 1.0; 16384 becomes 0.5.
        for (std::size_t i = 0; i < n; ++i)
            for (std::uint16_t c = 0; c < spec.channels; ++c)
                buffer[c][i] = samples[(done + i) * spec.channels + c] / 32768.0f;
        vorbis_analysis_wrote(&dsp, int(n));
        DrainPackets(dsp, block, ogg);
        done += n;
    }
    // A count of zero tells libvorbis the input has ended, so the second drain gets the remaining
    // blocks and the end-of-stream mark.
    vorbis_analysis_wrote(&dsp, 0);
    DrainPackets(dsp, block, ogg);
    ogg.Pages(true);

    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ogg.Take();
}

std::vector<std::string> LoopComments(double loopStart, double loopEnd)
{
    std::vector<std::string> comments;
    char text[64];
    // Zero is a real loop point, so only negative values are skipped; 3.5 gives
    // "LOOP_START=3.500000".
    if (loopStart >= 0.0) {
        std::snprintf(text, sizeof text, "LOOP_START=%.6f", loopStart);
        comments.emplace_back(text);
    }
    if (loopEnd >= 0.0) {
        std::snprintf(text, sizeof text, "LOOP_END=%.6f", loopEnd);
        comments.emplace_back(text);
    }
    return comments;
}

} // namespace soundbank
