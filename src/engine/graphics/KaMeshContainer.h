#pragma once
// One mesh of a frame, with its materials and skinning. No loader of the engine makes
// these, so every frame's list stays empty; the record keeps the link the drawing follows.

namespace Kavra::Graphics {

struct KaMeshContainer {
    KaMeshContainer* next = nullptr;
};

} // namespace Kavra::Graphics
