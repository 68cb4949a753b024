#pragma once
// Fills the run's attack and collect-power slots with the actions built here.

struct ActionMakers;
class CActionManager;

/// Attacks are queued on the manager (a counter marked as a reaction); collecting a power item
/// runs beside the queue.
void InstallAttackActionSlots(ActionMakers& makers, CActionManager& manager);
