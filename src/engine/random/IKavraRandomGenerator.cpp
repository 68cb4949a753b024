/*
 * Turns raw 32-bit draws from Next into bounded integers, floats and booleans. Each range call
 * uses one draw, or none when its bounds are equal, so how far the sequence advances depends on
 * the bounds as well as on the number of calls.
 */
#include "engine/random/IKavraRandomGenerator.h"

#include <utility>

namespace Kavra::Random {

namespace {
constexpr double kTwoToMinus32 = 1.0 / 4294967296.0;
constexpr std::uint32_t kBoolThreshold = 0x7FFFFFFFu;
} // namespace

std::int32_t IKavraRandomGenerator::NextIntRange(std::int32_t a, std::int32_t b)
{
    if (a == b)
        return a;
    if (b < a)
        std::swap(a, b);
    // Unsigned arithmetic keeps wide ranges free of signed overflow: -3 to 4 gives a span of 8,
    // and an offset of 7 wraps round to 4.
    const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a) + 1u;
    // The whole 32-bit range has a span of 2^32, which wraps to 0: every number is fair.
    const std::uint32_t offset = span == 0 ? Next() : Next() % span;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + offset);
}

float IKavraRandomGenerator::NextFloatRange(float a, float b)
{
    if (static_cast<double>(a) == static_cast<double>(b))
        return a;
    if (b < a)
        std::swap(a, b);
    const double fraction = static_cast<double>(Next()) * kTwoToMinus32;
    return static_cast<float>(static_cast<double>(a) +
                              fraction * (static_cast<double>(b) - static_cast<double>(a)));
}

bool IKavraRandomGenerator::NextBool() { return Next() >= kBoolThreshold; }

void IKavraRandomGenerator::Discard(std::size_t count)
{
    for (; count > 0; --count)
        Next();
}

} // namespace Kavra::Random
