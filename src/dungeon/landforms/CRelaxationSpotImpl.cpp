/*
 * Heals the player and nearby partners when the player steps onto the spot, then takes the spot
 * away. OnEnter only queues the work: Refresh runs later from the command list, once for each
 * partner found beside the player and once for the player. OnTurn keeps a separate clock in
 * turns_, carried across saves, that lets an unused spot vanish.
 */
#include "dungeon/landforms/CRelaxationSpotImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"

#include <algorithm>

namespace {
constexpr std::int32_t kRelaxationSpotCause = 320;
constexpr std::int32_t kRefreshSound = 36;
constexpr std::int32_t kRelaxationSpotStatHp = 1, kStatSatiety = 4, kStatStrength = 7;

// Callers pass the gap up to the wanted value, so a stat already at or above it gives zero or less
// and is left as it is.
void Gain(CActor& actor, std::int32_t stat, std::int32_t amount)
{
    if (amount <= 0)
        return;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kRelaxationSpotCause;
    result.target = &actor;
    result.request.target = &actor;
    result.request.hitKind = 10;
    result.request.damageKind = 2;
    result.request.stat = stat;
    result.request.gained = amount;
    result.gained = amount;
    actor.ApplyHitResult(result);
}
} // namespace

void CRelaxationSpotImpl::Setup()
{
    owner_->groundAnim.SetSize(110, 110);
    turns_ = 0;
}

void CRelaxationSpotImpl::Save(Serializer& out) const { out.WriteDword(static_cast<std::uint32_t>(turns_)); }

void CRelaxationSpotImpl::Load(Deserializer& in) { turns_ = in.ReadInt(); }

void CRelaxationSpotImpl::Refresh(CActor& actor)
{
    Gain(actor, kRelaxationSpotStatHp, actor.status.GetMaxHp() - actor.status.hp);
    // With a ceiling of 20 and strength 12 the target is 15 and 3 is gained; strength 18 gives -3,
    // which Gain drops.
    const std::int32_t target = std::clamp(actor.status.StrengthCeiling(), 1, 15);
    Gain(actor, kStatStrength, target - actor.GetStrength());
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(ConditionKindFlags.size()); ++kind)
        if ((ConditionKindFlags[static_cast<std::size_t>(kind)] & kConditionBad) != 0)
            actor.RemoveCondition(kind);
    if (actor.status.category == kActorPlayer)
        Gain(actor, kStatSatiety, actor.status.maxSatiety - actor.status.satiety);
    else if (actor.status.category == kActorFriend)
        actor.AddFriendship(1, actor, 1.0f);
}

bool CRelaxationSpotImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* player = LandformSteps::AsActor(arriving);
    if (!player || player->status.category != kActorPlayer)
        return false;
    CDungeonMap* map = owner_->GetMap();
    bool refreshed = false;
    for (std::int32_t i = 0; map && i < map->PartnerCount; ++i) {
        CActor* partner = LandformSteps::AsActor(map->Partners[static_cast<std::size_t>(i)]);
        if (!partner)
            continue;
        const std::int32_t dx = partner->cell.x - player->cell.x, dy = partner->cell.y - player->cell.y;
        const std::int32_t distance = dx * dx + dy * dy;
        // Squared distance 1 is a side neighbour and 2 a diagonal one (1 + 1); two cells straight
        // away gives 4.
        if (distance != 1 && distance != 2)
            continue;
        LandformSteps::LaterOn(commands, 0.0f, *partner, [](CActor& found) { Refresh(found); });
        refreshed = true;
    }
    if (refreshed) {
        LandformSteps::LaterOn(commands, 0.0f, *player, [](CActor& found) { Refresh(found); });
        LandformSteps::Se(commands, kRefreshSound);
        LandformSteps::RemovesItself(commands, *owner_);
    }
    return true;
}

bool CRelaxationSpotImpl::OnTurn(CCommandController& commands, CLandform*)
{
    if (++turns_ < 200)
        return false;
    CDungeonMap* map = owner_->GetMap();
    // From the 200th turn end a coin decides: true restarts the count for another 200, false
    // removes the spot. Without a map there is no draw and the spot goes.
    if (map && map->Random().NextBool()) {
        turns_ = 0;
        return false;
    }
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
