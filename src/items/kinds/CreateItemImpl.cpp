// The item factory: one switch on the category. Families not built yet get their stand-ins.
#include "items/kinds/CAmuletImpl.h"
#include "items/CCardImpl.h"
#include "items/kinds/CFoodImpl.h"
#include "items/kinds/COrbImpl.h"
#include "items/kinds/DrugKinds.h"
#include "items/kinds/COtherImpl.h"
#include "items/CPlainItemImpl.h"
#include "items/kinds/CPowerImpl.h"
#include "items/kinds/CShieldImpl.h"
#include "items/kinds/CStairImpl.h"
#include "items/CSukimaImpl.h"
#include "items/CTrapImpl.h"
#include "items/kinds/CWeaponImpl.h"
#include "items/IItemImpl.h"

namespace {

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

IItemImpl* CreateItemImpl(std::int32_t kind, std::int32_t category)
{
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
        return listed ? new CPlainItemImpl : nullptr;
    case Other:
        return listed ? CreateOther(kind) : nullptr;
    case Sukima:
        return listed ? new CSukimaImpl : nullptr;
    case Card:
        return listed ? new CCardImpl : nullptr;
    case Trap:
        return listed ? new CTrapImpl : nullptr;
    default:
        return nullptr; // newspapers and anything outside 0..13
    }
}
