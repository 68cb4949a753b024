#pragma once
// A random generator that answers queued values: a draw with nothing queued fails the test
// (and answers 0), and values still queued when it goes fail the test too, so a test states
// exactly which draws the code under test makes.

#include "engine/random/IKavraRandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

class ScriptedRandom : public Kavra::Random::IKavraRandomGenerator {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<std::uint32_t> values) : queued_(values) {}
    /// Fails the running test when queued values were never drawn.
    ~ScriptedRandom() override;

    /// Queues the next values of Next.
    void Queue(std::initializer_list<std::uint32_t> values);
    /// Queues the draw that makes NextIntRange(a, b) answer value.
    void QueueRange(std::int32_t a, std::int32_t b, std::int32_t value);
    /// From now on a draw with nothing queued answers the value instead of failing: every
    /// roll of the code under test comes out lowest (value 0), and the queue still goes first.
    void AnswerWhenEmpty(std::uint32_t value)
    {
        fallback_ = value;
        hasFallback_ = true;
    }
    /// Fails the running test when queued values remain, then forgets them.
    void ExpectAllDrawn();

    void Seed(std::uint32_t seed) override { seed_ = seed; }
    std::uint32_t GetSeed() const override { return seed_; }
    /// The next queued value; a draw with nothing queued fails the test and answers 0.
    std::uint32_t Next() override;

    std::size_t Remaining() const { return queued_.size(); }
    std::size_t Draws() const { return draws_; }

private:
    std::deque<std::uint32_t> queued_;
    std::uint32_t seed_ = 0;
    std::size_t draws_ = 0;
    std::uint32_t fallback_ = 0;
    bool hasFallback_ = false;
};
