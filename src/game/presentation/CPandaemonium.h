#pragma once
// The dungeon's alarm overlay: a keyframed announcement (presentation 0 when the party wakes a
// monster house, 1 when a trap sounds the alarm) and, from then on, a slowly pulsing
// full-screen tint until the floor ends. Its pictures lie on the interface texture.

#include "game/presentation/AnimPart.h"
#include "game/presentation/PandaemoniumRegions.h"

#include <array>
#include <cstdint>

class SoundManager;
namespace Kavra { class CTexCache; }
namespace Kavra::Graphics {
class IKavraRenderer;
class IKavraSpriteDraw;
} // namespace Kavra::Graphics

class CPandaemonium {
public:
    enum eEffectType : std::int32_t { None = -1, MonsterHouse = 0, Trap = 1 };

    static constexpr float kPulsePeriod = 2.0f;
    static constexpr std::int32_t kTrapSe = 99;

    /// interfaceEntry is entry 0 of the common bank (texture 0 is drawn); sound may be null.
    CPandaemonium(Kavra::Graphics::IKavraRenderer* renderer, Kavra::CTexCache* interfaceEntry, SoundManager* sound);

    /// Starts a presentation and the pulse from its beginning; the trap's also plays its sound.
    void Play(eEffectType kind);
    /// The bound call a trap posts.
    void PlayDelegate(long kind) { Play(static_cast<eEffectType>(kind)); }
    /// Advances the presentation (ending it once no key runs) and the pulse timer.
    void Update(float dt);
    /// Floor end: no presentation, no pulse.
    void Stop();
    /// A resumed floor whose alarm had gone off: the tint alone.
    void RestorePulse() { pulseOn_ = true; }
    /// Draws the tint and the playing presentation; nothing while the texture is not there.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer);

    eEffectType Playing() const { return playing_; }
    bool PulseOn() const { return pulseOn_; }
    float PulseTimer() const { return pulseTimer_; }
    /// The tint's alpha at the present pulse time (0.7 at 0 s, down to 0.3 at 1 s).
    float TintAlpha() const;

private:
    AnimPart* PartsOf(eEffectType kind, std::int32_t& count);

    Kavra::Graphics::IKavraRenderer* renderer_;
    Kavra::CTexCache* texture_;
    SoundManager* sound_;
    eEffectType playing_ = None;
    std::array<AnimPart, 7> announcement_{};
    std::array<AnimPart, 2> trapParts_{};
    bool pulseOn_ = false;
    float pulseTimer_ = 0;
};
