// The item factory: one switch on the category. Families not built yet get their stand-ins.
#include "items/CAmuletImpl.h"
#include "items/CCardImpl.h"
#include "items/CFoodImpl.h"
#include "items/COrbImpl.h"
#include "items/DrugKinds.h"
#include "items/COtherImpl.h"
#include "items/CPlainItemImpl.h"
#include "items/CPowerImpl.h"
#include "items/CShieldImpl.h"
#include "items/CStairImpl.h"
#include "items/CTrapImpl.h"
#include "items/CWeaponImpl.h"
#include "items/IItemImpl.h"

namespace {

// Kinds without a class of their own share COtherImpl. The kind is not handed to the constructors,
// so the new object does not know it yet.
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

// Picks the class and allocates it, nothing more: category and kind stay -1 in the new object
// until Init is given the same pair. No pointer is kept here, so the caller holds the sole
// reference.
IItemImpl* CreateItemImpl(std::int32_t kind, std::int32_t category)
{
    // GetKindCount gives 0 for a category out of range, which makes this false for whatever kind
    // is passed. With a count of 24, kinds 0 to 23 pass and 24 does not.
    const bool listed = kind >= 0 && kind < GetKindCount(category);
    switch (category) {
    // These kinds are bounded by Init, not here.
    case Weapon:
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
        return CreateDrugImpl(kind);
    case Food:
        return CreateFoodImpl(kind);
    case Tag:
        return listed ? CreateTagImpl(kind) : nullptr;
    case Other:
        return listed ? CreateOther(kind) : nullptr;
    case Sukima:
        return listed ? CreateSukimaImpl(kind) : nullptr;
    case Card:
        return listed ? new CCardImpl : nullptr;
    case Trap:
        return listed ? new CTrapImpl : nullptr;
    default:
        return nullptr; // newspapers and anything outside 0..13
    }
}
