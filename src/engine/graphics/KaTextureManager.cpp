/*
 * Creates textures from files, streams, memory or as render targets, and saves or copies existing
 * ones. The CreateTexture family and CreateRenderTarget go through WrapInTexture, which pairs a
 * new handle with data from the matching data method. Loaded pictures all end in MakeLoadedData,
 * which attaches them to a device texture; render targets are created directly in a holder. Output
 * pointers are written only on success.
 */
#include "engine/graphics/KaTextureManager.h"

#include "engine/graphics/KaRenderer.h"
#include "engine/graphics/KaTexture.h"
#include "engine/graphics/KaTextureData.h"
#include "engine/io/IKavraStreamReader.h"
#include "engine/system/PathUtility.h"
#include "platform/picture/PictureCodec.h"


namespace Kavra::Graphics {

using platform::picture::Picture;

namespace {

std::optional<Picture> LoadFallbackPicture() { return platform::picture::LoadPictureFile(kKaNoImageFile); }

// The whole stream from its start, read in as many pieces as it gives; false when it ends early.
bool ReadWholeStream(IO::StreamIO::IKavraStreamReader& stream, std::vector<std::uint8_t>& bytes)
{
    if (!stream.SeekBegin())
        return false;
    bytes.resize(stream.GetSize());
    std::size_t position = 0;
    while (position < bytes.size()) {
        std::uint32_t got = 0;
        // A read of zero bytes counts as the end of the stream; without that test the loop would
        // never finish.
        if (!stream.Read(bytes.data() + position, std::uint32_t(bytes.size() - position), &got) || got == 0)
            return false;
        position += got;
    }
    // An empty stream counts as a failure, so the caller turns to the fallback picture.
    return !bytes.empty();
}

} // namespace

KaTextureManager::KaTextureManager(KaRenderer* renderer) : renderer_(renderer) {}

// Creates the handle first, then asks makeData for the data; if that fails, releasing the handle
// also gives back its reference to this manager.
template <class MakeData> KaResult KaTextureManager::WrapInTexture(IKavraTexture** out, MakeData makeData)
{
    auto* texture = new KaTexture(this);
    IKavraTextureData* data = nullptr;
    const KaResult result = makeData(&data);
    if (result != kKaOk) {
        texture->Release();
        return result;
    }
    texture->SetTextureData(data);
    // SetTextureData took its own reference, so the one that came from makeData is dropped and the
    // texture alone keeps the data alive.
    data->Release();
    *out = texture;
    return kKaOk;
}

KaResult KaTextureManager::CreateTexture(IKavraTexture** out, IO::StreamIO::IKavraStreamReader* stream)
{
    if (!out || !stream)
        return kKaInvalidArgument;
    return WrapInTexture(out, [&](IKavraTextureData** data) { return CreateTextureData(data, stream); });
}

KaResult KaTextureManager::CreateTexture(IKavraTexture** out, const char* path)
{
    if (!out)
        return kKaInvalidArgument;
    // A null path is not rejected: CreateTextureData answers it with the fallback picture.
    return WrapInTexture(out, [&](IKavraTextureData** data) { return CreateTextureData(data, path); });
}

KaResult KaTextureManager::CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size)
{
    if (!out || !bytes)
        return kKaInvalidArgument;
    const KaResult result = WrapInTexture(
        out, [&](IKavraTextureData** data) { return CreateTextureDataFromMemory(data, bytes, size); });
    // Past the argument checks, any failure is reported as kKaFailed.
    return result == kKaOk ? kKaOk : kKaFailed;
}

KaResult KaTextureManager::CreateRenderTarget(IKavraTexture** out, std::uint32_t width, std::uint32_t height,
                                              std::uint32_t unused)
{
    if (!out)
        return kKaInvalidArgument;
    return WrapInTexture(out, [&](IKavraTextureData** data) {
        return CreateRenderTargetTextureData(data, width, height, unused);
    });
}

// Turns a decoded picture into texture data. An empty optional is the callers' way of passing on a
// failed decode, so they need no check of their own.
KaResult KaTextureManager::MakeLoadedData(IKavraTextureData** out, std::optional<Picture> picture,
                                          const std::string& name)
{
    platform::gl::RenderDevice* device = renderer_->GetDevice();
    if (!picture || !device)
        return kKaFailed;
    auto* data = new KaConstantTextureData(renderer_);
    // The picture is moved into the device call and is not usable afterwards. If attaching fails,
    // the release destroys the half-built data along with its holder.
    if (!data->GetHolder()->Attach(device->CreateTextureFromPicture(std::move(*picture)))) {
        data->Release();
        return kKaFailed;
    }
    data->SetName(name.c_str());
    *out = data;
    return kKaOk;
}

KaResult KaTextureManager::CreateTextureData(IKavraTextureData** out, const char* path)
{
    if (!out)
        return kKaInvalidArgument;
    // The data is named after the requested path even when the fallback picture takes its place,
    // so the name doesn't tell whether loading worked.
    const std::string resolved = System::NormalizePath(path ? path : "");
    auto picture = path ? platform::picture::LoadPictureFile(resolved) : std::nullopt;
    if (!picture)
        picture = LoadFallbackPicture();
    return MakeLoadedData(out, std::move(picture), resolved);
}

KaResult KaTextureManager::CreateTextureData(IKavraTextureData** out, IO::StreamIO::IKavraStreamReader* stream)
{
    if (!out || !stream)
        return kKaInvalidArgument;
    std::vector<std::uint8_t> bytes;
    std::optional<Picture> picture;
    if (ReadWholeStream(*stream, bytes))
        picture = platform::picture::DecodePicture(bytes.data(), bytes.size());
    // Covers both an unreadable stream and bytes that don't decode. If the fallback can't be
    // loaded either, MakeLoadedData gets an empty picture and fails.
    if (!picture)
        picture = LoadFallbackPicture();
    return MakeLoadedData(out, std::move(picture), "");
}

KaResult KaTextureManager::CreateTextureDataFromMemory(IKavraTextureData** out, const void* bytes, std::size_t size)
{
    if (!out || !bytes)
        return kKaInvalidArgument;
    // Has no fallback, unlike the path and stream versions: bytes that don't decode make the call
    // fail.
    return MakeLoadedData(out, platform::picture::DecodePicture(static_cast<const std::uint8_t*>(bytes), size), "");
}

KaResult KaTextureManager::CreateRenderTargetTextureData(IKavraTextureData** out, std::uint32_t width,
                                                         std::uint32_t height, std::uint32_t)
{
    if (!out)
        return kKaInvalidArgument;
    // The holder is created before the data object, so a failure here leaves nothing to release by
    // hand.
    auto holder = std::make_shared<KaDXTexture>(renderer_);
    if (holder->CreateEx(width, height, kKaUsageRenderTarget, kKaFormatX8R8G8B8, kKaPoolDefault) < 0)
        return kKaFailed;
    auto* data = new KaRenderTargetTextureData(renderer_);
    // Replaces the empty holder that the data's constructor made with the one that has the
    // surface.
    data->SetHolder(std::move(holder));
    *out = data;
    return kKaOk;
}

// Reads the pixels back from the device and encodes them as PNG or JPEG. Only a null texture gives
// kKaInvalidArgument; a null path or another format gives kKaFailed.
KaResult KaTextureManager::SaveToFile(IKavraTexture* texture, const char* path, std::uint32_t format)
{
    if (!texture)
        return kKaInvalidArgument;
    KaDXTexture* holder = KaHolderOf(texture);
    platform::gl::RenderDevice* device = renderer_->GetDevice();
    if (!holder || holder->IsNull() || !device || !path || (format != kKaImagePng && format != kKaImageJpeg))
        return kKaFailed;
    Picture picture;
    if (!device->ReadPixels(*holder->GetTexture(), picture))
        return kKaFailed;
    const auto fileFormat =
        format == kKaImagePng ? platform::picture::ImageFileFormat::Png : platform::picture::ImageFileFormat::Jpeg;
    return platform::picture::SavePictureFile(picture, path, fileFormat) ? kKaOk : kKaFailed;
}

KaResult KaTextureManager::CopyRenderTarget(IKavraTexture* destination, IKavraTexture* source)
{
    if (!destination || !source)
        return kKaInvalidArgument;
    KaDXTexture* to = KaHolderOf(destination);
    KaDXTexture* from = KaHolderOf(source);
    platform::gl::RenderDevice* device = renderer_->GetDevice();
    // Only the destination has to be in the default pool, where CreateRenderTargetTextureData puts
    // its surfaces; the source may come from any pool.
    if (!to || !from || to->IsNull() || from->IsNull() || to->GetPool() != kKaPoolDefault || !device)
        return kKaFailed;
    return device->CopyTexture(*from->GetTexture(), *to->GetTexture()) ? kKaOk : kKaFailed;
}

} // namespace Kavra::Graphics
