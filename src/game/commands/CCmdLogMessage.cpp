/*
 * Waits until the start time, then hands its line to the message window.
 */
#include "game/commands/CCmdLogMessage.h"

#include "game/commands/IMessageWindow.h"

bool CCmdLogMessage::Update(float dt)
{
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    if (window_)
        window_->AddMessage(text_, style_);
    return true;
}
