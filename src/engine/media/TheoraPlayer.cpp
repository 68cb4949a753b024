/*
 * Plays a movie by joining a decoding stream to the screen and to an audio voice. Open prepares
 * the texture, quad and voice; Start runs the stream and, if there is a voice, a thread that moves
 * PCM chunks from the stream's ring to it. DrawFrame uploads a newly converted frame and draws it
 * scaled to the screen. Close undoes this in a fixed order and also serves failed opens and the
 * destructor.
 */
#include "engine/media/TheoraPlayer.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/KaBlendedQuad.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/gl/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace Kavra::Media {

namespace {

using namespace platform::gl;

constexpr std::size_t kTheoraPlayerThreadStackBytes = 0x10000; // raised to the platform's minimum
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
/// The voice keeps at most this many buffers queued.
constexpr std::size_t kMaxQueuedBuffers = 5;
constexpr std::uint32_t kAudioBufferBytesPerChannel = 4096;

} // namespace

/// Wakes the audio output thread each time the voice has played a buffer.
class TheoraPlayer::VoiceNotifier final : public platform::AudioVoiceCallback {
public:
    void OnBufferEnd(void*) override { bufferEnd.Set(); }
    platform::Event bufferEnd;
};

TheoraPlayer::TheoraPlayer() = default;

TheoraPlayer::~TheoraPlayer() { Close(); }

bool TheoraPlayer::Open(RenderDevice* device, platform::AudioMixer* mixer, const std::string& pack,
                        std::uint32_t index, FileArchiver::KaArchiveManager* parent)
{
    Close();
    device_ = device;
    mixer_ = mixer;
    // The stream must open first, since the texture needs its frame size and the voice its
    // channels and rate. Without a mixer the movie still opens, but silently.
    if (!stream_.Open(parent ? parent : &FileArchiver::GetDataArchive(), pack, index) || !CreateDeviceObjects() ||
        (stream_.HasVorbis() && mixer_ && !CreateVoice())) {
        Close();
        return false;
    }
    world_ = {};
    // Scales frame pixels to the screen: a frame half as wide as the screen gets a factor of 2.
    world_[0] = kScreenWidth / float(stream_.FrameWidth());
    world_[5] = kScreenHeight / float(stream_.FrameHeight());
    world_[10] = 1;
    world_[15] = 1;
    open_ = true;
    return true;
}

bool TheoraPlayer::CreateDeviceObjects()
{
    const std::uint32_t w = stream_.FrameWidth(), h = stream_.FrameHeight();
    if (!device_ || w == 0 || h == 0)
        return false;
    // The first texture shows opaque black until a frame is ready.
    platform::picture::Picture black;
    black.width = w;
    black.height = h;
    black.rgba.assign(std::size_t(w) * h * 4, 0);
    for (std::size_t i = 3; i < black.rgba.size(); i += 4)
        black.rgba[i] = 0xFF;
    texture_ = device_->CreateTextureFromPicture(std::move(black));
    textureSerial_ = 0;
    if (!texture_)
        return false;
    // The quad spans the full frame shifted by half a pixel: for width 640 it runs from -0.5 to
    // 639.5.
    const float right = float(w) - 0.5f, bottom = float(h) - 0.5f;
    const Graphics::KaQuadVertex strip[4] = {{right, -0.5f, 0, kOpaqueWhite, 1, 0},
                                             {right, bottom, 0, kOpaqueWhite, 1, 1},
                                             {-0.5f, -0.5f, 0, kOpaqueWhite, 0, 0},
                                             {-0.5f, bottom, 0, kOpaqueWhite, 0, 1}};
    std::copy(std::begin(strip), std::end(strip), quad_);
    return true;
}

void TheoraPlayer::ReleaseDeviceObjects()
{
    texture_.reset();
    textureSerial_ = 0;
}

bool TheoraPlayer::CreateVoice()
{
    platform::PcmFormat format;
    format.channels = std::uint16_t(stream_.Channels());
    format.samplesPerSecond = std::uint32_t(stream_.SampleRate());
    format.bitsPerSample = 16;
    // Made before the voice, which receives a plain pointer to it; Close destroys them in the
    // reverse order.
    notifier_ = std::make_unique<VoiceNotifier>();
    voice_ = mixer_->CreateVoice(format, notifier_.get());
    if (!voice_)
        return false;
    for (auto& buffer : audioBuffers_)
        buffer.assign(std::size_t(format.channels) * kAudioBufferBytesPerChannel, 0);
    return true;
}

bool TheoraPlayer::Start(bool loop)
{
    const bool started = stream_.Start(loop, voice_ != nullptr);
    // outputThread_ stays set until Close, so a second Start does not add another reader to the
    // ring.
    if (started && voice_ && !outputThread_)
        outputThread_ = platform::Thread::Start([this] { OutputLoop(); }, kTheoraPlayerThreadStackBytes);
    return started;
}

void TheoraPlayer::RequestStop()
{
    // The player's event first: the output thread checks it when the stream's wakes it.
    stopEvent_.Set();
    stream_.RequestStop();
}

void TheoraPlayer::OutputLoop()
{
    voice_->SetVolume(volume_);
    voice_->Start();
    std::uint32_t n = 0;
    while (!stopEvent_.Wait(0)) {
        if (voice_->QueuedBuffers() > kMaxQueuedBuffers) {
            // Index 0 is the stop event. After a finished buffer the loop checks the count again
            // before submitting.
            if (platform::Event::WaitAny({&stopEvent_, &notifier_->bufferEnd}) == 0)
                break;
            continue;
        }
        if (SubmitNextChunk(n))
            n = (n + 1) % kAudioBufferCount;
    }
    voice_->Stop();
}

bool TheoraPlayer::SubmitNextChunk(std::uint32_t n)
{
    PcmRing& ring = stream_.Ring();
    // The ring is tested again after each wake, because the data event may stem from a chunk
    // already consumed. A wake by anything but index 1, the data event, ends the wait without a
    // chunk.
    while (ring.IsEmpty()) {
        const int woken = platform::Event::WaitAny({&stopEvent_, &stream_.DataEvent(), &stream_.StopEvent()});
        if (woken != 1)
            return false;
    }
    const PcmRing::Chunk& chunk = ring.ReadChunk();
    std::vector<std::uint8_t>& buffer = audioBuffers_[n];
    const std::uint32_t bytes = std::min<std::uint32_t>(chunk.bytes, std::uint32_t(buffer.size()));
    std::memcpy(buffer.data(), chunk.samples.data(), bytes);
    // Only after the copy: from here the writer may refill the chunk. The space event follows, so
    // that a woken writer finds the room.
    ring.Consume();
    stream_.SpaceEvent().Set();
    voice_->Submit({buffer.data(), bytes, nullptr});
    return true;
}

void TheoraPlayer::DrawFrame()
{
    if (!open_ || !device_ || !texture_)
        return;
    // Several draws may fall on one frame; the texture is rebuilt only when the count has moved
    // on.
    if (stream_.FramesConverted() != textureSerial_) {
        std::uint64_t serial = 0;
        if (!stream_.CopyFrame(surface_, &serial))
            return;
        platform::picture::Picture picture;
        picture.width = stream_.FrameWidth();
        picture.height = stream_.FrameHeight();
        picture.rgba.resize(surface_.size());
        for (std::size_t i = 0; i < surface_.size(); i += 4) {
            // Swaps the first and third bytes: (10, 20, 30, 255) becomes (30, 20, 10, 255).
            picture.rgba[i] = surface_[i + 2];
            picture.rgba[i + 1] = surface_[i + 1];
            picture.rgba[i + 2] = surface_[i];
            picture.rgba[i + 3] = surface_[i + 3];
        }
        auto texture = device_->CreateTextureFromPicture(std::move(picture));
        if (!texture)
            return;
        texture_ = std::move(texture);
        // The serial that came with the copy, not the count read above, which may already be
        // behind.
        textureSerial_ = serial;
    }
    if (textureSerial_ == 0)
        return; // no frame converted yet

    Matrix4 world;
    std::copy(world_.begin(), world_.end(), world.begin());
    Graphics::KaDrawBlendedQuad(*device_, texture_.get(), quad_, world);
}

void TheoraPlayer::Close()
{
    // The output thread uses the voice, the ring and the buffers, so it must have ended before any
    // of them goes.
    RequestStop();
    if (outputThread_) {
        outputThread_->Join();
        outputThread_.reset();
    }
    stream_.Close();
    if (voice_) {
        mixer_->DestroyVoice(voice_); // returns once no notification can still run
        voice_ = nullptr;
    }
    notifier_.reset();
    for (auto& buffer : audioBuffers_)
        buffer.clear();
    ReleaseDeviceObjects();
    surface_.clear();
    open_ = false;
    device_ = nullptr;
    mixer_ = nullptr;
    // Cleared for the next Start, whose output thread would otherwise leave its loop at once.
    stopEvent_.Reset();
}

} // namespace Kavra::Media
