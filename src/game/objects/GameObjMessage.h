#pragma once
// A small message to a floor object by its id: stop dashing, a turn-limit caution, revive.
// Delivered at once or kept in the object manager's queue until its due turn.

#include <cstdint>

struct GameObjMessage {
    std::int16_t sender = -1;
    /// The target's whole object id: a 16-bit field would lose every object made after the
    /// 32,767th of a run.
    std::int32_t target = -1;
    /// For actors: 0 stop dashing, 1 turn-limit caution (value 0 warning, 1 time is up), 2 revive.
    std::int32_t kind = -1;
    /// Absolute turn number; 0 or less means at once.
    std::int32_t dueTurn = 0;
    std::int32_t value = 0;
};
