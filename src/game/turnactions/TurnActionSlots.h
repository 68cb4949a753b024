#pragma once
// Fills the action makers' slots for the swap, talk, event and detonation actions.

#include "game/objects/IEventImpl.h"

class CActionManager;
class IConversationPlayer;
struct ActionMakers;

/// The makers push onto the manager; talks run on the conversation player (may be null: a
/// talk then starts nothing) and events are made by the factory (an empty one makes none).
void InstallTurnActionSlots(ActionMakers& makers, CActionManager& manager, IConversationPlayer* conversations,
                            EventImplFactory events);
