#pragma once
// The rule-picture formula shared by the cross-fade, the transition and the background
// transition: a rule pixel m gives alpha saturate((m + x) * y).

#include <array>
#include <cmath>
#include <limits>

namespace Kavra::Media {

/// x of the formula: a rule value turns over when (1 + vague) * t - vague passes it.
inline float RuleOffset(float vague, float t) { return vague + (-1.0f - vague) * t; }

/// y of the formula: the edge's steepness, infinite (a hard edge) for vague 0 and the
/// largest float for a negative vague.
inline float RuleSteepness(float vague)
{
    return vague >= 0 ? 1.0f / vague : std::numeric_limits<float>::max();
}

/// The alpha the programs compute for rule value m (0 * infinity counts as 0).
inline float RuleAlpha(float m, float x, float y)
{
    const float s = (m + x) * y;
    return s > 0 ? std::fmin(s, 1.0f) : 0.0f;
}

/// c0 of the rule programs: (x, y, scale x, scale y).
inline std::array<float, 4> RuleConstants(float vague, float t, float scaleX, float scaleY)
{
    return {RuleOffset(vague, t), RuleSteepness(vague), scaleX, scaleY};
}

/// Progress t of a rule pass from its position and signed duration: a positive duration
/// runs t from 0 to 1, a negative one from 1 to 0.
inline float RuleProgress(float position, float duration)
{
    return duration > 0 ? position / duration : 1.0f - position / duration;
}

/// Moves the position toward the signed duration by dt, stopping there.
inline float AdvanceRulePosition(float position, float duration, float dt)
{
    return duration > 0 ? std::fmin(position + dt, duration) : std::fmax(position - dt, duration);
}

} // namespace Kavra::Media
