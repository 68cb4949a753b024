#pragma once
// The random generator interface from which the game draws; the range operations are
// built on Next alone. Not safe for concurrent use.

#include <cstddef>
#include <cstdint>

namespace Kavra::Random {

class IKavraRandomGenerator {
public:
    virtual ~IKavraRandomGenerator() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    /// The last seed.
    virtual std::uint32_t GetSeed() const = 0;
    virtual std::uint32_t Next() = 0;
    /// Draws `count` numbers and drops them, as `count` calls of Next would.
    virtual void Discard(std::size_t count);

    /// A number in [a, b], both inclusive; the bounds may come in either order. a = b
    /// answers a without drawing.
    std::int32_t NextIntRange(std::int32_t a, std::int32_t b);
    /// A number in [a, b] (b only by rounding); the bounds may come in either order.
    /// a = b answers a without drawing.
    float NextFloatRange(float a, float b);
    /// True 2^31 + 1 times in 2^32.
    bool NextBool();
};

} // namespace Kavra::Random
