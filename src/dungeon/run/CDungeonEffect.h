#pragma once
// The full-screen screen effect of a floor (the poison haze and the like): one bank of a small
// table, one animated part looping over the screen. The scripts start and stop it; the
// progress record keeps the bank and the animation (each + 1) so a resumed floor restarts it.

#include "engine/media/ScreenFade.h"
#include "game/turns/IScreenEffect.h"
#include "game/presentation/AnimPart.h"

#include <cstdint>
#include <memory>
#include <span>

class FloorState;
namespace Kavra {
class CTexCache;
class CTexCacheContainer;
} // namespace Kavra
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class CDungeonEffect : public IScreenEffect {
public:
    /// The banks the effect can open, by index.
    static std::span<const char* const> BankNames();

    /// `floor` (may be null) is the record that keeps the running bank and animation.
    explicit CDungeonEffect(FloorState* floor);
    ~CDungeonEffect() override;
    CDungeonEffect(const CDungeonEffect&) = delete;
    CDungeonEffect& operator=(const CDungeonEffect&) = delete;

    /// Opens the bank of that table index (another index closes the bank); false when out of range.
    bool SetBank(std::int32_t index);
    /// Stops the running animation and starts this one (a texture entry of the bank); false
    /// without a bank or for an animation the bank's key table lacks.
    bool Play(std::int32_t animation);
    /// Stops what runs and starts the screen effect of that kind (an animation of the poison
    /// haze's bank); false when the kind is not one.
    bool Start(std::int32_t kind) override;
    /// Releases the texture and the part; the record keeps no animation. A flash goes on.
    void Stop() override;
    Kavra::ScreenFade& Flash() override { return flash_; }
    /// Advances the part's position and frame keys, looping as its flags say, and the flash.
    void Update(float dt);
    /// Draws the part when its texture is there (a busy texture skips the frame), then the
    /// flash over it.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer);
    /// Releases and restores the bank's textures around a device reset.
    void OnLostDevice();
    void OnResetDevice();

    std::int32_t GetBank() const { return bank_; }
    std::int32_t GetAnimation() const { return animation_; }
    const AnimPart* GetPart() const { return part_.get(); }

private:
    FloorState* floor_;
    std::unique_ptr<Kavra::CTexCacheContainer> container_;
    std::int32_t bank_ = -1;
    std::int32_t animation_ = -1;
    std::unique_ptr<AnimPart> part_;
    Kavra::CTexCache* entry_ = nullptr;
    Kavra::ScreenFade flash_;
};
