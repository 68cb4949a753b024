/*
 * Borrows the services from Initialize until Release and notes the state at each Update.
 */
#include "app/CDungeon.h"

bool CDungeon::Initialize(IGameServices* services)
{
    services_ = services;
    return true;
}

std::int32_t CDungeon::Update(float /*dt*/)
{
    previousState_ = state_;
    return 0;
}

void CDungeon::Draw() {}

void CDungeon::Release()
{
    services_ = nullptr;
}
