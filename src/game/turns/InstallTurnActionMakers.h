#pragma once
// Fills the action slots of the turn's consequences: an actor's burnout, experience or levels
// given to an actor, and a revival, each made and pushed on the run's queue.

class CActionManager;
struct ActionMakers;

/// Installs the burnout, level-up and revive makers; each answers the queue's push result.
void InstallTurnActionMakers(ActionMakers& makers, CActionManager& queue);
