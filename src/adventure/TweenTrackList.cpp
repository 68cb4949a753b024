/*
 * Runs the tracks of one picture, each with its own elapsed time. An update advances those times
 * and rebuilds the deltas from zero, so tracks on the same channel add up and nothing carries over
 * from the frame before. EvaluateFinal and ResetTweens rewrite the deltas in the same way, while
 * AlphaAt and the three queries change neither times nor deltas.
 */
#include "adventure/TweenTrackList.h"

#include <cmath>

namespace {

/// Brings a looping track's time back into its first period; the wrap runs over end - start.
float Wrapped(const TweenTrack& track, float t)
{
    const float length = track.end - track.start;
    // With start 1 and end 3, time 6.5 becomes 1 + fmod(5.5, 2) = 2.5. A zero length must not
    // reach fmod, which would give NaN.
    return length > 0 ? track.start + std::fmod(t - track.start, length) : track.start;
}

} // namespace

TweenTrack* TweenTrackList::Add(std::uint8_t channel, std::uint8_t easing, float amount, float start, float end)
{
    if (channel >= TweenChannelCount)
        return nullptr;
    TweenTrack* track = tracks.Append();
    track->channel = channel;
    track->easing = easing;
    track->amount = amount;
    track->span = end - start;
    track->start = start;
    track->end = end;
    return track;
}

TweenTrack* TweenTrackList::AddLooping(std::uint8_t channel, std::uint8_t easing, float amount, float period,
                                       float start, float end)
{
    TweenTrack* track = Add(channel, easing, amount, start, end);
    if (track) {
        // The period only sets the phase of the curve; the wrap still runs over end - start. A
        // track from 0 to 3 with period 2 therefore jumps from phase 0.5 back to 0.
        track->span = period;
        track->flags |= TweenTrack::kLoops;
    }
    return track;
}

void UpdateTweens(TweenTrackList& list, float dt, bool loopAll)
{
    list.deltas.fill(0.0f);
    bool allDone = loopAll;
    for (TweenTrack& track : list.tracks) {
        track.elapsed += dt;
        if (track.start > track.elapsed) {
            allDone = false;
        } else if (track.elapsed > track.end && track.Loops()) {
            // The wrapped time is stored, so elapsed stays between start and end however long the
            // loop runs.
            track.elapsed = Wrapped(track, track.elapsed);
            list.deltas[track.channel] += track.ValueAt(track.elapsed);
        } else if (track.elapsed > track.end) {
            list.deltas[track.channel] += track.FinalValue();
        } else {
            // Standing exactly at end still counts as running, so such a track is done only in a
            // later update.
            allDone = false;
            list.deltas[track.channel] += track.ValueAt(track.elapsed);
        }
    }
    // This frame still shows the end state; the next one starts over.
    if (allDone)
        for (TweenTrack& track : list.tracks)
            track.elapsed = 0.0f;
}

void EvaluateFinal(TweenTrackList& list)
{
    list.deltas.fill(0.0f);
    for (TweenTrack& track : list.tracks) {
        // A shake or a bounce ends where it began: it adds nothing, but a finite one still
        // reaches its end, or it would go on moving and keep the next wait waiting.
        const bool addsNothing = track.easing == EasingWiggle || track.easing == EasingBump;
        if (track.Loops()) {
            if (!addsNothing && track.elapsed >= track.start)
                list.deltas[track.channel] += track.ValueAt(track.elapsed);
        } else {
            track.elapsed = track.end;
            if (!addsNothing)
                list.deltas[track.channel] += track.FinalValue();
        }
    }
}

void ResetTweens(TweenTrackList& list)
{
    list.deltas.fill(0.0f);
    for (TweenTrack& track : list.tracks)
        track.elapsed = 0.0f;
}

float AlphaAt(const TweenTrackList& list, float t)
{
    float alpha = 0.0f;
    // t takes the place of each track's own elapsed time, and a wrapped time is not stored, so
    // asking does not move the picture.
    for (const TweenTrack& track : list.tracks) {
        if (track.channel != TweenAlpha || t < track.start)
            continue;
        if (t <= track.end)
            alpha += track.ValueAt(t);
        else if (track.Loops())
            alpha += track.ValueAt(Wrapped(track, t));
        else
            alpha += track.FinalValue();
    }
    return alpha;
}

bool HasLoopingTrack(const TweenTrackList& list)
{
    for (const TweenTrack& track : list.tracks)
        if (track.Loops())
            return true;
    return false;
}

bool HasUnfinishedTrack(const TweenTrackList& list)
{
    for (const TweenTrack& track : list.tracks)
        if (track.end > track.elapsed)
            return true;
    return false;
}

bool HasUnfinishedFiniteTrack(const TweenTrackList& list)
{
    // Loops are left out because their time wraps back before end, which would keep the answer
    // true while they run.
    for (const TweenTrack& track : list.tracks)
        if (!track.Loops() && track.end > track.elapsed)
            return true;
    return false;
}
