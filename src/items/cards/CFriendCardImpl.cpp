/*
 * Finds the partner who performs a card and frames its performance with an opening and a close.
 * BeginPartnerUse stores the partner through FindPartner; the orb tests and EndPartnerUse read
 * that stored pointer, so one of the two must run before them. Without a stored partner the tests
 * answer false and EndPartnerUse queues nothing.
 */
#include "items/cards/CFriendCardImpl.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/StatusDefinition.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "items/cards/CardSteps.h"

CActor* CFriendCardImpl::FindPartner()
{
    // Cleared before the early returns, so a search that fails cannot leave the partner of an
    // earlier use behind.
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

CActor* CFriendCardImpl::BeginPartnerUse(CCommandController& commands, CActor& user, float t0, std::int32_t motion,
                                         bool byFacing)
{
    QueueUserIdle(commands, &user, t0);
    CActor* partner = FindPartner();
    if (!partner) {
        CardSteps::Nothing(commands, user, t0);
        return nullptr;
    }
    if (CDungeonMap* map = CardSteps::MapOf(*partner))
        map->FollowActor(partner);
    // With the default motion 25 and byFacing, a facing of 3 plays motion 28; without byFacing it
    // stays 25.
    commands.AddCommand(new CCmdPlayAnim(partner, motion + (byFacing ? partner->GetFacing() : 0), false, 0));
    return partner;
}

void CFriendCardImpl::EndPartnerUse(CCommandController& commands, float end)
{
    if (!partner_)
        return;
    commands.AddCommand(new CCmdIdleAnim(partner_, end));
    CardSteps::QueueCameraToLeader(commands, *partner_, end);
}
