#pragma once
// Tells a floor object to stop dashing at once: the message every action that takes the
// leader out of a dash sends.

#include "game/objects/CGameObjManager.h"
#include "game/objects/IGameObj.h"

#include <cstdint>

/// The message kind that stops a dash.
inline constexpr std::int32_t kMessageStopDash = 0;

/// Delivers the stop-dash message to the object now (nothing for an object off the manager's list).
inline void SendStopDash(CGameObjManager& objects, const IGameObj& object)
{
    objects.SendMessage(object.GetId(), -1, kMessageStopDash, 0, 0);
}
