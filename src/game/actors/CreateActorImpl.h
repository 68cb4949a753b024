#pragma once
// The factory of behaviours: one per character kind.

#include <memory>

class CActor;
class IActorImpl;

/// A new behaviour for the actor's character kind (its status type); a kind outside 0-88
/// gets Sanae's.
std::unique_ptr<IActorImpl> CreateActorImpl(CActor& actor);
