/*
 * Checks how a portrait loads its pictures, changes pose and face, moves and draws. The fixture
 * tests step a portrait by hand with Update(seconds), which catches fades and tracks at known
 * moments. A replaced pose or face stays available as the previous one while its fade runs, and
 * Commit takes running tracks to their end, sparing endless ones when passed true. The drawing
 * tests read back the recorded draws and compare their rectangles with the pose definition, or
 * with each other when the portrait is scaled.
 */
#include "adventure/AdvPortrait.h"
#include "adventure/CAdvImage.h"

#include "AdventureStreamerFixture.h"
#include "adventure/PortraitDefinitions.h"

#include <algorithm>

namespace {

using Kavra::Testing::RecordedDraw;
using Kavra::Graphics::KaRectF;

class AdvPortraitTest : public AdventureTesting::AdventureStreamerFixture {
protected:
    /// Character 3 (five poses), pose 0, shown.
    void LoadShown(AdvPortrait& portrait)
    {
        portrait.Load(3, *PortraitDefinitions::Of(3), 0, 0, 0);
        portrait.x = 640;
        // Load leaves the portrait hidden, so the flag is set by hand. The plain assignment also
        // clears the other flags, Mirrored among them.
        portrait.flags = AdvPortrait::Visible;
    }
};

/// The area two rectangles share (edges may be given in either order).
float Overlap(const KaRectF& a, const KaRectF& b)
{
    // The shared width runs from the larger left edge to the smaller right edge. Spans 0 to 10 and
    // 6 to 20 give 10 - 6 = 4; spans 0 to 10 and 15 to 20 give 10 - 15 = -5, which the return
    // turns into no overlap. Sorting each pair of edges first lets a rectangle with left and right
    // swapped work too.
    const float w = std::min(std::max(a.left, a.right), std::max(b.left, b.right)) -
                    std::max(std::min(a.left, a.right), std::min(b.left, b.right));
    const float h = std::min(std::max(a.top, a.bottom), std::max(b.top, b.bottom)) -
                    std::max(std::min(a.top, a.bottom), std::min(b.top, b.bottom));
    return w > 0 && h > 0 ? w * h : 0.0f;
}

TEST(PortraitDefinitions, EveryCharacterHasItsPosesAndEveryPictureIsAPortraitEntry)
{
    // Pose counts indexed by character, 21 in all. They add up to 47 poses, and with a body and a
    // face sheet each that makes 94 entries, exactly the number in the range 166 to 259 tested
    // below.
    const std::uint8_t expected[] = {2, 1, 3, 5, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 1, 1, 2, 3, 2, 5, 3};
    int entries = 0;
    for (int c = 0; c < PortraitDefinitions::kCharacterCount; ++c) {
        const PortraitCharacterDefinition* character = PortraitDefinitions::Of(c);
        // A fatal check, because the next line reads through the pointer.
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->poseCount, expected[c]) << c;
        for (int p = 0; p < character->poseCount; ++p) {
            const PortraitPoseDefinition& pose = character->poses[p];
            EXPECT_GE(pose.bodyEntry, 166);
            EXPECT_LE(pose.bodyEntry + 1, 259);
            EXPECT_LE(pose.faceRect[2], pose.width);
            EXPECT_LE(pose.faceRect[3], pose.height);
            ASSERT_NE(pose.faces[0], nullptr);
            // The face sheet of a pose directly follows its body picture in the archive.
            EXPECT_EQ(pose.faces[0][0].entry, pose.bodyEntry + 1);
            entries += 2;
        }
    }
    EXPECT_EQ(entries, PortraitDefinitions::kEntryCount);
    EXPECT_EQ(PortraitDefinitions::Of(21), nullptr);
    EXPECT_EQ(PortraitDefinitions::Of(-1), nullptr);
}

TEST_F(AdvPortraitTest, LoadRequestsEveryPictureAndReleaseGivesThemBack)
{
    AdvPortrait portrait;
    portrait.Load(0, *PortraitDefinitions::Of(0), 1, 2, 1);
    const PortraitPoseDefinition& pose = PortraitDefinitions::Of(0)->poses[1];
    EXPECT_EQ(portrait.poseIndex, 1);
    EXPECT_EQ(portrait.CurrentFace(), portrait.FaceAt(2, 1));
    EXPECT_EQ(portrait.flags & AdvPortrait::Visible, 0);
    EXPECT_EQ(HoldersOf(pose.bodyEntry), 1u);
    // The 15 faces of this pose share one sheet and each holds its own reference to it, so Release
    // has to give back 15 holds here and one for the body.
    EXPECT_EQ(HoldersOf(pose.bodyEntry + 1), 15u); // every face of the sheet

    portrait.Release();
    EXPECT_EQ(HoldersOf(pose.bodyEntry), 0u);
    EXPECT_EQ(HoldersOf(pose.bodyEntry + 1), 0u);
    EXPECT_EQ(portrait.character, AdvPortrait::kNoCharacter);
    EXPECT_FALSE(portrait.HasPoses());
}

TEST_F(AdvPortraitTest, AFaceThatIsNotThereFallsBackToTheFirstFace)
{
    AdvPortrait portrait;
    portrait.Load(0, *PortraitDefinitions::Of(0), 0, 6, 0); // group 6 is empty for character 0
    EXPECT_EQ(portrait.CurrentFace(), portrait.FaceAt(0, 0));
}

TEST_F(AdvPortraitTest, SetPoseToTheCurrentIndexDoesNothingAndAShownPortraitFadesTheOldOne)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    // Poses are compared by address, which tells the very same pose object from one that was
    // loaded anew.
    const PortraitPose* first = portrait.CurrentPose();
    portrait.SetPose(0);
    EXPECT_EQ(portrait.PreviousPose(), nullptr);
    // Character 3 has poses 0 to 4, so 5 is the first index past the end; the call must change
    // nothing.
    portrait.SetPose(5);
    EXPECT_EQ(portrait.CurrentPose(), first);

    portrait.SetPose(2);
    EXPECT_EQ(portrait.PreviousPose(), first);
    EXPECT_EQ(portrait.poseIndex, 2);
    EXPECT_EQ(portrait.CurrentFace(), portrait.FaceAt(0, 0));
    // Half a second is enough to end the fade, after which the old pose is let go.
    portrait.Update(0.5f);
    EXPECT_EQ(portrait.PreviousPose(), nullptr);
}

TEST_F(AdvPortraitTest, APortraitBelowFullAlphaChangesPoseWithoutAFade)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    // The alpha is lowered directly, without a track, so that only the test for full alpha inside
    // SetPose can decide against the fade.
    portrait.color[3] = 0.5f;
    portrait.SetPose(1);
    EXPECT_EQ(portrait.poseIndex, 1);
    EXPECT_EQ(portrait.PreviousPose(), nullptr);
    EXPECT_EQ(portrait.PreviousFace(), nullptr);
}

TEST_F(AdvPortraitTest, AFaceChangeDuringAFadeKeepsTheOlderFace)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    const PortraitFace* oldest = portrait.CurrentFace();
    portrait.SetFace(1, 0);
    EXPECT_EQ(portrait.PreviousFace(), oldest);
    portrait.Update(0.2f);
    portrait.SetFace(2, 1);
    // The face shown before the first change is still the one fading out; face (1, 0), current for
    // only 0.2 seconds, is skipped.
    EXPECT_EQ(portrait.PreviousFace(), oldest);
    EXPECT_EQ(portrait.CurrentFace(), portrait.FaceAt(2, 1));
    // The second change joins the running fade instead of restarting it, so the elapsed time stays
    // at 0.2.
    EXPECT_FLOAT_EQ(portrait.faceFadeElapsed, 0.2f);

    // Faces that do not exist are ignored here and the current one stays, whereas Load falls back
    // to the first face.
    portrait.SetFace(7, 0);
    portrait.SetFace(0, 9);
    EXPECT_EQ(portrait.CurrentFace(), portrait.FaceAt(2, 1));
}

TEST_F(AdvPortraitTest, FadeInDropsAPendingPoseFade)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    portrait.SetPose(1);
    // Makes sure a pose fade is really pending, or the checks after FadeIn would prove nothing.
    ASSERT_NE(portrait.PreviousPose(), nullptr);
    portrait.FadeIn(0.5f);
    EXPECT_EQ(portrait.PreviousPose(), nullptr);
    EXPECT_EQ(portrait.PreviousFace(), nullptr);
    EXPECT_EQ(portrait.color[3], 0.0f);
}

TEST_F(AdvPortraitTest, SlidingOutAndCommittingHidesThePortraitAndKeepsItsAlpha)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    portrait.color[3] = 1.0f;
    portrait.SlideOut(0.3f, false);
    portrait.Update(0.1f);
    // Only 0.1 of the 0.3 seconds have passed; Commit jumps to the end of the slide and applies
    // the hiding that goes with it.
    portrait.Commit(false);
    const float halfWidth = PortraitDefinitions::Of(3)->poses[0].width / 2.0f;
    // x is the centre of the body, so half a width beyond 1280 puts its left edge exactly at 1280.
    EXPECT_FLOAT_EQ(portrait.x, halfWidth + 1280.0f);
    EXPECT_EQ(portrait.flags & AdvPortrait::Visible, 0);
    EXPECT_EQ(portrait.color[3], 1.0f);
    EXPECT_TRUE(portrait.tracks.tracks.Empty());
}

TEST_F(AdvPortraitTest, BuildersCommitTracksThatHaveBegun)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    portrait.SlideTo(1.0f, 840.0f);
    portrait.Update(0.5f);
    portrait.FadeOut(1.0f); // the slide is committed first: the portrait is at its target
    EXPECT_EQ(portrait.x, 840.0f);
    ASSERT_EQ(portrait.tracks.tracks.Count(), 1u);
    EXPECT_EQ(portrait.tracks.tracks.At(0)->channel, TweenAlpha);

    AdvPortrait empty;
    empty.FadeIn(1.0f);
    EXPECT_TRUE(empty.tracks.tracks.Empty());
    // Unlike FadeIn, AddTween does not need a loaded character and adds its track to an empty
    // portrait.
    empty.AddTween(TweenY, EasingLinear, 5.0f, 0.0f, 1.0f);
    EXPECT_EQ(empty.tracks.tracks.Count(), 1u);
}

TEST_F(AdvPortraitTest, KeepLoopsLeavesAShakeRunning)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    portrait.Shake(6.0f, 0.2f, 0.0f);
    portrait.Update(0.05f);
    portrait.Commit(true);
    EXPECT_EQ(portrait.tracks.tracks.Count(), 1u);
    portrait.Commit(false);
    EXPECT_TRUE(portrait.tracks.tracks.Empty());
    EXPECT_EQ(portrait.x, 640.0f); // a shake leaves nothing behind
}

// Beside an endless shake, a story picture's Finish and a portrait's Commit(true) keep the shake
// running and end every finite track, a shake or a bounce of its own too: the next wait for
// animations does not wait on it, and it no longer moves the picture.
TEST_F(AdvPortraitTest, FinishingBesideAnEndlessShakeEndsEveryFiniteTrackShakesAndBouncesToo)
{
    struct Kind {
        const char* name;
        std::uint8_t easing;
        float moved; // what the finished track leaves on its channel
    };
    // The wiggle and the bump return to where they started and leave 0, while the linear track
    // keeps its full 30.
    const Kind kinds[] = {{"wiggle", EasingWiggle, 0.0f}, {"bump", EasingBump, 0.0f}, {"linear", EasingLinear, 30.0f}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        {
            SCOPED_TRACE("story picture, finished");
            CAdvImage image;
            image.AddShake(4.0f, 0.0f, 0.2f, 0.0f, kEndless);
            // After the update of 0.5 seconds this track of 2 seconds is only a quarter done, so
            // Finish has to end it early. It runs on TweenY, where the exact comparison below also
            // requires that the endless shake adds nothing.
            image.tracks.Add(TweenY, kind.easing, 30.0f, 0.0f, 2.0f);
            image.flags = CAdvImage::TweenPlaying;
            image.UpdateAnimation(0.5f);
            image.Finish();
            EXPECT_FALSE(image.IsAnimatingFinite());
            // One more step after finishing would show a track that was still moving the picture.
            image.UpdateAnimation(0.25f);
            EXPECT_EQ(image.tracks.deltas[TweenY], kind.moved);
        }
        {
            SCOPED_TRACE("portrait, committed keeping loops");
            AdvPortrait portrait;
            LoadShown(portrait);
            portrait.Shake(6.0f, 0.2f, 0.0f);
            portrait.AddTween(TweenY, kind.easing, 30.0f, 0.0f, 2.0f);
            portrait.Update(0.5f);
            portrait.Commit(true);
            EXPECT_FALSE(HasUnfinishedFiniteTrack(portrait.tracks));
            // The shake goes on through this step, yet the value on TweenY must stay where the
            // commit left it.
            portrait.Update(0.25f);
            EXPECT_EQ(portrait.tracks.deltas[TweenY], kind.moved);
        }
    }
}

TEST_F(AdvPortraitTest, UnscaledDrawsTheWholeBodyAndThenTheFace)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    portrait.Draw(drawer);
    const PortraitPoseDefinition& pose = PortraitDefinitions::Of(3)->poses[0];
    ASSERT_EQ(drawer.draws.size(), 2u);
    const RecordedDraw& body = drawer.draws[0];
    EXPECT_EQ(body.destination.left, 640.0f - pose.width / 2.0f);
    EXPECT_EQ(body.destination.bottom, 720.0f);
    EXPECT_EQ(body.destination.top, 720.0f - pose.height);
    EXPECT_EQ(body.source.right, float(pose.width));
    const RecordedDraw& face = drawer.draws[1];
    EXPECT_EQ(face.destination.left, body.destination.left + pose.faceRect[0]);
    EXPECT_EQ(face.destination.top, body.destination.top + pose.faceRect[1]);
    EXPECT_STREQ(face.texture->GetName(), ("pic:" + std::to_string(pose.bodyEntry + 1)).c_str());
}

TEST_F(AdvPortraitTest, ScaledDrawsNeverPutTheBodyUnderTheFace)
{
    for (const bool mirrored : {false, true}) {
        for (const float scale : {0.83f, 1.37f}) {
            AdvPortrait portrait;
            LoadShown(portrait);
            portrait.x = 517.3f;
            portrait.scaleX = scale;
            portrait.scaleY = scale * 0.9f;
            if (mirrored)
                portrait.flags |= AdvPortrait::Mirrored;
            // The drawer is shared by the four combinations of mirroring and scale, so earlier
            // draws must go before the count is checked.
            drawer.ClearRecords();
            portrait.Draw(drawer);
            // A scaled portrait draws the face first and then the body as four strips around it,
            // the top one at index 1 and the bottom one at index 4. Unscaled, the body is drawn
            // whole with the face on top, which makes two draws.
            ASSERT_EQ(drawer.draws.size(), 5u);
            const KaRectF face = drawer.draws[0].destination;
            float area = 0;
            for (std::size_t i = 1; i < drawer.draws.size(); ++i) {
                EXPECT_EQ(Overlap(drawer.draws[i].destination, face), 0.0f) << "strip " << i;
                // A rectangle overlapped with itself gives its own area, whichever way its edges
                // are ordered.
                area += Overlap(drawer.draws[i].destination, drawer.draws[i].destination);
            }
            // The strips and the face cover the scaled body without gaps.
            const KaRectF top = drawer.draws[1].destination, bottom = drawer.draws[4].destination;
            const float whole = Overlap({top.left, top.top, top.right, bottom.bottom},
                                        {top.left, top.top, top.right, bottom.bottom});
            EXPECT_FLOAT_EQ(area + Overlap(face, face), whole);
        }
    }
}

TEST_F(AdvPortraitTest, AFadingFaceIsDrawnOverTheFaceRectangleAtTheFadingAlpha)
{
    AdvPortrait portrait;
    LoadShown(portrait);
    portrait.SetFace(1, 1);
    portrait.Update(0.25f);
    portrait.Draw(drawer);
    // The body, the new face, and the old face fading out on top of it.
    ASSERT_EQ(drawer.draws.size(), 3u);
    EXPECT_EQ(drawer.draws[2].destination.left, drawer.draws[1].destination.left);
    EXPECT_EQ(drawer.draws[2].destination.top, drawer.draws[1].destination.top);
    EXPECT_FLOAT_EQ(drawer.draws[2].color[3], 0.75f); // 1 - (2 x 0.25)^2
    EXPECT_EQ(drawer.draws[2].source.top, 0.0f);   // the calm face it came from
}

} // namespace
