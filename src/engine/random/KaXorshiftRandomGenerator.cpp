#include "engine/random/KaXorshiftRandomGenerator.h"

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

} // namespace

std::uint32_t KaXorshiftRandomGenerator::Next() { return XorshiftStep(x_, y_, z_, w_); }

void KaXorshiftRandomGenerator::Discard(std::size_t count)
{
    std::uint32_t x = x_, y = y_, z = z_, w = w_;
    for (; count > 0; --count)
        XorshiftStep(x, y, z, w);
    x_ = x;
    y_ = y;
    z_ = z;
    w_ = w;
}

} // namespace Kavra::Random
