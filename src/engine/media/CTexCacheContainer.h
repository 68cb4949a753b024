#pragma once
// A sprite bank: an archive of pictures (or, nested, of archives of pictures) inside the data
// archive, opened once, handing out reference-counted entries of textures by entry index.

#include "engine/media/CTexCache.h"
#include "platform/RecursiveMutex.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class WorkerThreadPool;

namespace Kavra::Graphics { class IKavraRenderer; }
namespace Kavra::FileArchiver { class KaArchiveManager; }

namespace Kavra {

class CTexCacheContainer {
public:
    /// Opens the data archive's entry of that name as the bank (preloaded unless compressed
    /// entry by entry). A bank that does not open leaves a container whose entries load nothing.
    CTexCacheContainer(const char* bankName, bool nested);
    CTexCacheContainer(const CTexCacheContainer&) = delete;
    CTexCacheContainer& operator=(const CTexCacheContainer&) = delete;
    /// Waits for the loads still queued for this bank, frees entries left in it, closes the bank.
    ~CTexCacheContainer();

    /// The renderer whose texture manager makes every bank's textures (the game manager's);
    /// loads without one make no textures.
    static void SetRenderer(Graphics::IKavraRenderer* renderer);
    static Graphics::IKavraRenderer* GetRenderer();

    /// The first entry of the key with one more reference, or a new one (CreateEntry). Null when
    /// a load at once fails.
    CTexCache* Acquire(std::int32_t key, bool asynchronous);
    /// Always a new entry (reference count 1), loaded at once or queued on the worker pool and
    /// appended to the list. Null when a load at once fails.
    CTexCache* CreateEntry(std::int32_t key, bool asynchronous);
    /// One reference less on the first entry of the key; at 0 the entry leaves the list and its
    /// textures are released. A queued load of it then does nothing. Nothing for an unknown key.
    void Release(std::int32_t key);
    /// Device loss: every entry releases its textures; entries and counts stay.
    void ReleaseTextures();
    /// After a device reset: every entry loads again, at once.
    void RestoreTextures();
    /// Takes the entry out of the list without freeing it; the caller ends it with Dispose.
    void Unlink(CTexCache* entry);

    /// Entries in the list.
    std::int32_t GetCount() const;
    /// References held on the key's entries, summed (0 for a key with none): what its users
    /// still hold, so that a floor's tear-down can be seen to give every one back.
    std::int32_t GetReferences(std::int32_t key) const;
    bool IsOpen() const;

private:
    class LoadJob;

    CTexCache* FindEntry(std::int32_t key) const;
    void Append(CTexCache* entry);
    void Remove(CTexCache* entry);
    void JobPosted();
    void JobEnded();

    WorkerThreadPool* pool_;
    std::unique_ptr<FileArchiver::KaArchiveManager> archive_;
    CTexCache* first_ = nullptr; // guarded by listLock_, as are the links and reference counts
    CTexCache* last_ = nullptr;
    std::int32_t count_ = 0;
    bool nested_;
    mutable platform::RecursiveMutex listLock_;
    platform::RecursiveMutex archiveLock_; // serialises reads of the bank

    std::mutex jobsMutex_;
    std::condition_variable jobsDone_;
    std::int32_t queuedJobs_ = 0; // guarded by jobsMutex_

    friend class CTexCache;
};

} // namespace Kavra
