#pragma once
// The renderer's texture manager. Pictures are decoded on the calling thread (a worker
// thread may load); their upload waits for the drawing thread.

#include "engine/graphics/IKavraTextureManager.h"

#include <optional>
#include <string>

namespace platform::picture { struct Picture; }

namespace Kavra::Graphics {

class KaRenderer;

/// The picture shown in place of one that cannot be read.
constexpr const char* kKaNoImageFile = "noImage.bmp";

class KaTextureManager final : public KaRefCounted<IKavraTextureManager> {
public:
    /// The renderer owns the manager; no reference is taken.
    explicit KaTextureManager(KaRenderer* renderer);

    KaResult CreateTexture(IKavraTexture** out, IO::StreamIO::IKavraStreamReader* stream) override;
    KaResult CreateTexture(IKavraTexture** out, const char* path) override;
    KaResult CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size) override;
    KaResult CreateRenderTarget(IKavraTexture** out, std::uint32_t width, std::uint32_t height,
                                std::uint32_t unused) override;
    KaResult CreateTextureData(IKavraTextureData** out, IO::StreamIO::IKavraStreamReader* stream) override;
    KaResult CreateTextureData(IKavraTextureData** out, const char* path) override;
    KaResult CreateTextureDataFromMemory(IKavraTextureData** out, const void* bytes, std::size_t size) override;
    KaResult CreateRenderTargetTextureData(IKavraTextureData** out, std::uint32_t width, std::uint32_t height,
                                           std::uint32_t unused) override;
    KaResult SaveToFile(IKavraTexture* texture, const char* path, std::uint32_t format) override;
    KaResult CopyRenderTarget(IKavraTexture* destination, IKavraTexture* source) override;
    KaResult UpdateSurface(IKavraTexture*) override { return kKaOk; }

private:
    ~KaTextureManager() override = default;
    /// Wraps data made by makeData in a new texture.
    template <class MakeData> KaResult WrapInTexture(IKavraTexture** out, MakeData makeData);
    KaResult MakeLoadedData(IKavraTextureData** out, std::optional<platform::picture::Picture> picture,
                            const std::string& name);

    KaRenderer* renderer_;
};

} // namespace Kavra::Graphics
