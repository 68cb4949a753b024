#pragma once
// Fills the action makers' item slots (drop, warp, blow-out, equip, throw, use, insert, put-tag) with
// the item actions of this folder, queued on the run's action manager.

class CActionManager;
class ICutInPlayer;
struct ActionMakers;
struct ActorRunContext;

/// Installs the makers; the manager, the run context and the cut-in player (null: card
/// declarations show none) must outlive the makers' use.
void InstallItemActionSlots(ActionMakers& makers, CActionManager& manager, const ActorRunContext& run,
                            ICutInPlayer* cutIns = nullptr);
