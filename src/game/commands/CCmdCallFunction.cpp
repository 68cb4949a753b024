#include "game/commands/CCmdCallFunction.h"

#include "engine/thread/Delegator.h"

CCmdCallFunction::CCmdCallFunction(Delegator* call, float start) : call_(call), start_(start) {}

// Defined here, where Delegator is a complete type, as unique_ptr needs in order to delete it.
CCmdCallFunction::~CCmdCallFunction() = default;

bool CCmdCallFunction::Update(float dt)
{
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    // The call stays owned until Finish, so another Update before that would run it again.
    if (call_)
        call_->Run();
    return true;
}

void CCmdCallFunction::Finish()
{
    call_.reset();
}
