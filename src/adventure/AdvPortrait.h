#pragma once
// One of the story player's four portrait slots: a character's poses (body pictures) with
// groups of faces drawn over a fixed rectangle of the body. Pose and face changes fade the
// old picture out over half a second; the portrait moves with tween tracks.

#include "adventure/TweenTrackList.h"

#include <cstdint>
#include <memory>

struct AdvTextureSlot;
struct PortraitCharacterDefinition;
namespace Kavra::Graphics { class IKavraSpriteDraw; }

struct PortraitFace {
    AdvTextureSlot* texture = nullptr; ///< null for an empty entry
    const float* rect = nullptr;       ///< left, top, right, bottom in the face picture
};

struct PortraitPose {
    static constexpr int kFaceGroups = 7;

    AdvTextureSlot* body = nullptr;
    std::uint16_t width = 0, height = 0;
    const float* faceRect = nullptr; ///< where the face goes, in body pixels
    std::unique_ptr<PortraitFace[]> groups[kFaceGroups];
    const std::uint8_t* faceCounts = nullptr;
};

class AdvPortrait {
public:
    enum Flag : std::uint8_t { Visible = 1 << 0, Mirrored = 1 << 1 };
    static constexpr std::uint8_t kNoCharacter = 255;
    /// Seconds a replaced pose or face takes to fade out.
    static constexpr float kFaceFadeSeconds = 0.5f;

    AdvPortrait() = default;
    AdvPortrait(const AdvPortrait&) = delete;
    AdvPortrait& operator=(const AdvPortrait&) = delete;
    /// Releases the slot.
    ~AdvPortrait();

    /// Releases the slot, then builds the character's poses, requesting every body and face
    /// picture; a pose below the pose count becomes current with the face of the group and
    /// index asked for, or the first face there is. Not made visible.
    void Load(std::uint8_t character, const PortraitCharacterDefinition& definition, int pose, int faceGroup,
              int face);
    /// Gives back every picture and returns the slot to free.
    void Release();
    /// Changes the pose, fading the old one out when the portrait is fully shown; nothing for
    /// the current index or one past the poses.
    void SetPose(int index);
    /// Changes the face within the current pose; nothing for a group outside 0..6, an index
    /// past the group or an empty entry. A fade already running keeps its older face.
    void SetFace(int group, int index);
    /// Bakes the tracks into the base values and drops them; with keepLoops, looping tracks
    /// keep running instead. A portrait that ends off screen or transparent is hidden.
    void Commit(bool keepLoops);
    /// Advances the tracks and the fade of a replaced pose or face.
    void Update(float dt);
    /// Draws body and face with the deltas, and the fading old picture over them.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer);

    /// Shows the portrait from transparent over the seconds, dropping a pending pose fade.
    void FadeIn(float seconds);
    /// Fades to transparent over the seconds; nothing when already transparent.
    void FadeOut(float seconds);
    /// Slides in from beyond the left or right screen edge to the target centre.
    void SlideIn(float seconds, float target, bool fromLeft);
    /// Slides out beyond the left or right screen edge.
    void SlideOut(float seconds, bool toLeft);
    /// Moves the centre to the target, smoothly at both ends.
    void SlideTo(float seconds, float target);
    /// Shakes sideways; a duration of 0 or less, or endless, shakes until stopped.
    void Shake(float amplitude, float period, float duration);
    /// A track of its own; ignored for a channel outside 0..7.
    void AddTween(std::uint8_t channel, std::uint8_t easing, float amount, float start, float end);
    /// A track of its own repeating every period from start; ignored for a channel outside 0..7.
    void AddLoopTween(std::uint8_t channel, std::uint8_t easing, float amount, float start, float period);

    /// True while a character is loaded.
    bool HasPoses() const { return poses_ != nullptr; }
    const PortraitPose* CurrentPose() const { return currentPose_; }
    const PortraitFace* CurrentFace() const { return currentFace_; }
    const PortraitPose* PreviousPose() const { return previousPose_; }
    const PortraitFace* PreviousFace() const { return previousFace_; }
    /// The face entry of the current pose; null when there is none.
    const PortraitFace* FaceAt(int group, int index) const;

    float x = 0;  ///< centre of the body
    float y = 0;  ///< bottom edge above the screen's bottom
    float color[4] = {1, 1, 1, 1};
    float scaleX = 1, scaleY = 1;
    std::uint8_t poseIndex = 0;
    std::uint8_t poseCount = 0;
    std::uint8_t character = kNoCharacter;
    std::uint8_t flags = 0;
    float faceFadeElapsed = 0;
    TweenTrackList tracks;

private:
    /// Commits first when tracks have begun to run, so a builder starts from where things are.
    bool BeginBuilder();
    float PoseWidth() const;
    void DropFade();
    void DrawPicture(Kavra::Graphics::IKavraSpriteDraw& drawer, const PortraitPose& pose, const PortraitFace* face,
                     float cx, float by, float sx, float sy) const;
    void DrawFadingFace(Kavra::Graphics::IKavraSpriteDraw& drawer, float cx, float by, float sx, float sy) const;

    std::unique_ptr<PortraitPose[]> poses_;
    PortraitPose* currentPose_ = nullptr;
    const PortraitFace* currentFace_ = nullptr;
    PortraitPose* previousPose_ = nullptr;
    const PortraitFace* previousFace_ = nullptr;
};
