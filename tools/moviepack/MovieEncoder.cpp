/*
 * Synthesises a whole Ogg movie in memory, picture and sound alike, from a MovieSpec. EncodeMovie
 * runs a VideoEncoder and, if channels are asked for, an AudioEncoder; both push packets through a
 * StreamPages and hand back finished pages stamped with a time in seconds. Within each encoder the
 * headers must be taken before the frames or samples, because packets leave a stream in the order
 * they entered. EncodeMovie then joins the first pages, the remaining headers and the time-merged
 * data pages. A refused spec gives an empty result.
 */
#include "moviepack/MovieEncoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moviepack {

namespace {

constexpr int kVideoSerial = 0x4D56; // any two distinct serial numbers do
constexpr int kAudioSerial = 0x4D41;
// Theora's quality scale runs from 0 to 63, while Vorbis's runs from -0.1 to 1, so the two values
// cannot be compared.
constexpr int kTheoraQuality = 48;
constexpr float kVorbisQuality = 0.1f;
// Vorbis takes samples with full scale at 1.0, so the tone peaks well below clipping. The spec's
// toneLevel multiplies this.
constexpr float kToneAmplitude = 0.3f;

using Bytes = std::vector<std::uint8_t>;

/// One Ogg page and the time at which its last packet ends, for interleaving.
struct TimedPage {
    // In seconds for both streams; their raw granule positions count in different units and could
    // not be compared.
    double time = 0;
    Bytes bytes;
};

/// The pages of one logical stream, collected as they come out.
class StreamPages {
public:
    explicit StreamPages(int serial) { ogg_stream_init(&stream_, serial); }
    ~StreamPages() { ogg_stream_clear(&stream_); }
    // The stream state owns buffers that ogg_stream_clear frees, so a copy would free them twice.
    StreamPages(const StreamPages&) = delete;
    StreamPages& operator=(const StreamPages&) = delete;

    // libogg copies the packet's data, so the caller may reuse the packet at once.
    void Add(ogg_packet& packet) { ogg_stream_packetin(&stream_, &packet); }

    /// Takes the ready pages (every page with force), timing each by its granule position.
    template <class TimeOf> void Collect(bool force, std::vector<TimedPage>& out, TimeOf timeOf)
    {
        ogg_page page;
        // A flush gives out whatever is waiting, however little; a pageout waits until enough has
        // gathered for a page of reasonable size. The page points into the stream's own memory,
        // which the next call may overwrite, hence the copy of header and body.
        while (force ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) {
            TimedPage timed;
            timed.time = timeOf(ogg_page_granulepos(&page));
            timed.bytes.assign(page.header, page.header + page.header_len);
            timed.bytes.insert(timed.bytes.end(), page.body, page.body + page.body_len);
            out.push_back(std::move(timed));
        }
    }

private:
    ogg_stream_state stream_;
};

// Theora codes whole 16 x 16 blocks: 48 stays 48, 65 becomes 80.
std::uint32_t RoundUp16(std::uint32_t value) { return (value + 15u) & ~15u; }

void Append(Bytes& out, const std::vector<TimedPage>& pages)
{
    for (const TimedPage& page : pages)
        out.insert(out.end(), page.bytes.begin(), page.bytes.end());
}

/// The Theora side: header pages and one page per frame.
class VideoEncoder {
public:
    explicit VideoEncoder(const MovieSpec& spec) : spec_(spec), pages_(kVideoSerial)
    {
        th_info info;
        th_info_init(&info);
        // The coded frame is the padded size and the pic_ fields name the part to show. A picture
        // 100 wide is coded 112 wide and the last 12 columns are cropped by the player.
        info.frame_width = RoundUp16(spec.width);
        info.frame_height = RoundUp16(spec.height);
        info.pic_width = spec.width;
        info.pic_height = spec.height;
        info.pic_x = info.pic_y = 0;
        info.fps_numerator = spec.fpsNumerator;
        info.fps_denominator = spec.fpsDenominator;
        info.aspect_numerator = info.aspect_denominator = 1;
        info.colorspace = TH_CS_UNSPECIFIED;
        info.pixel_fmt = TH_PF_420;
        info.quality = kTheoraQuality;
        // The low 6 bits of a granule position count the frames since the last key frame, which
        // limits the distance between key frames to 64.
        info.keyframe_granule_shift = 6;
        // Returns null for settings Theora does not take, which Ok() reports. The encoder keeps
        // its own copy of the settings, so info can be cleared straight away.
        encoder_ = th_encode_alloc(&info);
        th_info_clear(&info);
    }
    ~VideoEncoder()
    {
        if (encoder_)
            th_encode_free(encoder_);
    }
    bool Ok() const { return encoder_ != nullptr; }

    /// The first header page (alone, as the stream's first page) and the other headers.
    void Headers(std::vector<TimedPage>& first, std::vector<TimedPage>& rest)
    {
        th_comment comment;
        th_comment_init(&comment);
        ogg_packet packet;
        bool firstPacket = true;
        // Theora hands out its headers one per call and returns 0 after the last; they must be
        // drained before the first frame goes in.
        while (th_encode_flushheader(encoder_, &comment, &packet) > 0) {
            pages_.Add(packet);
            // The identification header must have a page to itself, so it is flushed before the
            // next packet can join it.
            if (firstPacket)
                pages_.Collect(true, first, Zero);
            firstPacket = false;
        }
        // Flushing here makes the first frame start on a fresh page, as Ogg streams of this kind
        // require.
        pages_.Collect(true, rest, Zero);
        th_comment_clear(&comment);
    }

    void Frames(std::vector<TimedPage>& out)
    {
        // The buffers cover the padded frame, so the cropped margin is painted too. Both sizes are
        // multiples of 16, so the chroma halves are exact.
        const std::uint32_t w = RoundUp16(spec_.width), h = RoundUp16(spec_.height);
        Bytes luma(std::size_t(w) * h), cb(std::size_t(w / 2) * (h / 2)), cr(cb.size());
        th_ycbcr_buffer planes;
        planes[0] = {int(w), int(h), int(w), luma.data()};
        planes[1] = {int(w / 2), int(h / 2), int(w / 2), cb.data()};
        planes[2] = {int(w / 2), int(h / 2), int(w / 2), cr.data()};
        for (std::uint32_t i = 0; i < spec_.frames; ++i) {
            // Waves need two colours to mix; with fewer, the movie falls back to plain frames.
            if (spec_.waves && spec_.colours.size() >= 2) {
                DrawWaves(spec_, i, w, h, luma.data(), cb.data(), cr.data());
            } else {
                const YCbCr colour = FrameColour(spec_, i);
                std::fill(luma.begin(), luma.end(), colour.y);
                std::fill(cb.begin(), cb.end(), colour.cb);
                std::fill(cr.begin(), cr.end(), colour.cr);
            }
            th_encode_ycbcr_in(encoder_, planes);
            ogg_packet packet;
            // The flag is true for the last frame only and marks its packet as the end of the
            // stream.
            while (th_encode_packetout(encoder_, i + 1 == spec_.frames, &packet) > 0)
                pages_.Add(packet);
            // Flushing after every frame keeps frames from sharing a page, so sound can be
            // interleaved between them. The time is the frame's end: at 10 frames per second frame
            // 0 is stamped 0.1.
            pages_.Collect(true, out, [this](ogg_int64_t granule) { return th_granule_time(encoder_, granule); });
        }
    }

private:
    static double Zero(ogg_int64_t) { return 0; }

    // Held by reference, so the spec must outlive the encoder.
    const MovieSpec& spec_;
    StreamPages pages_;
    th_enc_ctx* encoder_ = nullptr;
};

/// The Vorbis side: a sine tone as long as the video.
class AudioEncoder {
public:
    explicit AudioEncoder(const MovieSpec& spec) : spec_(spec), pages_(kAudioSerial)
    {
        vorbis_info_init(&info_);
        // The second call needs info_ as filled by the first, so the chain stops at the first
        // failure. Ok() must be checked before any other method is used.
        ok_ = vorbis_encode_init_vbr(&info_, spec.audioChannels, long(spec.audioRate), kVorbisQuality) == 0 &&
              vorbis_analysis_init(&dsp_, &info_) == 0;
        if (ok_)
            vorbis_block_init(&dsp_, &block_);
    }
    ~AudioEncoder()
    {
        // Teardown runs in reverse order of setup: the block refers to the dsp state, and that
        // refers to info_. The first two are cleared only if setup succeeded.
        if (ok_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_info_clear(&info_);
    }
    bool Ok() const { return ok_; }

    void Headers(std::vector<TimedPage>& first, std::vector<TimedPage>& rest)
    {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet identification, commentPacket, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment, &identification, &commentPacket, &codebooks);
        pages_.Add(identification);
        // As with the video, the identification header gets its own page, while the other two are
        // flushed together so that sound data starts on a new page.
        pages_.Collect(true, first, Zero);
        pages_.Add(commentPacket);
        pages_.Add(codebooks);
        pages_.Collect(true, rest, Zero);
        vorbis_comment_clear(&comment);
    }

    void Samples(std::vector<TimedPage>& out)
    {
        // The sound's length comes from the video: 10 frames at 10/1 last 1 second, which at 22050
        // Hz is 22050 samples, sent as 21 steps of 1024 and one of 546.
        const double seconds = double(spec_.frames) * spec_.fpsDenominator / spec_.fpsNumerator;
        const long total = long(seconds * spec_.audioRate);
        constexpr long kStep = 1024;
        for (long done = 0; done < total; done += kStep) {
            const long count = std::min(kStep, total - done);
            float** buffer = vorbis_analysis_buffer(&dsp_, int(count));
            for (long i = 0; i < count; ++i) {
                // Time is taken from the start of the movie and not of the step, so the sine runs
                // on smoothly across steps.
                const double t = double(done + i) / spec_.audioRate;
                // With waves the volume goes from 0 at the start to 1 halfway and back to 0, so
                // the end meets the beginning in silence.
                const double swell = spec_.waves ? 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / seconds) : 1.0;
                const float sample = kToneAmplitude * spec_.toneLevel *
                                     float(swell * std::sin(2 * std::numbers::pi * spec_.toneHz * t));
                for (int c = 0; c < spec_.audioChannels; ++c)
                    buffer[c][i] = sample;
            }
            vorbis_analysis_wrote(&dsp_, int(count));
            Drain(out);
        }
        // Writing zero samples tells Vorbis that the sound has ended; the encoder then releases
        // its last blocks, and the flush below empties the last partial page.
        vorbis_analysis_wrote(&dsp_, 0);
        Drain(out);
        pages_.Collect(true, out, [this](ogg_int64_t granule) { return TimeOf(granule); });
    }

private:
    static double Zero(ogg_int64_t) { return 0; }
    // A Vorbis granule position counts samples, so 11025 at 22050 Hz is 0.5 seconds.
    double TimeOf(ogg_int64_t granule) const { return double(granule) / spec_.audioRate; }

    void Drain(std::vector<TimedPage>& out)
    {
        // Vorbis holds samples back until a block is complete. Each block is analysed, passed to
        // the bitrate stage and only then comes out as packets.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet))
                pages_.Add(packet);
        }
        // Not forced, so small sound packets gather into fuller pages; Samples flushes the rest.
        pages_.Collect(false, out, [this](ogg_int64_t granule) { return TimeOf(granule); });
    }

    const MovieSpec& spec_;
    // This member cannot be copied, so neither can the encoder, which protects the C state below
    // from being freed twice.
    StreamPages pages_;
    vorbis_info info_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    bool ok_ = false;
};

} // namespace

// Frame i of the waves: the mix of the two colours at each pixel is two sine waves whose
// phases drift by whole turns over the movie. sin(a + b) is expanded so each pixel costs
// a few multiplications over sines computed per row and per column.
void DrawWaves(const MovieSpec& spec, std::uint32_t frame, std::uint32_t w, std::uint32_t h, std::uint8_t* luma,
               std::uint8_t* cb, std::uint8_t* cr)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    const double phase = double(frame) / double(spec.frames);
    const YCbCr a = spec.colours[0], b = spec.colours[1];
    // The step maps chroma samples onto luma positions: chroma column 10 with step 2 uses the same
    // u as luma column 20, so the three planes stay aligned.
    auto plane = [&](std::uint8_t* out, std::uint32_t pw, std::uint32_t ph, std::uint32_t step, auto channel) {
        std::vector<double> sinA(pw), cosA(pw), sinD(pw), cosD(pw);
        for (std::uint32_t x = 0; x < pw; ++x) {
            const double u = double(x * step) / double(w);
            sinA[x] = std::sin(kTurn * 1.5 * u);
            cosA[x] = std::cos(kTurn * 1.5 * u);
            sinD[x] = std::sin(kTurn * 0.4 * u);
            cosD[x] = std::cos(kTurn * 0.4 * u);
        }
        const double from = channel(a), to = channel(b);
        for (std::uint32_t y = 0; y < ph; ++y) {
            const double v = double(y * step) / double(h);
            // As phase goes from 0 to 1, rowB gains one whole turn and rowC loses one, so the
            // frame after the last would equal frame 0.
            const double rowB = 1.3 * std::sin(kTurn * (0.7 * v - phase)) + kTurn * phase;
            const double rowC = kTurn * (1.1 * v - phase);
            const double sinB = std::sin(rowB), cosB = std::cos(rowB);
            const double sinC = std::sin(rowC), cosC = std::cos(rowC);
            std::uint8_t* row = out + std::size_t(y) * pw;
            for (std::uint32_t x = 0; x < pw; ++x) {
                // This is 0.5 + 0.25 sin(A + B) + 0.25 sin(C + D), which stays within 0 to 1, so
                // the result lies between the two colours and fits a byte. From 16 to 235, a mix
                // of 0.5 gives 125.5, rounded to 126.
                const double mix = 0.5 + 0.25 * (sinA[x] * cosB + cosA[x] * sinB) +
                                   0.25 * (sinC * cosD[x] + cosC * sinD[x]);
                row[x] = std::uint8_t(std::lround(from + (to - from) * mix));
            }
        }
    };
    plane(luma, w, h, 1, [](const YCbCr& c) { return double(c.y); });
    plane(cb, w / 2, h / 2, 2, [](const YCbCr& c) { return double(c.cb); });
    plane(cr, w / 2, h / 2, 2, [](const YCbCr& c) { return double(c.cr); });
}

YCbCr FrameColour(const MovieSpec& spec, std::uint32_t frame)
{
    if (!spec.colours.empty())
        return spec.colours[frame % spec.colours.size()];
    // The span is at least 1, so a single frame does not divide by zero. With 10 frames the greys
    // run from 16 at frame 0 through 113 at frame 4 to 235 at frame 9.
    const std::uint32_t span = std::max<std::uint32_t>(spec.frames, 2) - 1;
    return {std::uint8_t(16 + (219 * frame) / span), 128, 128};
}

std::vector<std::uint8_t> EncodeMovie(const MovieSpec& spec)
{
    // Zero sizes and rates are turned away first because later steps divide by them or need at
    // least one frame.
    if (spec.width == 0 || spec.height == 0 || spec.frames == 0 || spec.fpsNumerator == 0 ||
        spec.fpsDenominator == 0 || spec.audioChannels > 2)
        return {};
    VideoEncoder video(spec);
    if (!video.Ok())
        return {};
    std::vector<TimedPage> firstPages, headerPages, videoPages, audioPages;
    video.Headers(firstPages, headerPages);
    video.Frames(videoPages);
    if (spec.audioChannels > 0) {
        AudioEncoder audio(spec);
        if (!audio.Ok())
            return {};
        audio.Headers(firstPages, headerPages);
        audio.Samples(audioPages);
    }

    // Every beginning-of-stream page first, then the other headers, then the data pages of
    // both streams in the order of their times.
    std::vector<TimedPage> data;
    // Pages with equal times keep the video page first. They are moved, not copied, so the two
    // source lists must not be read afterwards; without sound the result is simply the video's
    // pages.
    std::merge(std::make_move_iterator(videoPages.begin()), std::make_move_iterator(videoPages.end()),
               std::make_move_iterator(audioPages.begin()), std::make_move_iterator(audioPages.end()),
               std::back_inserter(data), [](const TimedPage& a, const TimedPage& b) { return a.time < b.time; });
    Bytes out;
    Append(out, firstPages);
    Append(out, headerPages);
    Append(out, data);
    return out;
}

} // namespace moviepack
