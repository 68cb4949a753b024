#include "items/kinds/TagKinds.h"

#include "items/kinds/CAccelerateTag.h"
#include "items/kinds/CBlowOutTag.h"
#include "items/kinds/CBurnOutTag.h"
#include "items/kinds/CConditionTag.h"
#include "items/kinds/CDecelerateTag.h"
#include "items/kinds/CInvokeTag.h"
#include "items/kinds/CItemDropTag.h"
#include "items/kinds/CLevelDownTag.h"
#include "items/kinds/CLevelUpTag.h"
#include "items/kinds/CMagicalTag.h"
#include "items/kinds/CMetamorphoseTag.h"
#include "items/kinds/COld10000yen.h"
#include "items/kinds/CReplaceTag.h"
#include "items/kinds/CReviveTag.h"
#include "items/kinds/CSanctuaryTag.h"
#include "items/kinds/CThunderBoltTag.h"
#include "items/kinds/CUniversalRemedyTag.h"
#include "items/kinds/CWhiteTag.h"

IItemImpl* CreateTagImpl(std::int32_t kind)
{
    switch (kind) {
    case CTagImpl::AccelerateTag: return new CAccelerateTag;
    case CTagImpl::DecelerateTag: return new CDecelerateTag;
    case CTagImpl::FreezeTag: return new CFreezeTag;
    case CTagImpl::LevelUpTag: return new CLevelUpTag;
    case CTagImpl::LevelDownTag: return new CLevelDownTag;
    case CTagImpl::ReplaceTag: return new CReplaceTag;
    case CTagImpl::SilenceTag: return new CSilenceTag;
    case CTagImpl::BlowOutTag: return new CBlowOutTag;
    case CTagImpl::MimicTag: return new CMimicTag;
    case CTagImpl::ThunderBoltTag: return new CThunderBoltTag;
    case CTagImpl::MetamorphoseTag: return new CMetamorphoseTag;
    case CTagImpl::CounterGrudgeTag: return new CCounterGrudgeTag;
    case CTagImpl::CounterCurse: return new CCounterCurse;
    case CTagImpl::UniversalRemedyTag: return new CUniversalRemedyTag;
    case CTagImpl::MagicalTag: return new CMagicalTag;
    case CTagImpl::BurnOutTag: return new CBurnOutTag;
    case CTagImpl::SanctuaryTag: return new CSanctuaryTag;
    case CTagImpl::InvokeTag: return new CInvokeTag;
    case CTagImpl::ItemDropTag: return new CItemDropTag;
    case CTagImpl::ReviveTag: return new CReviveTag;
    case CTagImpl::WhiteTag: return new CWhiteTag;
    case CTagImpl::Old10000yen: return new COld10000yen;
    default: return nullptr;
    }
}
