#pragma once
// Turns the entries of "adventure.cat" into textures on a loader thread of its own, one
// reference-counted slot per entry, so a picture shown by several objects loads once. A slot
// drawn before the loader reached it is loaded at once on the drawing thread.

#include "adventure/AdvTextureSlot.h"
#include "engine/thread/Thread.h"
#include "platform/Event.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

namespace Kavra::FileArchiver { class KaArchiveManager; }
namespace Kavra::Graphics { class IKavraTextureManager; }

class AdvTextureStreamer {
public:
    static constexpr std::uint16_t kSlotCount = 260;
    static constexpr char kArchiveName[] = "adventure.cat";

    AdvTextureStreamer();
    AdvTextureStreamer(const AdvTextureStreamer&) = delete;
    AdvTextureStreamer& operator=(const AdvTextureStreamer&) = delete;
    /// Closes the streamer.
    ~AdvTextureStreamer();

    /// The one streamer of the story layer.
    static AdvTextureStreamer& Instance();

    /// Closes, then opens "adventure.cat" of the parent archive and starts the loader, which
    /// makes textures with the given manager (neither owned; both outlive the open streamer).
    /// False when the sub-archive cannot be opened or preloaded, or without a texture manager;
    /// the streamer is then closed.
    bool Open(Kavra::FileArchiver::KaArchiveManager& parent, Kavra::Graphics::IKavraTextureManager* textures);
    /// Stops the loader, releases every texture and closes the sub-archive. Slots stay valid,
    /// so holders may still give them back afterwards.
    void Close();
    bool IsOpen() const { return archive_ != nullptr; }

    /// Counts a holder of the entry's slot and queues it when idle; null when closed or when
    /// the entry is not below kSlotCount.
    AdvTextureSlot* Request(int entry);
    /// A holder is done with the slot (null allowed): lowers its references and releases the
    /// slot when the last one goes.
    void GiveBack(AdvTextureSlot* slot);
    /// Un-queues or frees the texture of a slot nobody holds.
    void Release(AdvTextureSlot* slot);
    /// Makes the slot's texture available now, loading it on this thread when the loader has
    /// not; the texture stays null while paused or when the entry cannot be loaded.
    void EnsureLoaded(AdvTextureSlot* slot);
    /// The slot's texture, loaded now when still missing; null for a null slot or when it
    /// cannot be loaded now.
    Kavra::Graphics::IKavraTexture* TextureOf(AdvTextureSlot* slot);
    /// Releases every loaded texture, queues the slots again and pauses the loader.
    void Suspend();
    /// Lets the loader go on; the queued slots load in queue order.
    void Resume();
    bool IsPaused() const { return flags_.load() & kPaused; }

    /// The slot of the entry (no reference added); null when closed or out of range.
    AdvTextureSlot* SlotOf(int entry);
    /// The slot's loading state, read under the queue lock (AdvTextureSlot::State).
    std::uint8_t StateOf(const AdvTextureSlot* slot);
    /// The number of slots waiting for the loader.
    std::size_t QueuedCount();

private:
    enum Flag : std::int32_t { kStop = 1 << 0, kPaused = 1 << 1 };
    enum class LoadResult { Loaded, Paused, Failed };

    void LoaderLoop();
    /// Takes the first queued slot and marks it loading; null when paused or the queue is empty.
    AdvTextureSlot* TakeNext();
    /// Files the result of a load of the slot, under the queue lock.
    void Settle(AdvTextureSlot& slot, LoadResult result, Kavra::Graphics::IKavraTexture* texture);
    LoadResult LoadEntry(std::uint16_t entry, Kavra::Graphics::IKavraTexture** out);
    void Enqueue(AdvTextureSlot& slot);
    void Unqueue(AdvTextureSlot& slot);

    std::array<AdvTextureSlot, kSlotCount> slots_;
    std::list<AdvTextureSlot*> queue_;             // guarded by queueLock_
    Kavra::FileArchiver::KaArchiveManager* archive_ = nullptr;
    Kavra::Graphics::IKavraTextureManager* textures_ = nullptr;
    Thread loader_;
    std::mutex queueLock_;                         // the queue, slot states and textures
    std::mutex loadLock_;                          // one load of the loader; taken before queueLock_
    std::unique_ptr<platform::Event> wake_;
    std::atomic<std::int32_t> flags_{0};
};
