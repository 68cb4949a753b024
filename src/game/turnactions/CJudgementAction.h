#pragma once
// The thief's judgement: two pictures sweep over the screen and the judged actor dies at
// 1.8 s, a death no revival undoes.

#include "engine/media/eDrawPriority.h"
#include "game/actions/ActAction.h"
#include "game/presentation/AnimPart.h"

#include <array>

class CActor;
class SoundManager;
namespace Kavra {
class CTexCache;
class CTexCacheContainer;
} // namespace Kavra

class CJudgementAction : public ActAction {
public:
    static constexpr float kStrikeTime = 1.8f;
    static constexpr std::int32_t kTextures[2] = {58, 48};
    static constexpr std::int32_t kEffect = 113;
    static constexpr std::int32_t kSe = 93;
    static constexpr std::int32_t kCauseKind = 15; ///< an equipment ability
    static constexpr std::int32_t kCauseId = 66;   ///< the ability Judgment

    /// sound may be null.
    CJudgementAction(CActor* actor, SoundManager* sound);
    ~CJudgementAction() override;
    std::int32_t GetType() const override { return 24; }
    /// Stops the actor's dash, builds the two pictures' keys, takes their textures and lists
    /// the strike; always true.
    bool Prepare() override;
    /// The list and the pictures; done when both have ended.
    bool Update(float dt) override;
    /// The two pictures, each skipped while its texture is not ready.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    /// The judgement picture, among the cut-ins.
    std::int32_t DrawPriority() const override { return Kavra::CutInEffect; }

    const std::array<AnimPart, 2>& Parts() const { return parts_; }

private:
    void Strike();

    CActor* judged_;
    SoundManager* sound_;
    std::array<AnimPart, 2> parts_{};
    Kavra::CTexCacheContainer* bank_ = nullptr;
    std::array<Kavra::CTexCache*, 2> entries_{};
    bool texturesTaken_ = false;
};
