/*
 * Wraps an owned event object as a queued action: each phase of the action is passed on to the
 * event, and preparation runs its BeforeBegin hook ahead of its own Begin.
 */
#include "game/turnactions/CEventAction.h"

#include "game/actors/CActor.h"
#include "game/turnactions/FaceEachOther.h"

CEventAction::CEventAction(IGameObj* actor, CActor* other, std::unique_ptr<IEventImpl> event)
    : ActAction(actor), other_(other), event_(std::move(event))
{
}

bool CEventAction::Prepare()
{
    if (!event_)
        return false;
    event_->BeforeBegin();
    return event_->Begin();
}

void CEventAction::Begin()
{
    running = true;
    // The type check must come first, since the static cast holds only for an actor; any other
    // object starts the event without turning.
    if (other_ && actor && actor->GetGameObjType() == kGameObjActor)
        FaceEachOther(*static_cast<CActor*>(actor), *other_);
    event_->Start();
}

bool CEventAction::Update(float dt) { return event_->Update(dt); }

void CEventAction::End()
{
    running = false;
    event_->End();
}
