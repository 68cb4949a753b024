#pragma once
// The rule-picture transition pass: the captured picture laid over the frame with the alpha
// of a rule picture that sweeps as the position runs toward the signed duration.

#include "engine/media/RuleParameters.h"

namespace Kavra::Graphics {
class IKavraTexture;
}

namespace Kavra::Media {

class TransitionEffect {
public:
    /// Starts the pass (rule texture not owned; null turns it off). A scale of 0 or below becomes 1.
    void Set(Graphics::IKavraTexture* rule, float vague, float duration, float scaleX, float scaleY)
    {
        rule_ = rule;
        vague_ = vague;
        scaleX_ = scaleX > 0 ? scaleX : 1.0f;
        scaleY_ = scaleY > 0 ? scaleY : 1.0f;
        position_ = 0;
        duration_ = duration;
    }
    void Update(float dt)
    {
        if (rule_)
            position_ = AdvanceRulePosition(position_, duration_, dt);
    }
    void Reset() { *this = TransitionEffect(); }
    bool IsOn() const { return rule_ != nullptr; }
    bool IsBusy() const { return position_ != duration_; }
    Graphics::IKavraTexture* Rule() const { return rule_; }
    float Progress() const { return RuleProgress(position_, duration_); }
    /// c0 of the program at the current progress.
    std::array<float, 4> Constants() const { return RuleConstants(vague_, Progress(), scaleX_, scaleY_); }

private:
    Graphics::IKavraTexture* rule_ = nullptr;
    float vague_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float position_ = 0, duration_ = 0;
};

} // namespace Kavra::Media
