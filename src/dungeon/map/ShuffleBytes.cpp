/*
 * Shuffles bytes in place; zero or one byte draws no random number.
 */
#include "dungeon/map/ShuffleBytes.h"

void ShuffleBytes(std::uint8_t* bytes, std::size_t n, Kavra::Random::IKavraRandomGenerator& random)
{
    for (std::size_t i = 0; i + 1 < n; ++i)
        std::swap(bytes[i], bytes[i + random.Next() % (n - i)]);
}
