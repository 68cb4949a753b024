#pragma once
// Minoriko's harvest: an unequipped item the player carries (no Other item, no Sukima below
// Rank04) becomes a waffle, a big one from Rank03. Unpaid goods go on the shop's bill.

#include "game/attacks/CSkillAttack.h"
#include "items/ItemHandle.h"

class IItemImpl;

class Fertility : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 73;
    static constexpr std::int32_t kBlessRow = 25;

    /// Weight 15, range type 0, reach 1.
    explicit Fertility(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The target is the player and carries an eligible item.
    bool CanUseOn(CActor* user, IGameObj* target) const override;
    /// Picks one eligible item of the target's at random (none when none is); true.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// Whether the user may turn the item into a waffle.
    static bool IsEligible(const CActor& user, const IItemImpl& item);
    /// The chosen item becomes the waffle in its holder's place (its price billed when it was
    /// unpaid shop goods), told; without item or waffle the nothing-to-change line.
    void Convert();
    /// The same for the user on its floor: what a timed convert runs, as the move may be
    /// rebuilt before it does.
    static void Convert(CActor* user, CDungeonMap* map, IItemImpl* old);

    IItemImpl* Chosen() const { return chosen_.Get(); }

private:
    ItemHandle chosen_; // by serial: it may be gone by the time it shows
};
