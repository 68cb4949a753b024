/*
 * Loads story pictures on a background thread and shares each one among its holders by a count.
 * Request counts a holder and queues an idle slot; LoaderLoop takes slots from the queue,
 * LoadEntry makes the texture and Settle files the result. A thread that needs a picture at once
 * goes through TextureOf, which does the same load itself. Slot states, textures and the queue
 * change under queueLock_, while loadLock_ covers one load of the loader and is taken first where
 * both are held. Suspend and Resume pause the loader and bring loaded pictures back through the
 * queue.
 */
#include "adventure/AdvTextureStreamer.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraTextureManager.h"

#include <cstdlib>
#include <thread>

using Kavra::FileArchiver::KaArchiveManager;
using Kavra::Graphics::IKavraTexture;

AdvTextureStreamer::AdvTextureStreamer()
{
    // Slot index and archive entry are the same number, which is what lets SlotOf index the array
    // directly.
    for (std::uint16_t i = 0; i < kSlotCount; ++i)
        slots_[i].entry = i;
}

AdvTextureStreamer::~AdvTextureStreamer() { Close(); }

AdvTextureStreamer& AdvTextureStreamer::Instance()
{
    static AdvTextureStreamer streamer;
    return streamer;
}

bool AdvTextureStreamer::Open(KaArchiveManager& parent, Kavra::Graphics::IKavraTextureManager* textures)
{
    // Closing first also clears a pause left in flags_, so a newly opened streamer starts loading.
    Close();
    if (!textures)
        return false;
    auto archive = std::make_unique<KaArchiveManager>();
    const std::uint8_t key = Kavra::FileArchiver::kArchiveKeyByte;
    if (!archive->OpenFromArchive(&parent, kArchiveName, &key))
        return false;
    // Entries stored whole are read into memory once, so each load is a conversion only.
    if (!(archive->GetFlags() & Kavra::FileArchiver::Format::kFlagCompressedEach) && !archive->PreloadAll())
        return false;
    archive_ = archive.release();
    textures_ = textures;
    // The event, archive and texture manager are all in place before the thread starts, because
    // LoaderLoop uses them without checking for the event.
    wake_ = std::make_unique<platform::Event>(false, false);
    loader_.SetRunCallback([this](void*) { LoaderLoop(); }, this);
    if (!loader_.Start()) {
        Close();
        return false;
    }
    return true;
}

// The queue is emptied first so the loader has little left to do, and the thread is joined before
// the event, textures and archive go, since it uses them until it ends. Works on a streamer that
// was not opened or only partly opened, as Open relies on.
void AdvTextureStreamer::Close()
{
    {
        std::lock_guard queue(queueLock_);
        for (AdvTextureSlot* slot : queue_)
            slot->state = AdvTextureSlot::Idle;
        queue_.clear();
    }
    if (loader_.HasHandle()) {
        // The stop flag is set before the wake, so a loader roused from its wait sees it when it
        // tests the loop condition.
        flags_.fetch_or(kStop);
        wake_->Set();
        loader_.Join();
    }
    wake_.reset();
    flags_.store(0);
    {
        // Holders keep their slots (and their counts) past the close; only the pictures go.
        std::lock_guard queue(queueLock_);
        for (AdvTextureSlot& slot : slots_) {
            if (slot.texture) {
                slot.texture->Release();
                slot.texture = nullptr;
            }
            slot.state = AdvTextureSlot::Idle;
        }
    }
    if (archive_) {
        Kavra::FileArchiver::ReleaseArchive(archive_);
        archive_ = nullptr;
    }
    textures_ = nullptr;
}

AdvTextureSlot* AdvTextureStreamer::Request(int entry)
{
    AdvTextureSlot* slot = SlotOf(entry);
    if (!slot)
        return nullptr;
    // Counted before it is queued: a loader that finished first would take it for unwanted.
    slot->references.fetch_add(1);
    bool queued = false;
    {
        std::lock_guard queue(queueLock_);
        // Slots already queued, loading or loaded are shared as they are, and a failed one stays
        // failed, so its holder gets a slot without a texture.
        if (slot->state == AdvTextureSlot::Idle) {
            Enqueue(*slot);
            queued = true;
        }
    }
    if (queued)
        wake_->Set();
    return slot;
}

void AdvTextureStreamer::GiveBack(AdvTextureSlot* slot)
{
    if (!slot)
        return;
    std::uint32_t count = slot->references.load();
    // The exchange refreshes count when another thread got in between, and the test for zero keeps
    // a surplus call from wrapping the counter. After success count still holds the value before
    // the decrement, so 1 means this call gave back the last reference.
    while (count > 0 && !slot->references.compare_exchange_weak(count, count - 1)) {
    }
    if (count == 1)
        Release(slot);
}

// Does not look at the reference count itself, so callers must have given up the last holder.
// After it a slot is idle, except one being loaded, which Settle deals with.
void AdvTextureStreamer::Release(AdvTextureSlot* slot)
{
    if (!slot)
        return;
    std::lock_guard queue(queueLock_);
    switch (slot->state) {
    case AdvTextureSlot::Queued:
        Unqueue(*slot);
        slot->state = AdvTextureSlot::Idle;
        break;
    case AdvTextureSlot::Loaded:
        if (slot->texture)
            slot->texture->Release();
        slot->texture = nullptr;
        slot->state = AdvTextureSlot::Idle;
        break;
    case AdvTextureSlot::Failed:
        slot->state = AdvTextureSlot::Idle; // a later request tries the entry again, once
        break;
    default:
        break; // the loader drops a load in flight that nobody holds any more
    }
}

// Needs a slot that somebody holds, since Settle drops the texture of one without references.
// While paused the load is refused and the slot goes back into the queue.
void AdvTextureStreamer::EnsureLoaded(AdvTextureSlot* slot)
{
    if (!slot || !archive_)
        return;
    std::unique_lock queue(queueLock_);
    while (slot->state == AdvTextureSlot::Loading) {
        // The loader has it: wait for its load to end (it may not have begun yet).
        queue.unlock();
        { std::lock_guard wait(loadLock_); }
        std::this_thread::yield();
        queue.lock();
    }
    if (slot->texture || slot->state == AdvTextureSlot::Failed)
        return;
    if (slot->state == AdvTextureSlot::Queued)
        Unqueue(*slot);
    // Marked loading while out of the queue, so the state always says whether it is queued.
    slot->state = AdvTextureSlot::Loading;
    // The lock is let go for the load so that other threads can go on queueing; the Loading state
    // keeps them from starting the same slot.
    queue.unlock();
    IKavraTexture* texture = nullptr;
    const LoadResult result = LoadEntry(slot->entry, &texture);
    queue.lock();
    Settle(*slot, result, texture);
}

IKavraTexture* AdvTextureStreamer::TextureOf(AdvTextureSlot* slot)
{
    if (!slot)
        return nullptr;
    {
        std::lock_guard queue(queueLock_);
        if (slot->texture)
            return slot->texture;
    }
    EnsureLoaded(slot);
    std::lock_guard queue(queueLock_);
    return slot->texture;
}

// Holding loadLock_ waits out a load in progress, so its texture is already filed and is released
// here with the others. A slot the loader has taken but not begun meets the pause in LoadEntry and
// is queued again. Failed slots stay failed.
void AdvTextureStreamer::Suspend()
{
    std::lock_guard load(loadLock_);
    flags_.fetch_or(kPaused);
    std::lock_guard queue(queueLock_);
    for (AdvTextureSlot& slot : slots_) {
        if (slot.state != AdvTextureSlot::Loaded)
            continue;
        if (slot.texture)
            slot.texture->Release();
        slot.texture = nullptr;
        Enqueue(slot);
    }
}

void AdvTextureStreamer::Resume()
{
    flags_.fetch_and(~kPaused);
    if (wake_)
        wake_->Set();
}

// Also null while closed, so Request hands out no slots without an archive behind them.
AdvTextureSlot* AdvTextureStreamer::SlotOf(int entry)
{
    if (!archive_ || entry < 0 || entry >= kSlotCount)
        return nullptr;
    return &slots_[entry];
}

std::uint8_t AdvTextureStreamer::StateOf(const AdvTextureSlot* slot)
{
    std::lock_guard queue(queueLock_);
    return slot ? slot->state : std::uint8_t(AdvTextureSlot::Idle);
}

std::size_t AdvTextureStreamer::QueuedCount()
{
    std::lock_guard queue(queueLock_);
    return queue_.size();
}

void AdvTextureStreamer::LoaderLoop()
{
    while (!(flags_.load() & kStop)) {
        AdvTextureSlot* slot = TakeNext();
        // An empty queue and a pause both end up here. The loop tests the queue again after each
        // wake, so a wake without work merely leads to another wait.
        if (!slot) {
            wake_->Wait();
            continue;
        }
        // Kept through Settle, so Suspend cannot slip in between making a texture and storing it.
        std::lock_guard load(loadLock_);
        IKavraTexture* texture = nullptr;
        const LoadResult result = LoadEntry(slot->entry, &texture);
        std::lock_guard queue(queueLock_);
        Settle(*slot, result, texture);
    }
}

AdvTextureSlot* AdvTextureStreamer::TakeNext()
{
    if (flags_.load() & kPaused)
        return nullptr;
    std::lock_guard queue(queueLock_);
    if (queue_.empty())
        return nullptr;
    AdvTextureSlot* slot = queue_.front();
    queue_.pop_front();
    slot->state = AdvTextureSlot::Loading;
    return slot;
}

// Expects queueLock_ held and the slot out of the queue. Holders may have gone during the load, in
// which case the new texture is released at once.
void AdvTextureStreamer::Settle(AdvTextureSlot& slot, LoadResult result, IKavraTexture* texture)
{
    if (slot.references.load() == 0) {
        if (texture)
            texture->Release();
        slot.state = AdvTextureSlot::Idle;
        return;
    }
    switch (result) {
    case LoadResult::Loaded:
        slot.texture = texture;
        slot.state = AdvTextureSlot::Loaded;
        break;
    case LoadResult::Paused:
        Enqueue(slot); // loads again after Resume
        break;
    case LoadResult::Failed:
        // Not queued again: an entry that cannot be read would otherwise be retried forever.
        slot.state = AdvTextureSlot::Failed;
        break;
    }
}

AdvTextureStreamer::LoadResult AdvTextureStreamer::LoadEntry(std::uint16_t entry, IKavraTexture** out)
{
    // Tested again here because a pause can come after TakeNext has handed out the slot.
    if (flags_.load() & kPaused)
        return LoadResult::Paused;
    if (!archive_ || !textures_ || entry >= archive_->GetEntryCount())
        return LoadResult::Failed;
    std::uint32_t size = 0;
    const std::uint8_t* bytes = archive_->GetEntryData(entry, &size);
    std::uint8_t* copy = nullptr;
    // Preloaded data belongs to the archive and is not freed here. An entry compressed on its own
    // is unpacked into a buffer this method frees once the texture is made; copy stays null
    // otherwise, and freeing null does nothing.
    if (!bytes && archive_->IsCompressedEach())
        bytes = copy = archive_->ReadEntry(entry, &size);
    if (!bytes || size == 0) {
        std::free(copy);
        return LoadResult::Failed;
    }
    const auto result = textures_->CreateTextureFromMemory(out, bytes, size);
    std::free(copy);
    if (result < 0 || !*out) {
        *out = nullptr;
        return LoadResult::Failed;
    }
    return LoadResult::Loaded;
}

// Caller holds queueLock_. Adding to the list and setting the state go together, so that Queued
// means the slot is in the list exactly once.
void AdvTextureStreamer::Enqueue(AdvTextureSlot& slot)
{
    queue_.push_back(&slot);
    slot.state = AdvTextureSlot::Queued;
}

void AdvTextureStreamer::Unqueue(AdvTextureSlot& slot) { queue_.remove(&slot); }
