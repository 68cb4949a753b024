/*
 * Picks the behaviour class for a landform from its kind number and creates it. The result is
 * handled through the ILandformImpl base, so this switch is where a kind number becomes a concrete
 * class. A new kind needs an include and a case here; without them it gets no behaviour, or only
 * the plain tag behaviour if its number lies in the tag range.
 */
#include "dungeon/landforms/ILandformImpl.h"

#include "dungeon/landforms/CBambooImpl.h"
#include "dungeon/landforms/CBasketImpl.h"
#include "dungeon/landforms/CBlacksmithImpl.h"
#include "dungeon/landforms/CBlowOutTagImpl.h"
#include "dungeon/landforms/CBogImpl.h"
#include "dungeon/landforms/CBoundingSukimaImpl.h"
#include "dungeon/landforms/CBurnOutTagImpl.h"
#include "dungeon/landforms/CDepositImpl.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CFlowerBedImpl.h"
#include "dungeon/landforms/CFountainOfWonderImpl.h"
#include "dungeon/landforms/CIcicleImpl.h"
#include "dungeon/landforms/CInvokeTagImpl.h"
#include "dungeon/landforms/CItemDropTagImpl.h"
#include "dungeon/landforms/CLandTagImpl.h"
#include "dungeon/landforms/CLandTrapImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/COnbashiraImpl.h"
#include "dungeon/landforms/CPoisonswampImpl.h"
#include "dungeon/landforms/CRelaxationSpotImpl.h"
#include "dungeon/landforms/CReplaceTagImpl.h"
#include "dungeon/landforms/CReviveTagImpl.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "dungeon/landforms/CShrineImpl.h"
#include "dungeon/landforms/CThunderBoldTagImpl.h"
#include "dungeon/landforms/CTurbulentAirImpl.h"
#include "dungeon/landforms/CUpdraftImpl.h"
#include "dungeon/landforms/CWhiteTagImpl.h"
#include "dungeon/landforms/LandformTable.h"

// Returns a new object on each call and keeps no pointer to it, so the caller has to take charge
// of it. The object holds the landform as a plain pointer and must not be used after the landform
// is gone. Setup is not called here.
ILandformImpl* CreateLandformImpl(CLandform* landform)
{
    using namespace LandformKind;
    if (!landform)
        return nullptr;
    switch (landform->GetKind()) {
    case Bog: return new CBogImpl(landform);
    case FlowerBed: return new CFlowerBedImpl(landform);
    case Fire: return new CFireImpl(landform);
    case Deposit: return new CDepositImpl(landform);
    case TurbulentAir: return new CTurbulentAirImpl(landform);
    case Updraft: return new CUpdraftImpl(landform);
    // Kinds that share a class differ only by the owner's kind number; the class receives nothing
    // else from here to tell them apart.
    case BambooShootChild:
    case BambooShoot:
    case Bamboo: return new CBambooImpl(landform);
    case Trap: return new CLandTrapImpl(landform);
    case FountainOfWonder: return new CFountainOfWonderImpl(landform);
    case RelaxationSpot: return new CRelaxationSpotImpl(landform);
    case Shrine: return new CShrineImpl(landform);
    case BoundingSukima: return new CBoundingSukimaImpl(landform);
    case Blacksmith:
    case MetalBlacksmith: return new CBlacksmithImpl(landform);
    case ClearSkyBasket:
    case CloudyBasket:
    case StormBasket:
    case RainyBasket:
    case BrightSkyBasket:
    case MistyRainBasket: return new CBasketImpl(landform);
    case ReplaceTag: return new CReplaceTagImpl(landform);
    case BlowOutTag: return new CBlowOutTagImpl(landform);
    case ThunderBoldTag: return new CThunderBoldTagImpl(landform);
    case BurnOutTag: return new CBurnOutTagImpl(landform);
    case SanctuaryTag: return new CSanctuaryTagImpl(landform);
    case InvokeTag: return new CInvokeTagImpl(landform);
    case ItemDropTag: return new CItemDropTagImpl(landform);
    case ReviveTag: return new CReviveTagImpl(landform);
    case WhiteTag: return new CWhiteTagImpl(landform);
    case Icicle: return new CIcicleImpl(landform);
    case Onbashira: return new COnbashiraImpl(landform);
    case Poisonswamp: return new CPoisonswampImpl(landform);
    default:
        // Catches the tags without a class of their own; both ends of the range count. A tag with
        // special rules needs its case above, or it would silently end up here as a plain tag.
        if (landform->GetKind() >= kFirstTagLandform && landform->GetKind() <= kLastTagLandform)
            return new CLandTagImpl(landform);
        return nullptr;
    }
}
