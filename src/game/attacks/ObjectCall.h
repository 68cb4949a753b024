#pragma once
// A timed call on up to two floor objects, bound through weak handles: when the presentation
// reaches it, it runs with the objects the floor still lists (null for one that left).

#include "engine/thread/Delegator.h"
#include "game/commands/GameObjHandle.h"

#include <functional>
#include <utility>

class ObjectCall : public Delegator {
public:
    using Body = std::function<void(IGameObj* first, IGameObj* second)>;

    ObjectCall(GameObjHandle first, GameObjHandle second, Body body)
        : first_(first), second_(second), body_(std::move(body))
    {
    }

    void Run() override { body_(first_.Get(), second_.Get()); }

private:
    GameObjHandle first_;
    GameObjHandle second_;
    Body body_;
};
