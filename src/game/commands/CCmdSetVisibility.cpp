/*
 * Counts the delay down and then sets the flag; a zero delay acts on the first update.
 */
#include "game/commands/CCmdSetVisibility.h"

#include "game/objects/IGameObj.h"

bool CCmdSetVisibility::Update(float dt)
{
    delay_ -= dt;
    if (delay_ > 0)
        return false;
    if (object_)
        object_->SetVisible(visible_);
    return true;
}
