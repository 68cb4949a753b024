#pragma once
// Ran's knock-away: a lunge that sends one piece of the player's equipment (which pieces, by
// her rank) flying; a Heavy one falls at the player's feet. Anyone but the player is struck
// for show only.

#include "game/attacks/CAttackMethod.h"

class IItemImpl;

class StripWeapon : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 109;

    /// Weight 15, range type 0, reach 1.
    explicit StripWeapon(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// True: the presentation decides.
    bool Execute() override { return true; }
    /// Picks the piece, shows the lunge (or not) and sends the piece away.
    void Present() override;

    /// The player's worn pieces her rank may knock away: Rank02 the weapon; Rank03 the shield
    /// and the weapon; Rank04-05 the amulet, the shield and the weapon. Empty for others.
    static std::vector<IItemImpl*> Candidates(const CActor& user, const CActor& target);
    /// A Heavy piece drops at the target's cell; any other flies off from there, in a random
    /// direction from Rank05, else in the user's facing.
    static void SendAway(CActor& user, CActor& target, IItemImpl& item);
};
