#include "items/cards/CFriendCardImpl.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/CGameObjManager.h"

CActor* CFriendCardImpl::FindPartner()
{
    partner_ = nullptr;
    const std::int32_t type = FriendTypeToActorType(friendType_);
    CGameObjManager* objects = CGameObjManager::GetInstance();
    const CDungeonMap* map = objects ? objects->GetMap() : nullptr;
    if (!map || type < 0)
        return nullptr;
    for (IGameObj* slot : map->Partners) {
        if (!slot || slot->GetGameObjType() != kGameObjActor)
            continue;
        auto* actor = static_cast<CActor*>(slot);
        if (actor->status.type == type && actor->status.hp != 0) {
            partner_ = actor;
            break;
        }
    }
    return partner_;
}

bool CFriendCardImpl::PartnerCarries(std::int32_t orb) const { return partner_ && partner_->CountOrb(orb) > 0; }

bool CFriendCardImpl::PartnerHasCardOrb() const { return PartnerCarries(GetKind() + kCardOrbBase); }

bool CFriendCardImpl::PartnerHasSpellBooster() const { return PartnerCarries(kSpellDamageBooster); }
