#pragma once
// The decoding side of the movie player: the movie's entry stream, the Ogg demultiplexer,
// the Theora and Vorbis decoders, the converted frame and the PCM ring, and the control,
// video and audio-decoding threads that run them.

#include "engine/media/PcmRing.h"
#include "platform/Event.h"
#include "platform/Thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kavra::FileArchiver {
class KaArchiveManager;
class KaFileStream;
} // namespace Kavra::FileArchiver

namespace Kavra::Media {

class TheoraStream {
public:
    /// Coded frames larger than this in either direction are refused as damaged.
    static constexpr std::uint32_t kMaxFrameSide = 4096;

    TheoraStream();
    ~TheoraStream();
    TheoraStream(const TheoraStream&) = delete;
    TheoraStream& operator=(const TheoraStream&) = delete;

    /// Opens entry index of the pack inside parent and reads the headers of both streams;
    /// false (everything released again) when the pack or entry cannot be opened, a header
    /// is missing or damaged, there is no Theora stream, the frame is too big or its picture
    /// region does not lie inside it, or the chroma is not 4:2:0 (4:2:2 and 4:4:4 are refused
    /// with a debug message).
    bool Open(FileArchiver::KaArchiveManager* parent, const std::string& pack, std::uint32_t index);
    /// Starts the control thread; false when not open, or while one exists (then only the
    /// flags change).
    /// Without withAudio the Vorbis stream is not decoded (no one would play it).
    bool Start(bool loop, bool withAudio);
    /// Signals the stream's stop event.
    void RequestStop();
    /// Stops and joins every thread and releases the decoders, the entry and the pack.
    void Close();

    bool IsOpen() const { return opened_; }
    bool IsRunning() const { return running_.load(); }
    bool HasVorbis() const { return hasVorbis_; }
    /// The sides of the picture the stream declares: the region of the coded frame shown.
    std::uint32_t FrameWidth() const { return frameWidth_; }
    std::uint32_t FrameHeight() const { return frameHeight_; }
    int Channels() const;
    long SampleRate() const;

    /// Copies the latest frame (B, G, R, A rows) into out under the frame lock; false
    /// until a frame has been converted. serial counts the frames of this movie converted so far.
    bool CopyFrame(std::vector<std::uint8_t>& out, std::uint64_t* serial);
    std::uint64_t FramesConverted() const { return framesConverted_.load(); }
    /// How many times the control thread rewound the movie.
    std::uint32_t Restarts() const { return restarts_.load(); }

    // The consumer side of the PCM ring, for the player's audio output thread.
    PcmRing& Ring() { return ring_; }
    platform::Event& DataEvent() { return dataEvent_; }
    platform::Event& SpaceEvent() { return spaceEvent_; }
    platform::Event& StopEvent() { return stopEvent_; }

private:
    struct Codec; // the library states, kept out of this header

    bool ReadHeaders();
    bool NextPage(void* page);
    void RoutePage(void* page);
    /// The next packet of the given stream (0 Theora, 1 Vorbis); false at the end of the file.
    bool NextPacket(int which, void* packet);
    void ReleaseCodec();

    void ControlLoop();
    void VideoLoop();
    void AudioLoop();
    bool FillChunk(PcmRing::Chunk& chunk);
    void Rewind();
    void ConvertFrame();

    std::unique_ptr<FileArchiver::KaArchiveManager> pack_;
    std::unique_ptr<FileArchiver::KaFileStream> entry_;
    std::unique_ptr<Codec> codec_;
    bool opened_ = false;
    bool hasTheora_ = false, hasVorbis_ = false;
    std::uint32_t pictureX_ = 0, pictureY_ = 0; // the picture's top-left corner in the coded frame
    std::uint32_t frameWidth_ = 0, frameHeight_ = 0; // the picture's sides

    platform::Event stopEvent_{true};
    platform::Event spaceEvent_, dataEvent_;
    std::unique_ptr<platform::Thread> controlThread_, videoThread_, audioThread_;
    std::atomic<bool> looping_{false}, running_{false};
    bool decodeAudio_ = false;
    std::atomic<std::uint32_t> restarts_{0};

    std::mutex streamLock_; // guards the sync state, both stream states and both decoders
    std::mutex frameLock_;  // guards frame_ and frameReady_
    std::vector<std::uint8_t> frame_;
    bool frameReady_ = false;
    std::atomic<std::uint64_t> framesConverted_{0};
    PcmRing ring_;
};

} // namespace Kavra::Media
