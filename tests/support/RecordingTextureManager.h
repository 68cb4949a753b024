#pragma once
// A texture manager at the edge of the 2D code: its textures only remember the bytes they
// were made from, and it counts the textures made and released. Creation can be held back
// (a gate) to catch a load in progress, and bytes starting "bad" make no texture.

#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace Kavra::Testing {

class FakeTexture final : public Graphics::KaRefCounted<Graphics::IKavraTexture> {
public:
    FakeTexture(std::string bytes, std::atomic<int>* released) : bytes(std::move(bytes)), released_(released) {}
    ~FakeTexture() override
    {
        if (released_)
            ++*released_;
    }
    Graphics::KaResult SetTextureData(Graphics::IKavraTextureData*) override { return Graphics::kKaOk; }
    Graphics::IKavraTextureData* GetTextureData() const override { return nullptr; }
    std::uint32_t GetWidth() const override { return 0; }
    std::uint32_t GetHeight() const override { return 0; }
    const char* GetName() const override { return bytes.c_str(); }

    const std::string bytes;

private:
    std::atomic<int>* released_;
};

class RecordingTextureManager final : public Graphics::KaRefCounted<Graphics::IKavraTextureManager> {
public:
    /// While closed, texture creation waits (on whatever thread loads) until Open.
    void CloseGate();
    void OpenGate();
    /// Blocks until a creation is waiting at the closed gate.
    void WaitForWaiter();
    /// Textures made from memory, and textures whose last reference went.
    std::atomic<int> created{0};
    std::atomic<int> released{0};

    Graphics::KaResult CreateTexture(Graphics::IKavraTexture**, IO::StreamIO::IKavraStreamReader*) override
    {
        return Graphics::kKaFailed;
    }
    Graphics::KaResult CreateTexture(Graphics::IKavraTexture**, const char*) override { return Graphics::kKaFailed; }
    Graphics::KaResult CreateTextureFromMemory(Graphics::IKavraTexture** out, const void* bytes,
                                               std::size_t size) override;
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
    Graphics::KaResult UpdateSurface(Graphics::IKavraTexture*) override { return Graphics::kKaFailed; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    int waiting_ = 0;
};

} // namespace Kavra::Testing
