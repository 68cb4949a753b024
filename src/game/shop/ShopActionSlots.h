#pragma once
// Fills the action makers' shop slot: talking to a keeper opens the floor shop's dialogue.

class CActionManager;
class CShop;
class IShopDialog;
struct ActionMakers;

/// The shop and the dialog must outlive the makers.
void InstallShopActionSlots(ActionMakers& makers, CActionManager& manager, CShop& shop, IShopDialog& dialog);
