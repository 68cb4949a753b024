/*
 * Stores a particle array with its texture and lighting flag, which callers edit in place through
 * raw pointers and the particle drawing reads.
 */
#pragma once
// The engine's particle set.

#include "engine/graphics/IKavraParticles.h"

#include <vector>

namespace Kavra::Graphics {

class KaParticles final : public KaRefCounted<IKavraParticles> {
public:
    explicit KaParticles(IKavraGraphics* graphics);

    IKavraGraphics* GetGraphics() const override { return graphics_; }
    std::uint32_t SetCount(std::uint32_t count) override;
    std::uint32_t Reserved(std::uint32_t) override { return 0; }
    std::uint32_t GetCount() const override { return count_; }
    // The pointer holds until the next SetCount, which rebuilds the array.
    KaParticle* GetParticles() override { return particles_.empty() ? nullptr : particles_.data(); }
    KaParticle* GetParticle(std::uint32_t index) override
    {
        return index < particles_.size() ? &particles_[index] : nullptr;
    }
    void SetTexture(IKavraTexture* texture) override;
    IKavraTexture* GetTexture() const override { return texture_; }
    // Hands out the flag's address, so callers switch lighting by writing through it; any nonzero
    // value turns it on when drawing.
    std::uint32_t* GetLighting() override { return &lighting_; }

private:
    ~KaParticles() override;

    IKavraGraphics* graphics_;
    IKavraTexture* texture_ = nullptr;
    std::uint32_t lighting_ = 0;
    // Equals particles_.size() once SetCount has returned, which lets the drawing loop index up to
    // it.
    std::uint32_t count_ = 0;
    std::vector<KaParticle> particles_;
};

} // namespace Kavra::Graphics
