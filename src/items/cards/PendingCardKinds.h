#pragma once
// Stands in for the card kinds whose effects are not built yet (SanaeMustDie to
// WarCryOfOkotonushi, the partner cards, the player's own cards): each kind has its class,
// and declaring it only logs "しかし、なにも起きなかった。" at the effect's start. The
// partner kinds already find their partner. Each class goes when its kind's effect lands.

#include "items/cards/CFriendCardImpl.h"

/// Declaring logs the nothing line; the card is used up all the same.
void LogPendingCardUse(CCommandController* commands, CActor* user, float delay);

class CPendingCardImpl : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl*, float delay) override
    {
        LogPendingCardUse(commands, user, delay);
    }
};

template <std::int32_t FriendType>
class CPendingFriendCardImpl : public CFriendCardImpl {
public:
    CPendingFriendCardImpl() : CFriendCardImpl(FriendType) {}
    void Use(CCommandController* commands, CActor* user, IItemImpl*, float delay) override
    {
        LogPendingCardUse(commands, user, delay);
    }
};

// Friend types (eFriendType) of the partner cards.
inline constexpr std::int32_t kFriendSuwako = 0, kFriendKanako = 1, kFriendReimu = 2, kFriendRiduzi = 3;

class SanaeMustDie final : public CPendingCardImpl {};
class Espoir final : public CPendingCardImpl {};
class Otsdarva final : public CPendingCardImpl {};
class Ide final : public CPendingCardImpl {};
class DeadSpace final : public CPendingCardImpl {};
class DimensionConnect final : public CPendingCardImpl {};
class PedoroTheVendor final : public CPendingCardImpl {};
class WarCryOfOkotonushi final : public CPendingCardImpl {};
class GodOfGruel final : public CPendingFriendCardImpl<kFriendKanako> {};
class ExpandedOnbashira final : public CPendingFriendCardImpl<kFriendKanako> {};
class MeteoricOnbashira final : public CPendingFriendCardImpl<kFriendKanako> {};
class AlwaysTorpor final : public CPendingFriendCardImpl<kFriendSuwako> {};
class WillNotGiveInToRain final : public CPendingFriendCardImpl<kFriendSuwako> {};
class Mishaguchi final : public CPendingFriendCardImpl<kFriendSuwako> {};
class DoubleSanctuary final : public CPendingFriendCardImpl<kFriendReimu> {};
class FantasticSealing final : public CPendingFriendCardImpl<kFriendReimu> {};
class DragonKiller final : public CPendingFriendCardImpl<kFriendReimu> {};
class MasterSpark final : public CPendingFriendCardImpl<kFriendRiduzi> {};
class FinalSpark final : public CPendingFriendCardImpl<kFriendRiduzi> {};
class FinalMasterSpark final : public CPendingFriendCardImpl<kFriendRiduzi> {};
class Fortune final : public CPendingCardImpl {};
class GuestStarOfMidday final : public CPendingCardImpl {};
class StarsRitual final : public CPendingCardImpl {};
class Kamikaze final : public CPendingCardImpl {};
class YasakasKamikaze final : public CPendingCardImpl {};
