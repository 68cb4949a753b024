/*
 * Start triggers the cut-in and Update only polls; a null player ends the wait at once.
 */
#include "game/commands/CCmdPlayCutIn.h"

#include "game/commands/ICutInPlayer.h"

void CCmdPlayCutIn::Start()
{
    if (player_)
        player_->Play(cutInId_);
}

bool CCmdPlayCutIn::Update(float)
{
    return !waitForEnd_ || !player_ || player_->HasFinished();
}
