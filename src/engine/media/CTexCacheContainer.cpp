/*
 * Keeps a linked list of reference-counted texture entries over one opened archive, and loads them
 * either in the caller's thread or through jobs posted to the worker pool. The list operations
 * that callers use hold listLock_, which has to be recursive because Acquire calls CreateEntry
 * with it held. A job does not take that lock: it goes through the entry's own lock and then
 * archiveLock_, the same order a direct load follows under listLock_.
 */
#include "engine/media/CTexCacheContainer.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/thread/Delegator.h"
#include "engine/thread/WorkerThreadPool.h"

#include <atomic>

namespace Kavra {
namespace {

// Atomic because loads on worker threads read it while another thread may be setting it.
std::atomic<Graphics::IKavraRenderer*> bankRenderer{nullptr};

} // namespace

/// The worker job that loads one entry. It holds the entry, so releasing the entry while the
/// job waits is safe, and it counts as queued in the container until it is run or cancelled.
class CTexCacheContainer::LoadJob final : public Delegator {
public:
    LoadJob(CTexCacheContainer* container, CTexCache* entry) : container_(container), entry_(entry)
    {
        // Both counts rise before the job is posted, so a release or the destructor running right
        // after already takes it into account.
        entry_->Hold();
        container_->JobPosted();
    }
    ~LoadJob() override
    {
        entry_->Drop();
        container_->JobEnded(); // last: the container may go right after
    }
    void Run() override { entry_->Load(container_->archive_.get(), container_->nested_); }

private:
    CTexCacheContainer* container_;
    CTexCache* entry_;
};

CTexCacheContainer::CTexCacheContainer(const char* bankName, bool nested)
    : pool_(WorkerThreadPool::Instance()), archive_(std::make_unique<FileArchiver::KaArchiveManager>()),
      nested_(nested)
{
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    if (bankName && archive_->OpenFromArchive(&FileArchiver::GetDataArchive(), bankName, &key) &&
        !archive_->IsCompressedEach())
        archive_->PreloadAll();
}

CTexCacheContainer::~CTexCacheContainer()
{
    {
        // Running jobs use archive_ and archiveLock_, so none may be left when the members go.
        std::unique_lock<std::mutex> lock(jobsMutex_);
        jobsDone_.wait(lock, [this] { return queuedJobs_ == 0; });
    }
    while (first_) {
        CTexCache* entry = first_;
        // Unlinked first, because Dispose may free the entry and its links with it.
        Remove(entry);
        entry->Dispose();
    }
    archive_->Close();
}

void CTexCacheContainer::SetRenderer(Graphics::IKavraRenderer* renderer) { bankRenderer.store(renderer); }

Graphics::IKavraRenderer* CTexCacheContainer::GetRenderer() { return bankRenderer.load(); }

CTexCache* CTexCacheContainer::Acquire(std::int32_t key, bool asynchronous)
{
    TexCacheLockHold hold(listLock_);
    // A listed entry is returned whatever asynchronous says; its queued load may not have run yet,
    // so it can still be without textures.
    if (CTexCache* entry = FindEntry(key)) {
        ++entry->refCount_;
        return entry;
    }
    return CreateEntry(key, asynchronous);
}

CTexCache* CTexCacheContainer::CreateEntry(std::int32_t key, bool asynchronous)
{
    TexCacheLockHold hold(listLock_);
    auto* entry = new CTexCache(this);
    entry->key_ = key;
    entry->refCount_ = 1;
    if (asynchronous) {
        WorkerThreadPool::Post(new LoadJob(this, entry));
    } else if (!entry->Load(archive_.get(), nested_)) {
        // The entry is not listed and no job holds it, so this drops its only hold and frees it.
        entry->Dispose();
        return nullptr;
    }
    Append(entry);
    return entry;
}

void CTexCacheContainer::Release(std::int32_t key)
{
    TexCacheLockHold hold(listLock_);
    CTexCache* entry = FindEntry(key);
    if (!entry)
        return;
    if (entry->refCount_ > 0)
        --entry->refCount_;
    // Where CreateEntry made duplicates of a key, the next call then reaches the following entry.
    if (entry->refCount_ == 0) {
        Remove(entry);
        entry->Dispose();
    }
}

void CTexCacheContainer::ReleaseTextures()
{
    TexCacheLockHold hold(listLock_);
    for (CTexCache* entry = first_; entry; entry = entry->next_)
        entry->ReleaseTextures();
}

void CTexCacheContainer::RestoreTextures()
{
    TexCacheLockHold hold(listLock_);
    for (CTexCache* entry = first_; entry; entry = entry->next_)
        entry->Load(archive_.get(), nested_);
}

void CTexCacheContainer::Unlink(CTexCache* entry)
{
    TexCacheLockHold hold(listLock_);
    // The walk proves membership: Remove on an entry already out, whose links are both null, would
    // set first_ and last_ to null and lose the whole list.
    for (CTexCache* listed = first_; listed; listed = listed->next_)
        if (listed == entry) {
            Remove(entry);
            return;
        }
}

std::int32_t CTexCacheContainer::GetCount() const
{
    TexCacheLockHold hold(listLock_);
    return count_;
}

std::int32_t CTexCacheContainer::GetReferences(std::int32_t key) const
{
    TexCacheLockHold hold(listLock_);
    std::int32_t references = 0;
    // Duplicates count together: two Acquire calls and one later CreateEntry for key 7 give 2 + 1
    // = 3.
    for (CTexCache* entry = first_; entry; entry = entry->next_)
        references += entry->key_ == key ? entry->refCount_ : 0;
    return references;
}

bool CTexCacheContainer::IsOpen() const { return archive_->IsOpen(); }

CTexCache* CTexCacheContainer::FindEntry(std::int32_t key) const
{
    for (CTexCache* entry = first_; entry; entry = entry->next_)
        if (entry->key_ == key)
            return entry;
    return nullptr;
}

void CTexCacheContainer::Append(CTexCache* entry)
{
    // In an empty list last_ is null, so the entry becomes first_ as well as last_.
    entry->previous_ = last_;
    entry->next_ = nullptr;
    (last_ ? last_->next_ : first_) = entry;
    last_ = entry;
    ++count_;
}

void CTexCacheContainer::Remove(CTexCache* entry)
{
    (entry->previous_ ? entry->previous_->next_ : first_) = entry->next_;
    (entry->next_ ? entry->next_->previous_ : last_) = entry->previous_;
    entry->previous_ = entry->next_ = nullptr;
    --count_;
}

void CTexCacheContainer::JobPosted()
{
    std::lock_guard<std::mutex> lock(jobsMutex_);
    ++queuedJobs_;
}

void CTexCacheContainer::JobEnded()
{
    std::lock_guard<std::mutex> lock(jobsMutex_);
    if (--queuedJobs_ == 0)
        jobsDone_.notify_all();
}

} // namespace Kavra
