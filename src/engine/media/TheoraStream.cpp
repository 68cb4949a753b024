/*
 * Decodes an Ogg movie from an archive entry. Open reads the headers and sets up the decoders;
 * Start launches a control thread, which runs a video thread and, when sound is wanted, an audio
 * thread for one pass through the file. Both pull packets from one demultiplexer under
 * streamLock_, and whichever runs dry reads the next page for both. Pictures land in frame_ under
 * frameLock_, where CopyFrame fetches them; sound goes into ring_ chunk by chunk. The control
 * thread joins both before it rewinds or ends, and Close joins the control thread before releasing
 * what they use.
 */
#include "engine/media/TheoraStream.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/file_archiver/KaFileStream.h"
#include "engine/media/YCbCrConverter.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kavra::Media {

namespace {

constexpr std::size_t kTheoraStreamThreadStackBytes = 0x10000; // raised to the platform's minimum
constexpr long kPageReadBytes = 4096;
/// A late movie still shows a frame this often (seconds).
constexpr double kLongestFrameGap = 0.25;
constexpr int kMaxChannels = 8;
constexpr float kSampleScale = 32767.0f;

// The values index streams, streamInit and headers in Codec and are the which argument of
// NextPacket, so they must stay 0 and 1.
enum StreamKind { kVideo = 0, kAudio = 1 };

/// Header packets met again after a rewind: Theora marks them with the top bit of the
/// first byte, Vorbis with an odd first byte.
bool IsHeaderPacket(StreamKind kind, const ogg_packet& packet)
{
    // An empty packet has no first byte to look at, so it counts as data, not as a header.
    if (packet.bytes <= 0)
        return false;
    return kind == kVideo ? (packet.packet[0] & 0x80) != 0 : (packet.packet[0] & 1) != 0;
}

/// The chroma layouts by their names; only 4:2:0 is converted.
const char* PixelFormatName(th_pixel_fmt format)
{
    switch (format) {
    case TH_PF_420:
        return "4:2:0";
    case TH_PF_422:
        return "4:2:2";
    case TH_PF_444:
        return "4:4:4";
    default:
        return "reserved";
    }
}

/// True when the picture region lies inside the coded frame and within the size limit.
bool PictureFits(const th_info& info, std::uint32_t maxSide)
{
    // The order matters: the sizes are unsigned, so the subtractions cannot wrap only because
    // pic_width <= frame_width and pic_height <= frame_height were tested first. A 1920 x 1080
    // picture in a 1920 x 1088 coded frame allows pic_x of 0 and pic_y up to 8.
    return info.pic_width > 0 && info.pic_height > 0 && info.frame_width <= maxSide && info.frame_height <= maxSide &&
           info.pic_width <= info.frame_width && info.pic_height <= info.frame_height &&
           info.pic_x <= info.frame_width - info.pic_width && info.pic_y <= info.frame_height - info.pic_height;
}

std::int16_t ToSample(float value)
{
    // Decoded Vorbis samples may go beyond -1..1, so they are clamped rather than left to wrap:
    // 1.0 gives 32767, 1.5 gives 49150 and is held at 32767, -1.5 is held at -32768.
    return std::int16_t(std::clamp<long>(long(value * kSampleScale), -32768, 32767));
}

} // namespace

// Owns the library states. The null pointers and the Init flags record how far ReadHeaders came,
// so the destructor can run after a failure at any step and frees just what was made.
struct TheoraStream::Codec {
    ogg_sync_state sync{};
    ogg_stream_state streams[2]{};
    bool streamInit[2] = {false, false};
    th_info theoraInfo{};
    th_comment theoraComment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    vorbis_info vorbisInfo{};
    vorbis_comment vorbisComment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool dspInit = false, blockInit = false;
    int headers[2] = {0, 0};

    Codec()
    {
        ogg_sync_init(&sync);
        th_info_init(&theoraInfo);
        th_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    ~Codec()
    {
        if (decoder)
            th_decode_free(decoder);
        if (setup)
            th_setup_free(setup);
        // The block goes before the dsp state it was made from, and the dsp state before
        // vorbisInfo, which it still refers to.
        if (blockInit)
            vorbis_block_clear(&block);
        if (dspInit)
            vorbis_dsp_clear(&dsp);
        th_comment_clear(&theoraComment);
        th_info_clear(&theoraInfo);
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        for (int i = 0; i < 2; ++i)
            if (streamInit[i])
                ogg_stream_clear(&streams[i]);
        ogg_sync_clear(&sync);
    }
};

TheoraStream::TheoraStream() = default;

TheoraStream::~TheoraStream() { Close(); }

int TheoraStream::Channels() const { return codec_ && hasVorbis_ ? codec_->vorbisInfo.channels : 0; }

long TheoraStream::SampleRate() const { return codec_ && hasVorbis_ ? codec_->vorbisInfo.rate : 0; }

bool TheoraStream::Open(FileArchiver::KaArchiveManager* parent, const std::string& pack, std::uint32_t index)
{
    // Joins the threads of an earlier movie and resets the flags and events, so opened_ is false
    // from here until ReadHeaders succeeds.
    Close();
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    pack_ = std::make_unique<FileArchiver::KaArchiveManager>();
    // A null parent, a pack that does not open and an index past its end all leave entry_ null,
    // which ends in the release below.
    if (parent && pack_->OpenFromArchive(parent, pack, &key) && index < pack_->GetEntryCount())
        entry_ = pack_->OpenEntry(index);
    if (entry_) {
        codec_ = std::make_unique<Codec>();
        opened_ = ReadHeaders();
    }
    if (!opened_) {
        ReleaseCodec();
        return false;
    }
    frameReady_ = false;
    framesConverted_ = 0;
    restarts_ = 0;
    return true;
}

bool TheoraStream::NextPage(void* pagePointer)
{
    auto* page = static_cast<ogg_page*>(pagePointer);
    // Anything but 1 means no whole page yet: 0 asks for more data, a negative result reports
    // bytes skipped to find a page start. Either way another block is fed in. The page found
    // points into the sync buffer, so it must be routed before the next call here.
    while (ogg_sync_pageout(&codec_->sync, page) != 1) {
        char* buffer = ogg_sync_buffer(&codec_->sync, kPageReadBytes);
        std::uint32_t read = 0;
        if (!buffer || !entry_->Read(buffer, kPageReadBytes, &read))
            read = 0;
        // A failed read and the end of the file look the same to callers: no more pages. A short
        // read is fine, since only the bytes really read are reported to the sync state.
        if (read == 0)
            return false;
        ogg_sync_wrote(&codec_->sync, long(read));
    }
    return true;
}

void TheoraStream::RoutePage(void* pagePointer)
{
    auto* page = static_cast<ogg_page*>(pagePointer);
    // A page of another serial number is refused by a stream; pages of neither are dropped.
    if (hasTheora_ && ogg_stream_pagein(&codec_->streams[kVideo], page) == 0)
        return;
    if (hasVorbis_)
        ogg_stream_pagein(&codec_->streams[kAudio], page);
}

bool TheoraStream::NextPacket(int which, void* packetPointer)
{
    auto* packet = static_cast<ogg_packet*>(packetPointer);
    for (;;) {
        // Queued packets are handed out before a page is read, so a stream whose pages were routed
        // while the other one was reading still delivers them at the end of the file. The packet
        // points into the stream's own buffer, which a later page may move; callers on the
        // decoding threads therefore keep streamLock_ until the packet is decoded.
        const int result = ogg_stream_packetout(&codec_->streams[which], packet);
        if (result == 1)
            return true;
        if (result < 0)
            continue; // a gap in the page sequence; the next packet follows
        ogg_page page;
        if (!NextPage(&page))
            return false;
        RoutePage(&page);
    }
}

bool TheoraStream::ReadHeaders()
{
    Codec& c = *codec_;
    ogg_page page;
    // The beginning-of-stream pages say which streams the file holds.
    for (;;) {
        if (!NextPage(&page))
            return false;
        if (!ogg_page_bos(&page)) {
            // The first page without the beginning mark already carries data of one of the
            // streams; dropping it would lose header packets.
            RoutePage(&page);
            break;
        }
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        ogg_packet packet;
        const bool hasPacket = ogg_stream_packetout(&test, &packet) == 1;
        if (hasPacket && !hasTheora_ && th_decode_headerin(&c.theoraInfo, &c.theoraComment, &c.setup, &packet) >= 0) {
            // A plain struct copy that hands the buffers of test over to streams, so test must not
            // be cleared here. The last branch clears it because nobody took it, as for a second
            // stream of a kind already found.
            c.streams[kVideo] = test;
            c.streamInit[kVideo] = hasTheora_ = true;
            c.headers[kVideo] = 1;
        } else if (hasPacket && !hasVorbis_ && vorbis_synthesis_headerin(&c.vorbisInfo, &c.vorbisComment, &packet) >= 0) {
            c.streams[kAudio] = test;
            c.streamInit[kAudio] = hasVorbis_ = true;
            c.headers[kAudio] = 1;
        } else {
            ogg_stream_clear(&test);
        }
    }
    if (!hasTheora_)
        return false;

    // The remaining header packets of both streams.
    while (c.headers[kVideo] < 3 || (hasVorbis_ && c.headers[kAudio] < 3)) {
        ogg_packet packet;
        // One page can complete several header packets, so each stream is drained before another
        // page is read. A gap is an error here, unlike in NextPacket, because a lost header cannot
        // be made up for.
        while (c.headers[kVideo] < 3) {
            const int result = ogg_stream_packetout(&c.streams[kVideo], &packet);
            if (result < 0)
                return false;
            if (result == 0)
                break;
            // 0 means a video data packet came before the third header, which is refused like an
            // error.
            if (th_decode_headerin(&c.theoraInfo, &c.theoraComment, &c.setup, &packet) < 1)
                return false;
            ++c.headers[kVideo];
        }
        while (hasVorbis_ && c.headers[kAudio] < 3) {
            const int result = ogg_stream_packetout(&c.streams[kAudio], &packet);
            if (result < 0)
                return false;
            if (result == 0)
                break;
            if (vorbis_synthesis_headerin(&c.vorbisInfo, &c.vorbisComment, &packet) != 0)
                return false;
            ++c.headers[kAudio];
        }
        // Tested again because the packets just taken may have completed the set; asking for one
        // more page then would fail a file that ends there.
        if (c.headers[kVideo] < 3 || (hasVorbis_ && c.headers[kAudio] < 3)) {
            if (!NextPage(&page))
                return false;
            RoutePage(&page);
        }
    }

    // The sizes come from the file: refuse what the converter and memory cannot take.
    const th_info& info = c.theoraInfo;
    if (info.pixel_fmt != TH_PF_420) {
        platform::DebugOutput(std::string("movie: the ") + PixelFormatName(info.pixel_fmt) +
                              " chroma layout is not played (only 4:2:0)\n");
        return false;
    }
    if (!PictureFits(info, kMaxFrameSide) || info.fps_numerator == 0 || info.fps_denominator == 0) {
        platform::DebugOutput("movie: the frame or picture size or the frame rate is damaged\n");
        return false;
    }
    // The setup data is needed only to make the decoder. It is freed whether or not that worked,
    // and the pointer is cleared so that ~Codec does not free it again.
    c.decoder = th_decode_alloc(&c.theoraInfo, c.setup);
    th_setup_free(c.setup);
    c.setup = nullptr;
    if (!c.decoder)
        return false;
    pictureX_ = info.pic_x;
    pictureY_ = info.pic_y;
    frameWidth_ = info.pic_width;
    frameHeight_ = info.pic_height;
    frame_.assign(std::size_t(frameWidth_) * frameHeight_ * 4, 0);
    for (std::size_t i = 3; i < frame_.size(); i += 4)
        frame_[i] = 0xFF; // opaque black

    if (hasVorbis_) {
        // The channel count is checked before it is used as a divisor and an index in FillChunk.
        // dspInit is set only after the init succeeded.
        if (c.vorbisInfo.channels < 1 || c.vorbisInfo.channels > kMaxChannels || vorbis_synthesis_init(&c.dsp, &c.vorbisInfo) != 0)
            return false;
        c.dspInit = true;
        vorbis_synthesis_restart(&c.dsp);
        vorbis_block_init(&c.dsp, &c.block);
        c.blockInit = true;
        ring_.Clear();
    }
    return true;
}

bool TheoraStream::Start(bool loop, bool withAudio)
{
    if (!opened_)
        return false;
    // Set before the thread test, so a second call can switch looping on a movie that is under
    // way; ControlLoop reads the flag at the end of each pass.
    looping_ = loop;
    running_ = true;
    if (controlThread_)
        return false;
    decodeAudio_ = withAudio && hasVorbis_;
    // running_ and decodeAudio_ are set before this: a very short movie could otherwise clear
    // running_ in ControlLoop first and then have it set again for good.
    controlThread_ = platform::Thread::Start([this] { ControlLoop(); }, kTheoraStreamThreadStackBytes);
    if (!controlThread_)
        running_ = false;
    return controlThread_ != nullptr;
}

void TheoraStream::RequestStop() { stopEvent_.Set(); }

void TheoraStream::ControlLoop()
{
    for (;;) {
        if (hasTheora_)
            videoThread_ = platform::Thread::Start([this] { VideoLoop(); }, kTheoraStreamThreadStackBytes);
        if (decodeAudio_)
            audioThread_ = platform::Thread::Start([this] { AudioLoop(); }, kTheoraStreamThreadStackBytes);
        // Both loops return at the end of the file or on the stop event. An audio thread waiting
        // on a full ring holds the pass open until the consumer makes room or a stop is signalled.
        if (videoThread_)
            videoThread_->Join();
        if (audioThread_)
            audioThread_->Join();
        videoThread_.reset();
        audioThread_.reset();
        if (stopEvent_.Wait(0) || !looping_) {
            running_ = false;
            return;
        }
        Rewind();
        ++restarts_;
    }
}

void TheoraStream::Rewind()
{
    // The ring is left alone, so sound published in the pass before can still be played after the
    // rewind.
    std::lock_guard lock(streamLock_);
    entry_->SeekBegin();
    // The pages start over from the headers: the demultiplexer forgets its partial pages and
    // the decoders skip the header packets (see IsHeaderPacket).
    ogg_sync_reset(&codec_->sync);
    for (int i = 0; i < 2; ++i)
        if (codec_->streamInit[i])
            ogg_stream_reset(&codec_->streams[i]);
    if (codec_->dspInit)
        vorbis_synthesis_restart(&codec_->dsp);
}

void TheoraStream::VideoLoop()
{
    const std::uint32_t start = platform::Milliseconds();
    // The unsigned subtraction stays right when the millisecond counter wraps: from 4294967000 to
    // 704 is 1000 ms, so 1.0.
    auto now = [start] { return double(std::uint32_t(platform::Milliseconds() - start)) * 0.001; };
    double lastShown = now();
    double frameTime = 0;
    const th_info& info = codec_->theoraInfo;
    while (!stopEvent_.Wait(0)) {
        {
            // Held from fetching the packet to the end of decoding, then dropped so that the audio
            // thread can work while this one converts or sleeps.
            std::lock_guard lock(streamLock_);
            ogg_packet packet;
            if (!NextPacket(kVideo, &packet))
                return;
            if (IsHeaderPacket(kVideo, packet))
                continue;
            // Many packets carry no position (-1); for those the decoder counts on from the last
            // one it was given.
            if (packet.granulepos >= 0)
                th_decode_ctl(codec_->decoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos, sizeof(packet.granulepos));
            ogg_int64_t granule = -1;
            // The time at which the frame ends, in seconds: at 30000/1001 frames a second, frame
            // 29 gives 30 * 1001 / 30000 = 1.001. A packet that fails to decode leaves the
            // previous time in place.
            if (th_decode_packetin(codec_->decoder, &packet, &granule) >= 0)
                frameTime = granule >= 0 ? double(th_granule_frame(codec_->decoder, granule) + 1) *
                                               info.fps_denominator / info.fps_numerator
                                         : -1;
        }
        const double current = now();
        // Every packet is decoded, since later frames build on earlier ones, but a late frame is
        // not converted. With an end time of 2.0 and the clock at 2.1 it is skipped, unless the
        // last one shown is 0.25 s old or more.
        if (frameTime - current > 0 || current - lastShown >= kLongestFrameGap) {
            ConvertFrame();
            lastShown = now();
        }
        // The clock is read again because converting took time. The wait is cut to whole
        // milliseconds, so 0.0167 s sleeps 16 ms.
        const double wait = frameTime - now();
        if (wait > 0) {
            const auto milliseconds = std::uint32_t(std::trunc(wait * 1000));
            if (milliseconds > 0)
                platform::SleepMilliseconds(milliseconds);
        }
    }
}

void TheoraStream::ConvertFrame()
{
    th_ycbcr_buffer buffer;
    {
        std::lock_guard lock(streamLock_);
        // Only the plane pointers are fetched under the lock. They stay valid after it because
        // this same thread is the one that decodes into them, and the audio thread is not held up
        // by the conversion.
        if (th_decode_ycbcr_out(codec_->decoder, buffer) != 0)
            return;
    }
    YCbCrPlane planes[3];
    for (int i = 0; i < 3; ++i)
        planes[i] = {buffer[i].width, buffer[i].height, buffer[i].stride, buffer[i].data};
    if (planes[0].width < int(pictureX_ + frameWidth_) || planes[0].height < int(pictureY_ + frameHeight_))
        return;
    // Keeps CopyFrame from seeing half a picture. streamLock_ is already released, so the two
    // locks are never held together.
    std::lock_guard lock(frameLock_);
    frameReady_ = true;
    YCbCrConverter::ConvertFrame(planes, int(pictureX_), int(pictureY_), int(frameWidth_), int(frameHeight_),
                                 frame_.data());
    ++framesConverted_;
}

void TheoraStream::AudioLoop()
{
    for (;;) {
        // The ring is looked at again after each wake-up, as the event may stem from space already
        // used. WaitAny returns the index in the list, so 1 is the stop event.
        while (ring_.IsFull())
            if (platform::Event::WaitAny({&spaceEvent_, &stopEvent_}) == 1)
                return;
        if (stopEvent_.Wait(0))
            return;
        if (!FillChunk(ring_.WriteChunk()))
            return; // the end of the file; a partly filled chunk is never published
        // Published only when full, and before the event is set, so a woken consumer finds the
        // chunk in the ring.
        ring_.Publish();
        dataEvent_.Set();
    }
}

bool TheoraStream::FillChunk(PcmRing::Chunk& chunk)
{
    const int channels = codec_->vorbisInfo.channels;
    std::uint32_t filled = 0;
    while (filled + std::uint32_t(channels) <= PcmRing::kChunkSamples) {
        float** pcm = nullptr;
        int frames = 0;
        {
            std::lock_guard lock(streamLock_);
            // Sound left in the decoder from the last call is used first; packets are fetched only
            // when none is ready. Header packets and packets that do not decode are passed over.
            while ((frames = vorbis_synthesis_pcmout(&codec_->dsp, &pcm)) <= 0) {
                ogg_packet packet;
                if (!NextPacket(kAudio, &packet))
                    return false;
                if (!IsHeaderPacket(kAudio, packet) && vorbis_synthesis(&codec_->block, &packet) == 0)
                    vorbis_synthesis_blockin(&codec_->dsp, &codec_->block);
            }
        }
        // Only whole sample frames are taken; the rest stays for the next chunk.
        const int take = std::min<int>(frames, int((PcmRing::kChunkSamples - filled) / channels));
        for (int f = 0; f < take; ++f)
            for (int c = 0; c < channels; ++c)
                chunk.samples[filled++] = ToSample(pcm[c][f]);
        std::lock_guard lock(streamLock_);
        // Tells the decoder how much was taken; without it the next round would get the same
        // samples again.
        vorbis_synthesis_read(&codec_->dsp, take);
    }
    // Two bytes for each 16-bit sample.
    chunk.bytes = filled * 2;
    return true;
}

bool TheoraStream::CopyFrame(std::vector<std::uint8_t>& out, std::uint64_t* serial)
{
    std::lock_guard lock(frameLock_);
    if (!frameReady_)
        return false;
    out.assign(frame_.begin(), frame_.end());
    // Read under the lock that covers the increment in ConvertFrame, so the number belongs to
    // exactly the picture copied.
    if (serial)
        *serial = framesConverted_.load();
    return true;
}

void TheoraStream::Close()
{
    // Always stop: a movie that ended by itself may still have threads waiting.
    stopEvent_.Set();
    if (controlThread_) {
        // Joining this one thread is enough, since ControlLoop joins the other two before it
        // returns. ReleaseCodec must wait for that: it frees what they use and resets the stop
        // event they have to see.
        controlThread_->Join();
        controlThread_.reset();
    }
    running_ = false;
    ReleaseCodec();
}

void TheoraStream::ReleaseCodec()
{
    // Released in the reverse order of their making in Open. Called only when no thread runs:
    // after the join in Close, or when Open fails. framesConverted_ and restarts_ keep their
    // values until the next successful Open.
    codec_.reset();
    entry_.reset();
    pack_.reset();
    frame_.clear();
    frameReady_ = false;
    opened_ = hasTheora_ = hasVorbis_ = false;
    pictureX_ = pictureY_ = frameWidth_ = frameHeight_ = 0;
    ring_.Clear();
    stopEvent_.Reset();
    spaceEvent_.Reset();
    dataEvent_.Reset();
}

} // namespace Kavra::Media
