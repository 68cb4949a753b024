/*
 * Answers mesh queries with fixed values and the stored graphics pointer, which is handed out
 * without an added reference; the private destructor leaves destruction to the reference count.
 */
#pragma once
// A static mesh; its animated hierarchy stays empty.

#include "engine/graphics/IKavraMesh.h"

namespace Kavra::Graphics {

class KaStaticMesh final : public KaRefCounted<IKavraStaticMesh> {
public:
    explicit KaStaticMesh(IKavraGraphics* graphics);

    IKavraGraphics* GetGraphics() const override { return graphics_; }
    std::uint32_t GetKind() const override { return kKaMeshStatic; }
    std::uint32_t GetReservedValue() const override { return 4; }
    bool HasHierarchy() const override { return false; }

private:
    ~KaStaticMesh() override;

    IKavraGraphics* graphics_;
};

} // namespace Kavra::Graphics
