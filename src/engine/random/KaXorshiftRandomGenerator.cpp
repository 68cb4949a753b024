#include "engine/random/KaXorshiftRandomGenerator.h"

#include <array>
#include <memory>

namespace Kavra::Random {

KaXorshiftRandomGenerator::KaXorshiftRandomGenerator() { Seed(0); }

void KaXorshiftRandomGenerator::Seed(std::uint32_t seed)
{
    seed_ = seed;
    x_ = seed;
    y_ = seed | 0xAAAAAAAAu;
    z_ = seed | 0x55555555u;
    w_ = ~seed;
}

namespace {

inline std::uint32_t XorshiftStep(std::uint32_t& x, std::uint32_t& y, std::uint32_t& z, std::uint32_t& w)
{
    const std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

// The step is made of shifts and exclusive ors: a linear map of the 128 state bits, so many
// steps at once are one product with a power of its matrix. The state as two words: x and y
// in the low, z and w in the high.
using State = std::array<std::uint64_t, 2>;
using StepMatrix = std::array<State, 128>; ///< column i: what the steps make of bit i alone

// Below this many steps stepping is as quick as a product or two.
constexpr std::size_t kJumpFrom = 1024;
constexpr std::size_t kPowers = 64; ///< the matrices of 2^0 .. 2^63 steps: any count

State Apply(const StepMatrix& matrix, const State& state)
{
    State out{0, 0};
    for (std::size_t word = 0; word < 2; ++word)
        for (std::size_t bit = 0; bit < 64; ++bit) {
            const std::uint64_t keep = 0 - ((state[word] >> bit) & 1u);
            const State& column = matrix[word * 64 + bit];
            out[0] ^= column[0] & keep;
            out[1] ^= column[1] & keep;
        }
    return out;
}

// Built once, on the first long discard: each power squares the one before.
const std::array<StepMatrix, kPowers>& StepPowers()
{
    static const auto powers = [] {
        auto built = std::make_unique<std::array<StepMatrix, kPowers>>();
        for (std::size_t i = 0; i < 128; ++i) {
            State bit{0, 0};
            bit[i / 64] = std::uint64_t{1} << (i % 64);
            auto x = static_cast<std::uint32_t>(bit[0]), y = static_cast<std::uint32_t>(bit[0] >> 32);
            auto z = static_cast<std::uint32_t>(bit[1]), w = static_cast<std::uint32_t>(bit[1] >> 32);
            XorshiftStep(x, y, z, w);
            (*built)[0][i] = {x | std::uint64_t{y} << 32, z | std::uint64_t{w} << 32};
        }
        for (std::size_t k = 1; k < kPowers; ++k)
            for (std::size_t i = 0; i < 128; ++i)
                (*built)[k][i] = Apply((*built)[k - 1], (*built)[k - 1][i]);
        return built;
    }();
    return *powers;
}

} // namespace

std::uint32_t KaXorshiftRandomGenerator::Next() { return XorshiftStep(x_, y_, z_, w_); }

void KaXorshiftRandomGenerator::Discard(std::size_t count)
{
    std::uint32_t x = x_, y = y_, z = z_, w = w_;
    if (count >= kJumpFrom) {
        const auto& powers = StepPowers();
        State state{x | std::uint64_t{y} << 32, z | std::uint64_t{w} << 32};
        static_assert(sizeof(std::size_t) * 8 <= kPowers);
        for (std::size_t k = 0; k < kPowers; ++k)
            if ((count >> k) & 1u)
                state = Apply(powers[k], state);
        x = static_cast<std::uint32_t>(state[0]);
        y = static_cast<std::uint32_t>(state[0] >> 32);
        z = static_cast<std::uint32_t>(state[1]);
        w = static_cast<std::uint32_t>(state[1] >> 32);
        count = 0;
    }
    for (; count > 0; --count)
        XorshiftStep(x, y, z, w);
    x_ = x;
    y_ = y;
    z_ = z;
    w_ = w;
}

} // namespace Kavra::Random
