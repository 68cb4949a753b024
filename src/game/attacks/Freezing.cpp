#include "game/attacks/Freezing.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kLetty = 25;

} // namespace

std::int32_t Freezing::CountLettyInSight(const CSkillAttack& skill)
{
    if (!skill.attacker || !skill.map)
        return 0;
    std::vector<IGameObj*> nearby;
    skill.map->CollectNearbyActors(nearby, skill.attacker);
    return static_cast<std::int32_t>(std::count_if(nearby.begin(), nearby.end(), [](const IGameObj* object) {
        return object->GetGameObjType() == kGameObjActor && static_cast<const CActor*>(object)->status.type == kLetty;
    }));
}
