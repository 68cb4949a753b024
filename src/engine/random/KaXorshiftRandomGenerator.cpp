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

std::uint32_t KaXorshiftRandomGenerator::Next()
{
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

} // namespace Kavra::Random
