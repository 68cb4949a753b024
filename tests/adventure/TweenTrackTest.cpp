/*
 * Pins how timed tracks turn into per-channel deltas, and how the block list under them stores
 * records. Single curves are sampled through ValueAt; the list tests add tracks, advance them with
 * UpdateTweens and read the deltas and each track's elapsed time. The last argument of
 * UpdateTweens lets the whole list start over once its tracks are done. Exact comparisons are used
 * where a finished track must land on its amount or on zero.
 */
#include "adventure/TweenTrackList.h"

#include <gtest/gtest.h>

namespace {

TweenTrack Track(std::uint8_t easing, float amount, float start, float end, float span)
{
    TweenTrack track;
    track.easing = easing;
    track.amount = amount;
    track.start = start;
    track.end = end;
    track.span = span;
    return track;
}

struct EasingCase {
    const char* name;
    std::uint8_t easing;
    float t;        // over a track from 0 to 1 with period 1 and amount 2
    float expected;
};

class EasingTable : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingTable, GivesTheCurveValueAtTheSamplePoint)
{
    const EasingCase& c = GetParam();
    EXPECT_NEAR(Track(c.easing, 2.0f, 0.0f, 1.0f, 1.0f).ValueAt(c.t), c.expected, 1e-3f) << c.name;
}

// Each expected value is the amount 2 times the curve: at 0.5 ease in gives 2 * 0.25 = 0.5 and
// ease out 2 * (1 - 0.25) = 1.5. The wiggle peaks lie at 0.5 -+ 1 / (2 * sqrt 3), and kind 8 must
// give 0 rather than fail.
INSTANTIATE_TEST_SUITE_P(
    SamplePoints, EasingTable,
    ::testing::Values(EasingCase{"constant", EasingConstant, 0.3f, 2.0f},
                      EasingCase{"linear", EasingLinear, 0.25f, 0.5f},
                      EasingCase{"ease in", EasingEaseIn, 0.5f, 0.5f},
                      EasingCase{"ease out", EasingEaseOut, 0.5f, 1.5f},
                      EasingCase{"smooth", EasingSmooth, 0.5f, 1.0f},
                      EasingCase{"smooth end", EasingSmooth, 1.0f, 2.0f},
                      EasingCase{"wiggle top", EasingWiggle, 0.2113249f, 2.0f},
                      EasingCase{"wiggle middle", EasingWiggle, 0.5f, 0.0f},
                      EasingCase{"wiggle bottom", EasingWiggle, 0.7886751f, -2.0f},
                      EasingCase{"bump half", EasingBump, 0.5f, 2.0f},
                      EasingCase{"bump start", EasingBump, 0.0f, 0.0f},
                      EasingCase{"inverse smooth half", EasingInverseSmooth, 0.5f, 1.0f},
                      EasingCase{"inverse smooth end", EasingInverseSmooth, 1.0f, 2.0f},
                      EasingCase{"unknown kind", 8, 0.5f, 0.0f}));

TEST(TweenTrackList, FinishedWiggleAndBumpGiveNothingAndAFinishedEaseOutItsAmount)
{
    TweenTrackList list;
    list.Add(TweenX, EasingWiggle, 5.0f, 0.0f, 1.0f);
    list.Add(TweenY, EasingBump, 5.0f, 0.0f, 1.0f);
    list.Add(TweenAlpha, EasingEaseOut, 0.75f, 0.0f, 1.0f);
    // At 1.5 s all three tracks are past their end of 1 s. The ease out must hold 0.75; its curve
    // carried on to 1.5 would fall back to 0.75 * (1 - 0.25) = 0.5625.
    UpdateTweens(list, 1.5f, false);
    EXPECT_EQ(list.deltas[TweenX], 0.0f);
    EXPECT_EQ(list.deltas[TweenY], 0.0f);
    EXPECT_EQ(list.deltas[TweenAlpha], 0.75f);

    EvaluateFinal(list);
    EXPECT_EQ(list.deltas[TweenX], 0.0f);
    EXPECT_EQ(list.deltas[TweenAlpha], 0.75f);
}

TEST(TweenTrackList, ALoopingTrackWrapsOverEndMinusStartNotItsSpan)
{
    TweenTrackList list;
    // Runs 1..3 s (length 2) with a period of 0.5 s.
    TweenTrack* track = list.AddLooping(TweenX, EasingLinear, 4.0f, 0.5f, 1.0f, 3.0f);
    UpdateTweens(list, 3.5f, false);
    EXPECT_FLOAT_EQ(track->elapsed, 1.5f); // 1 + fmod(2.5, 2)
    // The linear curve also runs over the length 2: 4 * (1.5 - 1) / 2 = 1.
    EXPECT_FLOAT_EQ(list.deltas[TweenX], 1.0f);
}

TEST(TweenTrackList, AFutureTrackGivesNothingAndKeepsLoopAllFromRestarting)
{
    TweenTrackList list;
    TweenTrack* done = list.Add(TweenX, EasingLinear, 1.0f, 0.0f, 1.0f);
    TweenTrack* later = list.Add(TweenY, EasingLinear, 1.0f, 5.0f, 6.0f);
    // The first track ended at 1 s but the second starts at 5 s, so the list is not done: both
    // clocks stay at 2 instead of going back to 0.
    UpdateTweens(list, 2.0f, true);
    EXPECT_EQ(list.deltas[TweenY], 0.0f);
    EXPECT_EQ(done->elapsed, 2.0f);
    EXPECT_EQ(later->elapsed, 2.0f);
}

TEST(TweenTrackList, UnderLoopAllTheLastFrameShowsTheEndAndTheNextStartsOver)
{
    TweenTrackList list;
    TweenTrack* track = list.Add(TweenX, EasingLinear, 10.0f, 0.0f, 1.0f);
    UpdateTweens(list, 0.6f, true);
    EXPECT_FLOAT_EQ(list.deltas[TweenX], 6.0f);
    // The clock reaches 1.2, past the end. The delta is taken at the end value before the clock is
    // reset, and the extra 0.2 s is dropped: the next step gives 10 * 0.25 = 2.5, not 4.5.
    UpdateTweens(list, 0.6f, true);
    EXPECT_FLOAT_EQ(list.deltas[TweenX], 10.0f);
    EXPECT_EQ(track->elapsed, 0.0f);
    UpdateTweens(list, 0.25f, true);
    EXPECT_FLOAT_EQ(list.deltas[TweenX], 2.5f);
}

TEST(TweenTrackList, AlphaAtSumsTheAlphaTracksThatHaveStarted)
{
    TweenTrackList list;
    list.Add(TweenAlpha, EasingLinear, -1.0f, 0.0f, 2.0f);
    list.Add(TweenAlpha, EasingConstant, 0.25f, 3.0f, 4.0f);
    list.Add(TweenX, EasingConstant, 9.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(AlphaAt(list, 1.0f), -0.5f);
    // A finished track keeps counting: -1 + 0.25 = -0.75. The X track's 9 never enters the sum.
    EXPECT_FLOAT_EQ(AlphaAt(list, 5.0f), -0.75f);
}

TEST(TweenTrackList, TracksOnChannelsOutsideTheEightAreRefused)
{
    TweenTrackList list;
    EXPECT_EQ(list.Add(8, EasingLinear, 1.0f, 0.0f, 1.0f), nullptr);
    EXPECT_EQ(list.AddLooping(255, EasingLinear, 1.0f, 1.0f, 0.0f, 1.0f), nullptr);
    EXPECT_TRUE(list.tracks.Empty());
}

TEST(TweenTrackList, UnfinishedQueriesTellLoopingFromFiniteTracks)
{
    TweenTrackList list;
    list.AddLooping(TweenX, EasingWiggle, 1.0f, 0.5f, 0.0f, kEndless);
    EXPECT_TRUE(HasLoopingTrack(list));
    EXPECT_TRUE(HasUnfinishedTrack(list));
    EXPECT_FALSE(HasUnfinishedFiniteTrack(list));
    list.Add(TweenY, EasingLinear, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(HasUnfinishedFiniteTrack(list));
    // Two seconds end the finite track, while the endless one must not count as finite.
    UpdateTweens(list, 2.0f, false);
    EXPECT_FALSE(HasUnfinishedFiniteTrack(list));
}

TEST(BlockList, RecordsNeverMoveAndClearedBlocksAreReused)
{
    BlockList<int> list;
    int* first = list.Append(1);
    for (int i = 2; i <= 40; ++i)
        list.Append(i);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*list.At(32), 33);
    EXPECT_EQ(*list.Next(list.At(31)), 33);
    EXPECT_EQ(list.Next(list.At(39)), nullptr);
    int sum = 0;
    for (int value : list)
        sum += value;
    // 1 + 2 + ... + 40 = 40 * 41 / 2 = 820, so iteration visits each record once.
    EXPECT_EQ(sum, 820);

    // Truncate takes the number of records to drop, not the number to keep: 40 - 5 = 35.
    list.Truncate(5);
    EXPECT_EQ(list.Count(), 35u);
    list.Clear();
    EXPECT_EQ(list.Append(7), first);
}

} // namespace
