#pragma once
// The part of a partner card that knows its partner: the friend type (eFriendType) whose
// character performs it, and the partner found on the floor for this declaration.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class CActor;

// Friend types (eFriendType) of the partners who perform cards.
inline constexpr std::int32_t kFriendSuwako = 0, kFriendKanako = 1, kFriendReimu = 2, kFriendRiduzi = 3;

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

    /// The card motion a partner plays while performing its card.
    static constexpr std::int32_t kCardMotion = 25;

    /// The opening of every partner card's use: the user idles at t0; the partner is found
    /// (none: "しかし、なにも起きなかった。" at t0 and null); the camera follows it at once
    /// and it plays the card motion (`motion`, plus its facing when `byFacing`) from the start
    /// of the command group.
    CActor* BeginPartnerUse(CCommandController& commands, CActor& user, float t0, std::int32_t motion = kCardMotion,
                            bool byFacing = false);
    /// The close at the end time: the partner's idle and the camera back on the leader.
    void EndPartnerUse(CCommandController& commands, float end);

    std::int32_t GetFriendType() const { return friendType_; }
    CActor* GetPartner() const { return partner_; }

private:
    bool PartnerCarries(std::int32_t orb) const;

    std::int32_t friendType_;
    CActor* partner_ = nullptr;
};
