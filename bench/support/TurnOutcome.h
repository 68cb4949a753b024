#pragma once
// What a rig's turns came to, as one number: every actor's id, cell, HP and gauge, and the
// generator's next number. A change meant to make turns cheaper must leave it as it was.

#include "support/TurnRig.h"

#include <cstdint>

namespace bench {

inline std::uint64_t TurnOutcome(TurnRig& rig)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&](std::int64_t value) { hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull; };
    for (IGameObj* object = rig.objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto& actor = *static_cast<CActor*>(object);
        for (std::int64_t value : {std::int64_t{actor.GetId()}, std::int64_t{actor.cell.x}, std::int64_t{actor.cell.y},
                                   std::int64_t{actor.status.hp}, std::int64_t{actor.gauge}})
            mix(value);
    }
    mix(rig.game.GetRandom().Next());
    return hash;
}

} // namespace bench
