#pragma once
// Runs one event object as an action of the queue: the actor and the other party face each
// other, then the event plays until it reports done.

#include "game/actions/ActAction.h"
#include "game/objects/IEventImpl.h"

#include <memory>

class CActor;

class CEventAction : public ActAction {
public:
    /// The event object is owned (may be null: the action is then dropped); other may be null.
    CEventAction(IGameObj* actor, CActor* other, std::unique_ptr<IEventImpl> event);
    std::int32_t GetType() const override { return 3; }
    /// The event's hook and its Begin; false without an event object.
    bool Prepare() override;
    /// The actor and the other party turn to each other; then the event starts.
    void Begin() override;
    /// True when the event reports done.
    bool Update(float dt) override;
    void End() override;

private:
    CActor* other_;
    std::unique_ptr<IEventImpl> event_;
};
