#pragma once
// Makes textures from image files, memory and render targets; saves them as image files.
// Every "out" receives a new object with one reference for the caller, and nothing on failure.

#include "engine/graphics/IKavraTexture.h"

#include <cstddef>

namespace Kavra::IO::StreamIO { class IKavraStreamReader; }

namespace Kavra::Graphics {

/// Image file formats of SaveToFile.
enum KaImageFileFormat : std::uint32_t { kKaImageBmp = 0, kKaImageJpeg = 1, kKaImagePng = 3 };

class IKavraTextureManager : public IKavraRefCountObject {
public:
    /// A texture of the image file in the whole stream (normally an archive entry), or of
    /// "noImage.bmp" when it holds none; kKaInvalidArgument for null out or stream,
    /// kKaFailed when the fallback fails too.
    virtual KaResult CreateTexture(IKavraTexture** out, IO::StreamIO::IKavraStreamReader* stream) = 0;
    /// A texture of the image file at path, or of "noImage.bmp" when that cannot be read;
    /// kKaInvalidArgument for null out, kKaFailed when the fallback fails too.
    virtual KaResult CreateTexture(IKavraTexture** out, const char* path) = 0;
    /// A texture of an image file in memory; kKaInvalidArgument for null out or bytes,
    /// kKaFailed for any other failure (no fallback).
    virtual KaResult CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size) = 0;
    /// An empty render target; kKaInvalidArgument for null out, kKaFailed when the device refuses.
    virtual KaResult CreateRenderTarget(IKavraTexture** out, std::uint32_t width, std::uint32_t height,
                                        std::uint32_t unused) = 0;
    virtual KaResult CreateTextureData(IKavraTextureData** out, IO::StreamIO::IKavraStreamReader* stream) = 0;
    virtual KaResult CreateTextureData(IKavraTextureData** out, const char* path) = 0;
    virtual KaResult CreateTextureDataFromMemory(IKavraTextureData** out, const void* bytes, std::size_t size) = 0;
    virtual KaResult CreateRenderTargetTextureData(IKavraTextureData** out, std::uint32_t width,
                                                   std::uint32_t height, std::uint32_t unused) = 0;
    /// Writes the texture's picture as PNG (3) or JPEG (1); kKaInvalidArgument for a null
    /// texture, kKaFailed for another format, when there is nothing to read or writing fails.
    virtual KaResult SaveToFile(IKavraTexture* texture, const char* path, std::uint32_t format) = 0;
    /// Copies the source render target's picture into the destination, which must be a
    /// default-pool texture (a render target); kKaInvalidArgument for null textures,
    /// kKaFailed when either has no device texture or the copy fails.
    virtual KaResult CopyRenderTarget(IKavraTexture* destination, IKavraTexture* source) = 0;
    /// Nothing is left staged by a copy, so this has nothing to push; answers 0.
    virtual KaResult UpdateSurface(IKavraTexture* destination) = 0;
};

} // namespace Kavra::Graphics
