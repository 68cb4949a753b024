#pragma once
// Stands in for the partner cards whose effects are not built yet (Kanako's, Suwako's, Reimu's
// and Riduzi's): each kind has its class, and declaring it only logs
// "しかし、なにも起きなかった。" at the effect's start. The kinds already find their partner.
// Each class goes when its kind's effect lands.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

/// Declaring logs the nothing line; the card is used up all the same.
void LogPendingCardUse(CCommandController* commands, CActor* user, float delay);

template <std::int32_t FriendType>
class CPendingFriendCardImpl : public CAttackCardImpl, public CFriendCardImpl {
public:
    CPendingFriendCardImpl() : CFriendCardImpl(FriendType) {}
    void Use(CCommandController* commands, CActor* user, IItemImpl*, float delay) override
    {
        LogPendingCardUse(commands, user, delay);
    }
};

// Friend types (eFriendType) of the partner cards.
inline constexpr std::int32_t kFriendSuwako = 0, kFriendKanako = 1, kFriendReimu = 2, kFriendRiduzi = 3;

class GodOfGruel final : public CPendingFriendCardImpl<kFriendKanako> {};
class ExpandedOnbashira final : public CPendingFriendCardImpl<kFriendKanako> {};
class MeteoricOnbashira final : public CPendingFriendCardImpl<kFriendKanako> {};
class AlwaysTorpor final : public CPendingFriendCardImpl<kFriendSuwako> {};
class WillNotGiveInToRain final : public CPendingFriendCardImpl<kFriendSuwako> {};
class Mishaguchi final : public CPendingFriendCardImpl<kFriendSuwako> {};
class MasterSpark final : public CPendingFriendCardImpl<kFriendRiduzi> {};
class FinalSpark final : public CPendingFriendCardImpl<kFriendRiduzi> {};
class FinalMasterSpark final : public CPendingFriendCardImpl<kFriendRiduzi> {};
