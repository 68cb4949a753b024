#pragma once
// A floor object (kind 1) that plays one sprite-sheet animation of the effect bank: hit
// sparks, explosions, auras, markers. It loops, then holds its last frame or retires itself.

#include "game/objects/IGameObj.h"

#include <cstdint>

class CGameObjManager;
struct EffectRecord;

namespace Kavra {
class CTexCache;
}

class CEffect : public IGameObj {
public:
    /// An effect of record `effectId` (which must name a record) owned by the manager; its
    /// texture is set by the manager.
    CEffect(CGameObjManager& owner, std::uint32_t& idCounter, std::int32_t effectId);
    ~CEffect() override;

    /// The floor-object record, then effect id, retireWhenDone, value and blend mode (13 bytes).
    void Save(Serializer& out) const override;
    /// Reads what Save writes; an effect id other than the one the effect was made with fails
    /// the reader.
    void Load(Deserializer& in) override;
    std::int32_t GetGameObjType() const override { return kGameObjEffect; }
    /// Effects have no name: null.
    const char* GetName() const override { return nullptr; }
    /// Plays the clock; at the end of the loops the effect retires itself or holds the last frame.
    void Update(float seconds) override;
    /// Draws the current frame with the effect's blend mode, tint and alpha; nothing while the
    /// texture is busy or missing, or when no animation plays.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const override;
    /// No loops remain and the last frame is reached.
    bool IsStopAnim() const override;
    /// Starts (or restarts) the effect's one animation; the id becomes the current animation.
    void SetAnim(std::int32_t animId) override;

    /// The frame index shown now (reversed effects count down), or -1 when nothing plays.
    std::int32_t CurrentFrame() const;
    std::int32_t GetEffectId() const { return effectId_; }
    /// Switches the effect record the effect shows (a timed step can change an aura's look);
    /// the caller swaps the bank entry to match with SetTextureEntry. An unknown id shows nothing.
    void SetEffectId(std::int32_t effectId);
    const EffectRecord* GetRecord() const { return record_; }
    /// The bank entry the frames are drawn from (the manager acquires and releases it by effect id).
    void SetTextureEntry(Kavra::CTexCache* texture) { texture_ = texture; }
    Kavra::CTexCache* GetTexture() const { return texture_; }

    bool retireWhenDone = true;
    bool reversed = false;
    std::int32_t value = -1;     // saved; the effect itself never reads it
    std::int32_t blendMode = 2;  // the sprite drawer's blend mode for this effect
    std::int32_t restartFrame = -1; // above 0: later loops start at this frame

private:
    CGameObjManager& owner_;
    std::int32_t effectId_;
    Kavra::CTexCache* texture_ = nullptr;
    const EffectRecord* record_;
};
