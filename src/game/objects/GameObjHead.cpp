/*
 * Gives the head length of an object kind, using the kind as table index.
 */
#include "game/objects/GameObjHead.h"

std::size_t GameObjHead::WordsOf(std::int32_t kind)
{
    static constexpr std::size_t kWords[] = {5, 1, 2, 1}; // actor, effect, item, landform
    if (kind < 0 || kind >= static_cast<std::int32_t>(std::size(kWords)))
        return 0;
    return kWords[kind];
}
