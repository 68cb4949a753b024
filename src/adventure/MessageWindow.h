#pragma once
// The story message band across the lower screen: the speaker's name plate, the text of
// the log line being revealed, the text-speed panel, the key guide and the next indicator.
// Every animation lasts 0.2 s; the speed panel stays 3 s.

#include "adventure/AdvPanelPainter.h"

#include <cstdint>

class RichTextBuffer;
namespace Kavra::InputSystem { class KaVirtualKey; }

class MessageWindow {
public:
    enum Flag : std::uint16_t {
        Closed = 1 << 0, Opening = 1 << 1, Closing = 1 << 2,
        NameHidden = 1 << 3, NameShowing = 1 << 4, NameHiding = 1 << 5,
        SpeedHidden = 1 << 6, SpeedAppearing = 1 << 7, SpeedLeaving = 1 << 8,
        AutoIndicator = 1 << 9, ForceAutoscroll = 1 << 10, GuideOff = 1 << 11,
    };
    static constexpr std::uint16_t kInitialFlags = Closed | NameHidden | SpeedHidden;
    static constexpr float kAnimationSeconds = 0.2f;
    static constexpr float kSpeedPanelStay = 3.0f;
    static constexpr float kIndicatorPeriod = 2.1f;
    static constexpr std::uint8_t kInstantSpeed = 4;

    /// Back to the values after construction, keeping the log and textures.
    void Reset();
    /// Starts opening (and the name plate when the line has a speaker); only when closed or closing.
    void Open();
    /// Animated: starts closing with the name plate and the speed panel; else closed at once.
    void Close(bool animated);
    /// Starts showing the name plate when the current line has a speaker.
    void ShowName();
    /// Goes to the next newer line; the plate hides when no line is left.
    void NextPage();
    void RevealAll();
    bool IsRevealing() const;
    /// Keys (left and right change the speed while open), animations and the reveal.
    void Update(float dt, const Kavra::InputSystem::KaVirtualKey* keys);
    void Draw(const AdvPanelPainter& painter, bool closedByScript) const;

    bool IsClosed() const { return flags & Closed; }
    bool IsAnimating() const { return flags & (Opening | Closing); }
    /// Fully open: neither closed nor opening nor closing.
    bool IsOpen() const { return !(flags & (Closed | Opening | Closing)); }
    std::uint16_t LineLength() const;

    RichTextBuffer* log = nullptr;
    std::int32_t lineOffset = -1;
    std::uint32_t revealCount = 0;
    float revealTimer = 0;
    float indicatorPhase = 0;
    float windowTimer = 0;
    float nameTimer = 0;
    float speedTimer = 0;
    std::uint8_t textSpeed = 2;
    std::uint16_t flags = kInitialFlags;

private:
    bool HasSpeaker() const;
    float NameWidth() const;
    void DrawText(const AdvPanelPainter& painter) const;
    void DrawIndicator(const AdvPanelPainter& painter) const;
};
