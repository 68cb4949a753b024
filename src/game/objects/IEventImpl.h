#pragma once
// One event object: what a cell or object event does once it fires (a menu, a story scene,
// the old-well challenge), driven by the event action through these steps.

#include "game/objects/EventRecord.h"

#include <functional>
#include <memory>

class IGameObj;

class IEventImpl {
public:
    virtual ~IEventImpl() = default;
    /// Called just before Begin; nothing in every kind so far.
    virtual void BeforeBegin() {}
    /// Preparation; false cancels the action.
    virtual bool Begin() = 0;
    /// Once when the action begins, after the actor and the other party have turned.
    virtual void Start() = 0;
    /// One frame; true when done.
    virtual bool Update(float dt) = 0;
    /// When the action ends; nothing in the base.
    virtual void End() {}
};

/// Makes the event object of a record for an acting actor (null when the record makes none).
using EventImplFactory = std::function<std::unique_ptr<IEventImpl>(const EventRecord&, IGameObj* actor)>;
