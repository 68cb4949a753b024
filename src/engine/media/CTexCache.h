#pragma once
// One entry of a sprite bank: the textures made from one bank entry (one picture, or every
// picture of a nested archive). Loaded at once or by a worker job; drawing code asks for a
// texture without waiting and gets null while a load holds the entry.

#include "platform/RecursiveMutex.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Kavra::Graphics { class IKavraTexture; }
namespace Kavra::FileArchiver { class KaArchiveManager; }

namespace Kavra {

class CTexCacheContainer;

/// Holds a bank lock for a scope.
class TexCacheLockHold {
public:
    explicit TexCacheLockHold(platform::RecursiveMutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~TexCacheLockHold() { mutex_.Unlock(); }
    TexCacheLockHold(const TexCacheLockHold&) = delete;
    TexCacheLockHold& operator=(const TexCacheLockHold&) = delete;

private:
    platform::RecursiveMutex& mutex_;
};

class CTexCache {
public:
    CTexCache(const CTexCache&) = delete;
    CTexCache& operator=(const CTexCache&) = delete;

    /// Makes the textures of this entry's bank entry, replacing any it holds; holds the entry's
    /// lock throughout. False for a nested entry whose data or inner archive cannot be read, and
    /// for an entry that was released before its load ran. A picture that cannot be made leaves
    /// a null texture in its place.
    bool Load(FileArchiver::KaArchiveManager* bank, bool nested);
    /// Releases every texture (waits for a running load); the count becomes 0.
    void ReleaseTextures();
    /// The texture at index without waiting (no reference added): null while a load holds the
    /// entry, for an index outside 0..count-1 and when not loaded.
    Graphics::IKavraTexture* TryGetTexture(std::int32_t index);
    /// Ends an entry that the caller took out of its container with Unlink: its textures go, and
    /// the entry is freed once no queued load refers to it.
    void Dispose();

    /// The bank entry index; -1 until set.
    std::int32_t GetKey() const { return key_; }
    /// Guarded by the container's list lock.
    std::int32_t GetRefCount() const { return refCount_; }

private:
    friend class CTexCacheContainer;

    explicit CTexCache(CTexCacheContainer* container);
    ~CTexCache();

    /// Lifetime holds, apart from the reference count users see: the container's list holds the
    /// entry once and every queued load once more, so a load that outlives a release finds the
    /// entry still there (and discarded).
    void Hold() { holds_.fetch_add(1, std::memory_order_relaxed); }
    void Drop();
    /// Under the entry's lock: the textures go and no later load may run.
    void Discard();
    void ReleaseTexturesLocked();
    bool LoadPicture(FileArchiver::KaArchiveManager* bank);
    bool LoadNested(FileArchiver::KaArchiveManager* bank);

    std::unique_ptr<Graphics::IKavraTexture*[]> textures_; // guarded by lock_; one reference each
    std::int32_t textureCount_ = 0;                         // guarded by lock_
    std::int32_t key_ = -1;
    std::int32_t refCount_ = 0; // guarded by the container's list lock
    CTexCache* previous_ = nullptr;
    CTexCache* next_ = nullptr;
    CTexCacheContainer* container_;
    platform::RecursiveMutex lock_;
    bool discarded_ = false; // guarded by lock_
    std::atomic<std::int32_t> holds_{1};
};

} // namespace Kavra
