// The item factory: one switch on the category; cards and traps by their own factories.
#include "items/CTrapImpl.h"
#include "items/CreateCardImpl.h"
#include "items/IItemImpl.h"
#include "items/kinds/Antidote.h"
#include "items/kinds/BurntWaffle.h"
#include "items/kinds/CAmuletImpl.h"
#include "items/kinds/CFoodImpl.h"
#include "items/kinds/COrbImpl.h"
#include "items/kinds/COtherImpl.h"
#include "items/kinds/CPowerImpl.h"
#include "items/kinds/CShieldImpl.h"
#include "items/kinds/CStairImpl.h"
#include "items/kinds/CWeaponImpl.h"
#include "items/kinds/ConditionDrugs.h"
#include "items/kinds/DetonatingPowder.h"
#include "items/kinds/Dokudami.h"
#include "items/kinds/EchigoShortCake.h"
#include "items/kinds/ElixirOfYagokoro.h"
#include "items/kinds/EnervationDrink.h"
#include "items/kinds/EyeDrops.h"
#include "items/kinds/FruitWaffle.h"
#include "items/kinds/GreenTea.h"
#include "items/kinds/Gyokuro.h"
#include "items/kinds/Konowata.h"
#include "items/kinds/LSD.h"
#include "items/kinds/MockWaffle.h"
#include "items/kinds/MuscleDrink.h"
#include "items/kinds/NaturalWater.h"
#include "items/kinds/PoisonDrink.h"
#include "items/kinds/SukimaKinds.h"
#include "items/kinds/TagKinds.h"

namespace {

// A new drug of the kind; null outside 0..23.
CDrugImpl* CreateDrug(std::int32_t kind)
{
    // The switch is also the range check: a negative kind or one of 24 and up matches no case and
    // ends at null, so the caller needs no check of its own.
    switch (kind) {
    case kGreenTea: return new GreenTea;
    case kGyokuro: return new Gyokuro;
    case kDokudami: return new Dokudami;
    case kAntidote: return new Antidote;
    case kMuscleDrink: return new MuscleDrink;
    case kNaturalWater: return new NaturalWater;
    case kLSD: return new LSD;
    case kStrongDrink: return new StrongDrink;
    case kMightyDrink: return new MightyDrink;
    case kEyeDrops: return new EyeDrops;
    case kSpeedUpDrink: return new SpeedUpDrink;
    case kBerserkDrink: return new BerserkDrink;
    case kPoisonDrink: return new PoisonDrink;
    case kEnervationDrink: return new EnervationDrink;
    case kConfusionDrink: return new ConfusionDrink;
    case kSleepingDrink: return new SleepingDrink;
    case kSlowmoDrink: return new SlowmoDrink;
    case kDetonatingPowder: return new DetonatingPowder;
    case kKonowata: return new Konowata;
    case kSake: return new Sake;
    case kTea: return new Tea;
    case kRedPotion: return new RedPotion;
    case kWaftagePotion: return new WaftagePotion;
    case kElixirOfYagokoro: return new ElixirOfYagokoro;
    default: return nullptr;
    }
}

// A new food of the kind; null outside 0..13.
CFoodImpl* CreateFood(std::int32_t kind)
{
    // Four foods have a class of their own and must be caught here before the plain fallback.
    switch (kind) {
    case kFruitWaffle: return new FruitWaffle;
    case kMockWaffle: return new MockWaffle;
    case kBurntWaffle: return new BurntWaffle;
    case kEchigoShort: return new EchigoShortCake;
    // Kinds within the range but without a case become a plain CFoodImpl. The constructor is not
    // given the kind, so two such foods of different kinds leave here alike.
    default: return kind >= 0 && kind < kFoodKinds ? new CFoodImpl : nullptr;
    }
}

// Never returns null: four kinds get their own class and every other number, even a negative one,
// a plain COtherImpl. It therefore relies on the caller having checked the range first.
IItemImpl* CreateOther(std::int32_t kind)
{
    switch (kind) {
    case kOtherMoney:
        return new Money;
    case kOtherEndowedMoney:
        return new EndowedMoney;
    case kOtherWonderCandy:
        return new WonderCandy;
    case kOtherLargeWonderCandy:
        return new LargeWonderCandy;
    default:
        return new COtherImpl;
    }
}

} // namespace

// Picks the class from the category first and the kind second. Null means that no such item
// exists, so callers must test the result before using it. Nothing here keeps the pointer; the new
// object is the caller's to look after.
IItemImpl* CreateItemImpl(std::int32_t kind, std::int32_t category)
{
    // Worked out before the switch for whatever category came in, so GetKindCount is also asked
    // about categories that end in the default case.
    const bool listed = kind >= 0 && kind < GetKindCount(category);
    switch (category) {
    // These kinds are bounded by Init, not here.
    case Weapon:
        // The kind is not looked at from here down to Stair, so a non-null result does not prove
        // that the kind exists.
        return new CWeaponImpl;
    case Shield:
        return new CShieldImpl;
    case Amulet:
        return new CAmuletImpl;
    case Orb:
        return new COrbImpl;
    case Power:
        return new CPowerImpl;
    case Stair:
        return new CStairImpl;
    case Drug:
        // Drugs and food ignore the listed flag, because their helpers turn unknown kinds into
        // null themselves.
        return CreateDrug(kind);
    case Food:
        return CreateFood(kind);
    case Tag:
        // From here on the flag guards the call: a kind equal to the count is already refused,
        // since the last valid one is the count minus 1.
        return listed ? CreateTagImpl(kind) : nullptr;
    case Other:
        return listed ? CreateOther(kind) : nullptr;
    case Sukima:
        return listed ? CreateSukimaImpl(kind) : nullptr;
    case Card:
        return listed ? CreateCardImpl(kind) : nullptr;
    case Trap:
        return listed ? CreateTrapImpl(kind) : nullptr;
    default:
        return nullptr; // newspapers and anything outside 0..13
    }
}
