#pragma once
// The factory of behaviours: one per character kind.

#include <memory>

class CActor;
class IActorImpl;

/// A new behaviour for the actor's character kind (its status type); a kind outside 0-88
/// gets Sanae's.
std::unique_ptr<IActorImpl> CreateActorImpl(CActor& actor);

/// The shop keepers' and guards' behaviours (built with the character behaviours).
std::unique_ptr<IActorImpl> MakeGuardBehaviour(CActor& actor);
std::unique_ptr<IActorImpl> MakeRinnosukeBehaviour(CActor& actor);
