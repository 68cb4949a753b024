#pragma once
// A texture manager at the edge of the picture code: its textures only remember the bytes
// they were made from, and it records every texture made from memory and every release of
// one, by those bytes and as counts. Bytes starting "bad" make no texture; a closed gate
// holds creations on other threads back (a loader thread), so a load in progress can be caught.

#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kavra::Testing {

class RecordingTextureManager;

class FakeTexture final : public Graphics::KaRefCounted<Graphics::IKavraTexture> {
public:
    /// released (when given) is counted up and owner (when given) told when the texture goes.
    FakeTexture(std::string bytes, std::atomic<int>* released, RecordingTextureManager* owner = nullptr)
        : bytes(std::move(bytes)), released_(released), owner_(owner) {}
    ~FakeTexture() override;
    Graphics::KaResult SetTextureData(Graphics::IKavraTextureData*) override { return Graphics::kKaOk; }
    Graphics::IKavraTextureData* GetTextureData() const override { return nullptr; }
    std::uint32_t GetWidth() const override { return 64; }
    std::uint32_t GetHeight() const override { return 64; }
    const char* GetName() const override { return bytes.c_str(); }

    const std::string bytes;

private:
    std::atomic<int>* released_;
    RecordingTextureManager* owner_;
};

class RecordingTextureManager final : public Graphics::KaRefCounted<Graphics::IKavraTextureManager> {
public:
    /// Textures made from memory, and textures whose last reference went.
    std::atomic<int> created{0};
    std::atomic<int> released{0};

    /// The bytes of every texture made, in the order made.
    std::vector<std::string> Loads();
    /// The bytes of every texture destroyed, in that order.
    std::vector<std::string> Releases();
    /// Every creation asked for, failed ones included.
    int Attempts();
    /// While closed, creations on other threads than the closing one wait until the gate
    /// opens; the closing thread still makes textures at once.
    void CloseGate();
    void OpenGate();
    /// Blocks until a creation waits at the closed gate.
    void WaitForWaiter();
    /// Blocks until count textures have been made or refused.
    void WaitForAttempts(int count);
    /// Called by a texture of this manager as it goes.
    void Destroyed(const std::string& bytes);

    Graphics::KaResult CreateTextureFromMemory(Graphics::IKavraTexture** out, const void* bytes,
                                               std::size_t size) override;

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

} // namespace Kavra::Testing
