#pragma once
// One picture of "adventure.cat" as the story layer holds it: the engine texture once loaded,
// its loading state and the number of objects that show it.

#include <atomic>
#include <cstdint>

namespace Kavra::Graphics { class IKavraTexture; }

struct AdvTextureSlot {
    enum State : std::uint8_t {
        Idle = 0,    ///< not wanted, or given back
        Queued = 1,  ///< waiting in the streamer's queue (and only then in it)
        Loading = 2, ///< being made into a texture
        Loaded = 3,  ///< texture holds the picture
        Failed = 4,  ///< the entry could not be made into a texture; not tried again until given back
    };

    Kavra::Graphics::IKavraTexture* texture = nullptr; ///< guarded by the streamer's queue lock
    std::uint16_t entry = 0;                            ///< index in "adventure.cat"
    std::uint8_t state = Idle;                          ///< guarded by the streamer's queue lock
    /// Holders; counted on the game thread and read by the loader, so atomic and wide enough
    /// never to wrap.
    std::atomic<std::uint32_t> references{0};
};
