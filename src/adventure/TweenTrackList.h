#pragma once
// The tracks of one story picture and the eight per-channel deltas they add to its base values.

#include "adventure/BlockList.h"
#include "adventure/TweenTrack.h"

#include <array>

struct TweenTrackList {
    BlockList<TweenTrack> tracks;
    std::array<float, TweenChannelCount> deltas{};

    /// Appends a track that runs from start to end (span end - start); null for a channel
    /// outside 0..7, which has no delta to move.
    TweenTrack* Add(std::uint8_t channel, std::uint8_t easing, float amount, float start, float end);
    /// Appends a looping track with the given period; null for a channel outside 0..7.
    TweenTrack* AddLooping(std::uint8_t channel, std::uint8_t easing, float amount, float period, float start,
                           float end);
};

/// Advances every track by dt and sums their values into the deltas. With loopAll, once every
/// track has finished all start again from 0 on the next update.
void UpdateTweens(TweenTrackList& list, float dt, bool loopAll);
/// The deltas of the final state: finite tracks jump to their end.
void EvaluateFinal(TweenTrackList& list);
/// Deltas 0 and every track back to its beginning.
void ResetTweens(TweenTrackList& list);
/// The summed alpha-channel contribution at time t.
float AlphaAt(const TweenTrackList& list, float t);
bool HasLoopingTrack(const TweenTrackList& list);
/// Some track has not reached its end.
bool HasUnfinishedTrack(const TweenTrackList& list);
/// Some track that does not loop has not reached its end.
bool HasUnfinishedFiniteTrack(const TweenTrackList& list);
