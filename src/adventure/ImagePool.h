#pragma once
// The story player's free images: records that never move, so the player may keep pointers
// to them while images are added.

#include "adventure/BlockList.h"
#include "adventure/CAdvImage.h"

class ImagePool : public BlockList<CAdvImage> {
public:
    /// Destroys every image (each gives its slot back); the blocks stay for reuse.
    void DestroyAll() { Clear(); }
};
