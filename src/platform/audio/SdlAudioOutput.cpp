// The real back-end: SDL's audio callback mixes; a thread of its own delivers the
// buffer-end notifications so that a callback that waits never stalls the sound card.

#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr int kOutputRate = 48000;
// At 48000 Hz, 1024 frames are about 21 ms of sound per callback.
constexpr Uint16 kCallbackFrames = 1024;

// Fill mixes on SDL's audio thread and NotifyLoop delivers on notifier_. wakeLock_ covers only the
// two flags, not the delivery, so Fill does not wait on it while a callback runs.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() : AudioOutput(kOutputRate) {}
    // Both threads use the mixer, which the base class destroys after this body, so they must have
    // ended here.
    ~SdlAudioOutput() override { Close(); }

    bool Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        initialised_ = true;
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioOutput::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts if needed
        // Close undoes the audio start when the object is destroyed.
        if (device_ == 0)
            return false;
        // The device opens paused, so the notifier exists before the first Fill.
        notifier_ = std::thread([this] { NotifyLoop(); });
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void SDLCALL Fill(void* self, Uint8* stream, int length)
    {
        auto* output = static_cast<SdlAudioOutput*>(self);
        // A frame is 4 bytes, two channels of 16 bits: 4096 bytes make 1024 frames.
        output->Mixer().Mix(reinterpret_cast<std::int16_t*>(stream), std::size_t(length) / 4);
        {
            std::lock_guard guard(output->wakeLock_);
            output->mixed_ = true;
        }
        output->wake_.notify_one();
    }

    void NotifyLoop()
    {
        std::unique_lock guard(wakeLock_);
        while (!closing_) {
            // mixed_ keeps a wake that comes during a delivery; several mixes before the next
            // delivery share it.
            wake_.wait(guard, [this] { return mixed_ || closing_; });
            mixed_ = false;
            guard.unlock();
            Mixer().DeliverNotifications();
            guard.lock();
        }
    }

    void Close()
    {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_); // no Fill runs after this returns
        device_ = 0;
        // Not joinable when Open failed before starting the thread.
        if (notifier_.joinable()) {
            {
                std::lock_guard guard(wakeLock_);
                closing_ = true;
            }
            wake_.notify_one();
            notifier_.join();
        }
        // SDL counts starts of a subsystem, so only a successful one is balanced by a quit.
        if (initialised_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
    std::thread notifier_;
    std::mutex wakeLock_;
    std::condition_variable wake_;
    bool mixed_ = false;   // guarded by wakeLock_
    bool closing_ = false; // guarded by wakeLock_
};

} // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput()
{
    auto output = std::make_unique<SdlAudioOutput>();
    if (!output->Open())
        return nullptr;
    return output;
}

} // namespace platform
