#pragma once
// The background of a story scene: the current picture (as an image) and a next picture that
// a switch brings in, by cross-fade or through a rule picture. Without a usable pixel
// program a rule transition becomes a fade.

#include "adventure/CAdvImage.h"
#include "engine/media/CTransitionShader.h"

namespace Kavra::Graphics { class IKavraRenderer; class IKavraTexture; }

class CAdvBackground : public CAdvImage {
public:
    enum SwitchMode : std::int32_t { SwitchNone = 0, SwitchFade = 1, SwitchTransition = 2 };
    /// Background pictures are 1440 x 810, shown at scale 1 around the screen centre.
    static constexpr Kavra::Graphics::KaRectF kPictureRect{0, 0, 1440, 810};
    static constexpr int kFirstRuleEntry = 136;
    static constexpr int kLastRuleEntry = 165;
    /// Pixel program version 2.0, the least the rule transition needs.
    static constexpr std::uint32_t kTransitionPixelShader = 0xFFFF0200u;

    /// Uses the renderer (not owned; null allowed) for rule transitions when its settings
    /// require pixel programs of version 2.0 or later.
    explicit CAdvBackground(Kavra::Graphics::IKavraRenderer* renderer = nullptr);
    /// Gives back the next and rule slots (the image gives back its own).
    ~CAdvBackground() override;

    /// Gives back the next picture; a negative entry clears its rectangle, any other takes the
    /// entry's slot and the rectangle.
    void SetNext(int entry, const Kavra::Graphics::KaRectF& rect);
    /// Makes the next picture current at once; nothing without one.
    void SwitchNow();
    /// Cross-fades to the next picture over the duration; nothing without one.
    void BeginFade(float duration);
    /// Brings in the next picture through rule picture ruleId (entry ruleId + 136, taken only in
    /// 0..165); a fade of the same duration without a usable program; nothing without a next picture.
    void BeginTransition(int ruleId, float vague, float duration, float ruleScaleX, float ruleScaleY);
    /// Advances tracks, cells and a running switch, which ends once its time is up.
    void Update(float dt);
    /// Draws the picture, and the next one below it or through the running switch.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer);
    /// True when rule transitions have a pixel program.
    bool CanTransition() const { return transition_.GetRenderer() != nullptr; }

    void Reset() override;
    void Commit() override;
    void Finish() override;
    bool IsAnimating() const override;
    bool IsAnimatingFinite() const override;

    AdvTextureSlot* next = nullptr;
    Kavra::Graphics::KaRectF nextSource;
    std::int32_t switchMode = SwitchNone;
    float switchDuration = 0;
    float switchElapsed = 0;
    AdvTextureSlot* rule = nullptr;
    float vague = 0;
    float ruleScaleX = 1, ruleScaleY = 1;

private:
    void DrawNextBelow(Kavra::Graphics::IKavraSpriteDraw& drawer);
    void DrawFade(Kavra::Graphics::IKavraSpriteDraw& drawer);
    /// One of the two pictures of a switch with the current geometry and the given alpha.
    void DrawSwitchPicture(Kavra::Graphics::IKavraSpriteDraw& drawer, AdvTextureSlot* slot,
                           const Kavra::Graphics::KaRectF& rect, float alpha);
    /// False when the pass cannot run this frame (no program, target or picture yet).
    bool DrawTransition(Kavra::Graphics::IKavraSpriteDraw& drawer);
    bool MakePictureTargets(Kavra::Graphics::IKavraTexture* frame);

    Kavra::Media::CTransitionShader transition_;
    /// Screen-sized pictures of the old and the new background, which the pass blends.
    Kavra::Graphics::IKavraTexture* pictureTargets_[2] = {};
};
