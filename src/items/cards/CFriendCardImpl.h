#pragma once
// The part of a partner card that knows its partner: the friend type (eFriendType) whose
// character performs it, and the partner found on the floor for this declaration.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class CActor;

class CFriendCardImpl : public virtual CCardImpl {
public:
    /// Card orbs are the card kind + 152 (GodOfGruel 176 ... FinalMasterSpark 187).
    static constexpr std::int32_t kCardOrbBase = 152;
    static constexpr std::int32_t kSpellDamageBooster = 123;

    explicit CFriendCardImpl(std::int32_t friendType) : friendType_(friendType) {}

    /// The first actor of the floor's two partner slots (empty ones skipped) that is the friend
    /// type's character with HP above 0; it becomes the stored partner. Null (stored) when none.
    CActor* FindPartner();
    /// Whether the stored partner's weapon, shield or amulet carries this card's orb (listed,
    /// or fixed while the partner is free of Yukkuri); false without partner.
    bool PartnerHasCardOrb() const;
    /// The same for the SpellDamageBooster orb.
    bool PartnerHasSpellBooster() const;

    std::int32_t GetFriendType() const { return friendType_; }
    CActor* GetPartner() const { return partner_; }

private:
    bool PartnerCarries(std::int32_t orb) const;

    std::int32_t friendType_;
    CActor* partner_ = nullptr;
};
