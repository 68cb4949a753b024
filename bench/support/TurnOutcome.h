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
    // The generator's next number, read off a copy: the rig plays on as if it was not asked.
    auto generator = rig.game.GetRandom();
    mix(generator.Next());
    return hash;
}

/// Plays on until every walk of the turn under way is chosen (its acts, or its end, begin) and
/// gives what the turns came to then. The frame that ends a measured turn makes the first
/// choices of the next one as well, as many as a frame takes, so TurnOutcome right after it
/// tells how the choices fall over frames too; this one does not.
inline std::uint64_t OutcomeOnceMovesChosen(TurnRig& rig)
{
    const auto choosing = [&] {
        const std::int32_t state = rig.turns.GetState();
        return state != TurnManager::kActs && state != TurnManager::kTurnEnd;
    };
    while (choosing() && rig.endings.empty())
        rig.Frame(TurnRig::kDt);
    return TurnOutcome(rig);
}

} // namespace bench
