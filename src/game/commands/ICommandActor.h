#pragma once
// What presentation commands and walks ask of an actor beyond its floor object: its facing,
// its side, its hit points, its standing motion, two condition tests and its voice set.
// The actor class implements it next to IGameObj.

#include "game/objects/IGameObj.h"

#include <cstdint>

class ICommandActor {
public:
    virtual ~ICommandActor() = default;
    /// eDirectionType 0-7, clockwise from north.
    virtual std::int32_t GetFacing() const = 0;
    virtual void SetFacing(std::int32_t facing) = 0;
    /// eActorCategory: 0 Player, 1 Friend, 2 NonPlayer, 3 Enemy.
    virtual std::int32_t GetCategory() const = 0;
    virtual std::int32_t GetHP() const = 0;
    /// Plays the standing motion of a facing by the actor's own rows; playback rate back to 1.
    virtual void PlayMotion(std::int32_t facing) = 0;
    /// Whether a sleep-like condition (Sleep, Dozing, Slumber, Hibernation, DozingEx) is active.
    virtual bool IsAsleep() const = 0;
    /// Whether the condition Bind is active.
    virtual bool IsBound() const = 0;
    /// The voice set picks and plays a voice of the group (eSystemVoiceGroup); false when none played.
    virtual bool PlaySystemVoice(std::int32_t group) = 0;
};

/// The actor side of a floor object, or null for a non-actor or an actor without one.
inline ICommandActor* AsCommandActor(IGameObj* object)
{
    if (!object || object->GetGameObjType() != kGameObjActor)
        return nullptr;
    return dynamic_cast<ICommandActor*>(object);
}
