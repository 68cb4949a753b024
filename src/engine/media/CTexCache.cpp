#include "engine/media/CTexCache.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/media/CTexCacheContainer.h"

namespace Kavra {
namespace {

using FileArchiver::KaArchiveManager;

/// A texture of the picture bytes, or null when there are none or no texture can be made.
Graphics::IKavraTexture* MakeTexture(const std::uint8_t* bytes, std::uint32_t size)
{
    Graphics::IKavraRenderer* renderer = CTexCacheContainer::GetRenderer();
    Graphics::IKavraTextureManager* manager = renderer ? renderer->GetTextureManager() : nullptr;
    Graphics::IKavraTexture* texture = nullptr;
    if (!manager || !bytes || manager->CreateTextureFromMemory(&texture, bytes, size) < 0)
        return nullptr;
    return texture;
}

} // namespace

CTexCache::CTexCache(CTexCacheContainer* container) : container_(container) {}

CTexCache::~CTexCache() { ReleaseTexturesLocked(); }

void CTexCache::Drop()
{
    if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void CTexCache::Discard()
{
    TexCacheLockHold hold(lock_);
    ReleaseTexturesLocked();
    discarded_ = true;
}

void CTexCache::Dispose()
{
    Discard();
    Drop();
}

bool CTexCache::Load(KaArchiveManager* bank, bool nested)
{
    TexCacheLockHold hold(lock_);
    if (discarded_ || !bank)
        return false;
    // A reload without a release before it would otherwise leak the textures it holds.
    ReleaseTexturesLocked();
    return nested ? LoadNested(bank) : LoadPicture(bank);
}

bool CTexCache::LoadPicture(KaArchiveManager* bank)
{
    TexCacheLockHold archive(container_->archiveLock_);
    const auto data = FileArchiver::ReadArchiveData(bank, std::uint32_t(key_));
    textures_ = std::make_unique<Graphics::IKavraTexture*[]>(1);
    textures_[0] = MakeTexture(data.Data(), data.Size());
    textureCount_ = 1;
    return true;
}

bool CTexCache::LoadNested(KaArchiveManager* bank)
{
    KaArchiveManager inner;
    {
        TexCacheLockHold archive(container_->archiveLock_);
        const auto data = FileArchiver::ReadArchiveData(bank, std::uint32_t(key_));
        // An archive in memory is read through its preloaded blocks only, whatever its storage
        // (an inner archive compressed entry by entry included): every picture is in the inner
        // archive's own blocks before the outer entry's bytes go.
        const std::uint8_t key = FileArchiver::kArchiveKeyByte;
        if (!data || !inner.OpenFromMemory(data.Data(), data.Size(), &key) || !inner.PreloadAll())
            return false;
    }
    const std::int32_t count = std::int32_t(inner.GetEntryCount());
    textures_ = std::make_unique<Graphics::IKavraTexture*[]>(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        const std::uint8_t* bytes = inner.GetEntryData(std::uint32_t(i), &size);
        textures_[i] = MakeTexture(bytes, size);
    }
    textureCount_ = count;
    return true;
}

void CTexCache::ReleaseTextures()
{
    TexCacheLockHold hold(lock_);
    ReleaseTexturesLocked();
}

void CTexCache::ReleaseTexturesLocked()
{
    for (std::int32_t i = 0; i < textureCount_; ++i)
        Graphics::KaSafeRelease(textures_[i]);
    textures_.reset();
    textureCount_ = 0;
}

Graphics::IKavraTexture* CTexCache::TryGetTexture(std::int32_t index)
{
    if (!lock_.TryLock())
        return nullptr;
    Graphics::IKavraTexture* texture = nullptr;
    if (textures_ && index >= 0 && index < textureCount_)
        texture = textures_[index];
    lock_.Unlock();
    return texture;
}

} // namespace Kavra
