// The item factory: one switch on the category. Families not built yet get their stand-ins.
#include "items/CCardImpl.h"
#include "items/CPlainItemImpl.h"
#include "items/CSukimaImpl.h"
#include "items/CTrapImpl.h"
#include "items/IItemImpl.h"

IItemImpl* CreateItemImpl(std::int32_t kind, std::int32_t category)
{
    const bool listed = kind >= 0 && kind < GetKindCount(category);
    switch (category) {
    case Weapon:
    case Shield:
    case Amulet:
    case Orb:
    case Power:
    case Stair:
        return new CPlainItemImpl; // bounded by Init, not here
    case Food:
    case Drug:
    case Tag:
    case Other:
        return listed ? new CPlainItemImpl : nullptr;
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
