#include "items/kinds/SukimaKinds.h"

#include "items/kinds/CombineSukima.h"
#include "items/kinds/DigestionSukima.h"
#include "items/kinds/ExchangeSukima.h"
#include "items/kinds/ExplosionSukima.h"
#include "items/kinds/GoogleSukima.h"
#include "items/kinds/HealingSukima.h"
#include "items/kinds/MetamorphoseSukima.h"
#include "items/kinds/MonsterSukima.h"
#include "items/kinds/ShelterSukima.h"
#include "items/kinds/StorageSukima.h"
#include "items/kinds/StrengthenSukima.h"
#include "items/kinds/VacuumSukima.h"
#include "items/kinds/WeakenSukima.h"

IItemImpl* CreateSukimaImpl(std::int32_t kind)
{
    switch (kind) {
    case CSukimaImpl::SpareSukima:
    case CSukimaImpl::PreserveSukima:
        return new CSukimaImpl;
    case CSukimaImpl::StrengthenSukima: return new ::StrengthenSukima;
    case CSukimaImpl::WeakenSukima: return new ::WeakenSukima;
    case CSukimaImpl::CombineSukima: return new ::CombineSukima;
    case CSukimaImpl::GoogleSukima: return new ::GoogleSukima;
    case CSukimaImpl::StorageSukima: return new ::StorageSukima;
    case CSukimaImpl::VacuumSukima: return new ::VacuumSukima;
    case CSukimaImpl::MetamorphoseSukima: return new ::MetamorphoseSukima;
    case CSukimaImpl::MonsterSukima: return new ::MonsterSukima;
    case CSukimaImpl::ShelterSukima: return new ::ShelterSukima;
    case CSukimaImpl::HealingSukima: return new ::HealingSukima;
    case CSukimaImpl::ExchangeSukima: return new ::ExchangeSukima;
    case CSukimaImpl::DigestionSukima: return new ::DigestionSukima;
    case CSukimaImpl::ExplosionSukima: return new ::ExplosionSukima;
    default: return nullptr;
    }
}
