#pragma once
// The factory of behaviours: one per character kind.

#include <memory>

class CActor;
class IActorImpl;

/// A new behaviour for the actor's character kind (its status type); a kind the factory does
/// not list, Sanae herself and values past the kinds included, gets Sanae's.
std::unique_ptr<IActorImpl> CreateActorImpl(CActor& actor);
