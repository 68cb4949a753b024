#include "app/CDungeon.h"

bool CDungeon::Initialize(CGameManager* gameManager)
{
    gameManager_ = gameManager;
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
    gameManager_ = nullptr;
}
