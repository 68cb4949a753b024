#pragma once
// The short kind-specific head written before each object's record in the saved object
// lists: actor 5 words (category, type, rank, level, texture type), effect 1 (effect id),
// item 2 (category, kind), landform 1 (landform kind).

#include <array>
#include <cstddef>
#include <cstdint>

struct GameObjHead {
    static constexpr std::size_t kMaxWords = 5;

    /// Words of the head of an object kind (0-3); 0 for any other kind.
    static std::size_t WordsOf(std::int32_t kind);

    std::array<std::int32_t, kMaxWords> words{};
};
