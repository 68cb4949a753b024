#pragma once
// An actor eats, drinks, declares, sticks on or uses an item: the refusals, the category's
// presentation before the effect (voice, line, sound, motion, a partner's cut-in, the reveal of
// an unknown kind), the item's own effect, and a last step that charges the shop, uses the
// item up and settles the container it came from.

#include "game/actions/ActAction.h"
#include "items/ItemHandle.h"

#include <cstdint>

class CActor;
class ICutInPlayer;
class IItemImpl;

class CUseItemAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 10;
    static constexpr std::int32_t kMiracle = 46;
    static constexpr std::int32_t kCrumbleChance = 40;
    /// The cut-in of a card its user declares alone (no partner's).
    static constexpr std::int32_t kSelfCardCutIn = 0;
    /// The cut-in shown when the party's member of that actor type declares its card; -1 for a
    /// kind with no card of its own.
    static std::int32_t PartnerCardCutIn(std::int32_t actorType);

    /// The user uses the item (on a target item, or none) from a container (or none); the
    /// cut-ins of card declarations play through the player (null: none shown).
    CUseItemAction(CActor* user, IItemImpl* item, IItemImpl* target, IItemImpl* container,
                   ICutInPlayer* cutIns = nullptr);

    std::int32_t GetType() const override { return kTypeId; }
    /// Builds the list; always true (a refusal plays only its line).
    bool Prepare() override;
    /// The last step: charges, uses the item up, settles the container. Both are looked up
    /// again, as the effect may have destroyed them (a card turning its own container into
    /// something else); what is gone is left alone.
    void Finish();
    /// The item used, while it is still registered; null once gone.
    IItemImpl* UsedItem() const { return itemHandle_.Get(); }

private:
    float AddUseSteps();
    void UseUp(IItemImpl& item);
    void Declare();
    void Reveal(bool identify);

    CActor* user_;
    IItemImpl* item_;
    IItemImpl* target_;
    IItemImpl* container_;
    ICutInPlayer* cutIns_;
    ItemHandle itemHandle_;
    ItemHandle containerHandle_;
};

/// The first party member of the partner type (eFriendType 0-3), or null.
CActor* FindPartyPartner(const CActor& member, std::int32_t friendType);
