#pragma once
// Fills the action makers' item slots (drop, warp, blow-out, equip, throw, use, insert) with
// the item actions of this folder, queued on the run's action manager.

class CActionManager;
struct ActionMakers;
struct ActorRunContext;

/// Installs the makers; the manager and the run context must outlive the makers' use.
void InstallItemActionSlots(ActionMakers& makers, CActionManager& manager, const ActorRunContext& run);
