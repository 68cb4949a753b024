#pragma once
// The game's generator: xorshift-128 with the shifts 11, 19 and 8.

#include "engine/random/IKavraRandomGenerator.h"

#include <cstdint>

namespace Kavra::Random {

class KaXorshiftRandomGenerator : public IKavraRandomGenerator {
public:
    /// In the state Seed(0) gives.
    KaXorshiftRandomGenerator();

    void Seed(std::uint32_t seed) override;
    std::uint32_t GetSeed() const override { return seed_; }
    std::uint32_t Next() override;
    /// A long shuffle draws thousands at once: a few products with powers of the step's
    /// matrix stand for them, a short discard steps.
    void Discard(std::size_t count) override;

private:
    std::uint32_t seed_;
    std::uint32_t x_, y_, z_, w_;
};

} // namespace Kavra::Random
