/*
 * Pins the xorshift generator to known outputs and checks the range helpers of its interface apart
 * from it. Sequence tests run the real generator and compare it with fixed numbers or with a
 * second instance. Range tests feed chosen raw numbers through a scripted subclass, so each
 * expected value can be worked out by hand and the number of draws counted.
 */
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using Kavra::Random::IKavraRandomGenerator;
using Kavra::Random::KaXorshiftRandomGenerator;

namespace {

// Answers the given numbers in turn and counts how many were drawn.
class ScriptedGenerator : public IKavraRandomGenerator {
public:
    explicit ScriptedGenerator(std::vector<std::uint32_t> numbers) : numbers_(std::move(numbers)) {}
    void Seed(std::uint32_t) override {}
    std::uint32_t GetSeed() const override { return 0; }
    // The index wraps, so a script of one number answers it on every draw. The list must hold at
    // least one number, since the index is taken modulo its size.
    std::uint32_t Next() override { return numbers_.at(drawn++ % numbers_.size()); }
    int drawn = 0;

private:
    std::vector<std::uint32_t> numbers_;
};

} // namespace

TEST(KaXorshiftRandomGenerator, KnownSequences)
{
    struct Case {
        std::uint32_t seed;
        std::vector<std::uint32_t> numbers;
    };
    const Case cases[] = {
        {0, {0xFFFFE000u, 0x00FFFAAFu, 0xFFFFF818u, 0xFFFFE01Fu, 0xFF00E000u}},
        {12345, {0xFE7FA9F8u, 0x01FFABEEu, 0xFFFFC831u}},
    };
    for (const Case& c : cases) {
        KaXorshiftRandomGenerator generator;
        generator.Seed(c.seed);
        EXPECT_EQ(generator.GetSeed(), c.seed);
        for (std::uint32_t number : c.numbers)
            EXPECT_EQ(generator.Next(), number) << "seed " << c.seed;
    }
}

TEST(KaXorshiftRandomGenerator, ANewGeneratorIsSeededWithZero)
{
    KaXorshiftRandomGenerator fresh;
    KaXorshiftRandomGenerator reseeded;
    // Another seed and one draw move the state away first, so the match shows that Seed(0)
    // replaces the whole state.
    reseeded.Seed(99);
    reseeded.Next();
    reseeded.Seed(0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(fresh.Next(), reseeded.Next());
}

TEST(KaXorshiftRandomGenerator, DiscardingLeavesTheSequenceWhereDrawingWould)
{
    // Short discards step; long ones jump by powers of two, each bit of the count its own.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{1023}, std::size_t{1024}, std::size_t{5000},
                                    std::size_t{(1u << 20) + 3}}) {
        KaXorshiftRandomGenerator drawn;
        KaXorshiftRandomGenerator discarded;
        drawn.Seed(77);
        discarded.Seed(77);
        // Drawing one by one gives the reference. 5000 is 4096 + 512 + 256 + 128 + 8, and the last
        // count sets bits 0, 1 and 20, so several jumps must combine correctly.
        for (std::size_t i = 0; i < count; ++i)
            drawn.Next();
        discarded.Discard(count);
        EXPECT_EQ(discarded.Next(), drawn.Next()) << count;
    }
}

TEST(IKavraRandomGenerator, IntRanges)
{
    struct Case {
        std::int32_t a, b;
        std::uint32_t drawn;
        std::int32_t expected;
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 0xFFFFFFFF mod 7 is 3, giving 0; read as signed it would be -1 and give -4, below the range.
    // The span of the whole range is 2^32, which wraps to 0 in 32 bits and cannot serve as a
    // divisor.
    const Case cases[] = {
        {1, 5, 7, 3},                     // 1 + 7 mod 5
        {5, 1, 7, 3},                     // the bounds in either order
        {-3, 3, 13, 3},                   // -3 + 13 mod 7
        {-3, 3, 0xFFFFFFFFu, 0},          // modulo taken unsigned: -3 + 3
        {1, 5, 4, 5},                     // the upper bound is reachable
        {kMin, kMax, 5, kMin + 5},        // the whole range
        {kMin, kMax, 0xFFFFFFFFu, kMax},
    };
    for (const Case& c : cases) {
        ScriptedGenerator generator({c.drawn});
        EXPECT_EQ(generator.NextIntRange(c.a, c.b), c.expected) << c.a << ".." << c.b;
    }
    ScriptedGenerator generator({1});
    EXPECT_EQ(generator.NextIntRange(7, 7), 7);
    EXPECT_EQ(generator.drawn, 0) << "equal bounds draw nothing";
}

TEST(IKavraRandomGenerator, FloatRangesAndBools)
{
    struct Case {
        float a, b;
        std::uint32_t drawn;
        float expected;
    };
    // The raw number counts as a fraction of 2^32, so 0xC0000000 is 0.75. 0xFFFFFFFF is closer to
    // 1 than to the next lower float, so callers must allow for a result equal to the upper bound.
    const Case cases[] = {
        {0.0f, 1.0f, 0, 0.0f},
        {0.0f, 1.0f, 0x80000000u, 0.5f},
        {2.0f, -2.0f, 0xC0000000u, 1.0f},      // ordered first: -2 + 0.75 * 4
        {0.0f, 1.0f, 0xFFFFFFFFu, 1.0f},       // reaches b only by rounding to float
    };
    for (const Case& c : cases) {
        ScriptedGenerator generator({c.drawn});
        EXPECT_EQ(generator.NextFloatRange(c.a, c.b), c.expected);
    }
    ScriptedGenerator equal({1});
    EXPECT_EQ(equal.NextFloatRange(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(equal.drawn, 0);

    // True starts at 0x7FFFFFFF, one below the middle, so the result is not simply the top bit.
    ScriptedGenerator bools({0x7FFFFFFEu, 0x7FFFFFFFu, 0xFFFFFFFFu, 0});
    const bool expected[] = {false, true, true, false};
    for (bool b : expected)
        EXPECT_EQ(bools.NextBool(), b);
}
