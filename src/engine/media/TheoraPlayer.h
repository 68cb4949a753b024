#pragma once
// Plays one movie of a movie pack: decoding on threads of its own (TheoraStream), sound
// through a voice of the mixer when there is one, and the latest frame drawn full screen
// over the 1280 x 720 logical screen.
//
// Owners: construct, SetVolume, Open, Start; each frame poll IsPlaying and draw with
// DrawFrame inside the 2-D pass; at the end RequestStop and Close.

#include "engine/graphics/KaBlendedQuad.h"
#include "engine/media/TheoraStream.h"
#include "platform/Event.h"
#include "platform/Thread.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioMixer;
class AudioVoice;
} // namespace platform

namespace platform::gl {
class RenderDevice;
class DeviceTexture;
} // namespace platform::gl

namespace Kavra::FileArchiver {
class KaArchiveManager;
}

namespace Kavra::Media {

/// The movie packs inside the data file, chosen by the MovieQuality setting.
inline constexpr char kMoviePackSmall[] = "movies_s.mov";
inline constexpr char kMoviePackFull[] = "movies.mov";

class TheoraPlayer {
public:
    static constexpr float kScreenWidth = 1280.0f;
    static constexpr float kScreenHeight = 720.0f;
    static constexpr std::uint32_t kAudioBufferCount = 8;

    TheoraPlayer();
    ~TheoraPlayer();
    TheoraPlayer(const TheoraPlayer&) = delete;
    TheoraPlayer& operator=(const TheoraPlayer&) = delete;

    /// Opens entry index of the pack inside parent (the data file when null). False, with
    /// everything released, when the pack or entry cannot be opened (an index past the pack
    /// included), the headers are damaged, the device objects or the voice cannot be made.
    /// A null mixer plays the movie silently.
    bool Open(platform::gl::RenderDevice* device, platform::AudioMixer* mixer, const std::string& pack,
              std::uint32_t index, FileArchiver::KaArchiveManager* parent = nullptr);
    /// Starts playing; false when not open, or while the movie already runs (then only the
    /// looping flag changes).
    bool Start(bool loop);
    /// Signals every thread of the movie to stop.
    void RequestStop();
    /// Stops and releases everything; harmless when closed.
    void Close();
    /// False once the movie has ended (or before Start).
    bool IsPlaying() const { return stream_.IsRunning(); }
    /// Draws the latest frame over the logical screen; nothing before the first frame.
    /// Every device state it changes is put back, except texture stage 0, which it unbinds.
    void DrawFrame();
    /// Makes the frame texture; false when the device refuses. Called after a device reset.
    bool CreateDeviceObjects();
    /// Drops the frame texture (device loss).
    void ReleaseDeviceObjects();

    /// The voice's volume, applied when the sound starts.
    void SetVolume(float volume) { volume_ = volume; }
    float GetVolume() const { return volume_; }

    bool IsOpen() const { return open_; }
    bool HasAudioOutputThread() const { return outputThread_ != nullptr; }
    std::uint32_t FrameWidth() const { return stream_.FrameWidth(); }
    std::uint32_t FrameHeight() const { return stream_.FrameHeight(); }
    /// Frames converted so far by the video thread.
    std::uint64_t FramesConverted() const { return stream_.FramesConverted(); }
    /// Times a looping movie started over.
    std::uint32_t Restarts() const { return stream_.Restarts(); }
    /// The stretch to the logical screen (row-major, for row vectors).
    const std::array<float, 16>& WorldMatrix() const { return world_; }

private:
    class VoiceNotifier;

    bool CreateVoice();
    void OutputLoop();
    /// Moves the oldest ring chunk into buffer n and queues it; false when none came.
    bool SubmitNextChunk(std::uint32_t n);

    platform::gl::RenderDevice* device_ = nullptr;
    std::vector<std::uint8_t> surface_; // the frame as copied from the stream (B, G, R, A)
    std::shared_ptr<platform::gl::DeviceTexture> texture_;
    std::uint64_t textureSerial_ = 0; // the stream frame the texture shows
    Graphics::KaQuadVertex quad_[4]{};
    std::array<float, 16> world_{};

    platform::AudioMixer* mixer_ = nullptr;
    platform::AudioVoice* voice_ = nullptr;
    std::unique_ptr<VoiceNotifier> notifier_;
    std::array<std::vector<std::uint8_t>, kAudioBufferCount> audioBuffers_;
    float volume_ = 1.0f;
    bool open_ = false;
    std::unique_ptr<platform::Thread> outputThread_;
    platform::Event stopEvent_{true};
    TheoraStream stream_;
};

} // namespace Kavra::Media
