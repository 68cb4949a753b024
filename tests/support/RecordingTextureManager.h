#pragma once
// A texture manager at the edge of the picture code: it records every texture made from
// memory (by the bytes it was made from) and every release of one. Bytes starting "bad" make
// no texture; a closed gate holds creations back so a load in progress can be caught.

#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kavra::Testing {

class RecordingTextureManager;

class RecordedTexture final : public Graphics::KaRefCounted<Graphics::IKavraTexture> {
public:
    RecordedTexture(RecordingTextureManager& owner, std::string bytes) : owner_(owner), bytes(std::move(bytes)) {}
    ~RecordedTexture() override;
    Graphics::KaResult SetTextureData(Graphics::IKavraTextureData*) override { return Graphics::kKaOk; }
    Graphics::IKavraTextureData* GetTextureData() const override { return nullptr; }
    std::uint32_t GetWidth() const override { return 64; }
    std::uint32_t GetHeight() const override { return 64; }
    const char* GetName() const override { return bytes.c_str(); }

private:
    RecordingTextureManager& owner_;

public:
    const std::string bytes;
};

class RecordingTextureManager final : public Graphics::KaRefCounted<Graphics::IKavraTextureManager> {
public:
    /// The bytes of every texture made, in the order made.
    std::vector<std::string> Loads()
    {
        std::lock_guard lock(mutex_);
        return loads_;
    }
    /// The bytes of every texture destroyed, in that order.
    std::vector<std::string> Releases()
    {
        std::lock_guard lock(mutex_);
        return releases_;
    }
    /// Every creation asked for, failed ones included.
    int Attempts()
    {
        std::lock_guard lock(mutex_);
        return attempts_;
    }
    /// While closed, creations on other threads than the closing one (a loader thread) wait
    /// until the gate opens; the closing thread still makes textures at once.
    void CloseGate()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        closer_ = std::this_thread::get_id();
    }
    void OpenGate()
    {
        std::lock_guard lock(mutex_);
        closed_ = false;
        changed_.notify_all();
    }
    /// Blocks until a creation waits at the closed gate.
    void WaitForWaiter()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_ > 0; });
    }
    /// Blocks until count textures have been made or refused.
    void WaitForAttempts(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return attempts_ >= count; });
    }

    Graphics::KaResult CreateTextureFromMemory(Graphics::IKavraTexture** out, const void* bytes,
                                               std::size_t size) override
    {
        std::string text(static_cast<const char*>(bytes), size);
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !closed_ || closer_ == std::this_thread::get_id(); });
        --waiting_;
        ++attempts_;
        changed_.notify_all();
        if (text.rfind("bad", 0) == 0)
            return Graphics::kKaFailed;
        loads_.push_back(text);
        *out = new RecordedTexture(*this, text);
        return Graphics::kKaOk;
    }
    void Destroyed(const std::string& bytes)
    {
        std::lock_guard lock(mutex_);
        releases_.push_back(bytes);
    }

    Graphics::KaResult CreateTexture(Graphics::IKavraTexture**, IO::StreamIO::IKavraStreamReader*) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CreateTexture(Graphics::IKavraTexture**, const char*) override { return Graphics::kKaFailed; }
    Graphics::KaResult CreateRenderTarget(Graphics::IKavraTexture**, std::uint32_t, std::uint32_t,
                                          std::uint32_t) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CreateTextureData(Graphics::IKavraTextureData**, IO::StreamIO::IKavraStreamReader*) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CreateTextureData(Graphics::IKavraTextureData**, const char*) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CreateTextureDataFromMemory(Graphics::IKavraTextureData**, const void*, std::size_t) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CreateRenderTargetTextureData(Graphics::IKavraTextureData**, std::uint32_t, std::uint32_t,
                                                     std::uint32_t) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult SaveToFile(Graphics::IKavraTexture*, const char*, std::uint32_t) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CopyRenderTarget(Graphics::IKavraTexture*, Graphics::IKavraTexture*) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult UpdateSurface(Graphics::IKavraTexture*) override { return Graphics::kKaOk; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> loads_;
    std::vector<std::string> releases_;
    int attempts_ = 0;
    int waiting_ = 0;
    bool closed_ = false;
    std::thread::id closer_;
};

inline RecordedTexture::~RecordedTexture() { owner_.Destroyed(bytes); }

} // namespace Kavra::Testing
