/*
 * Makes a thrown container explode where it lands, with a strength that depends on its contents.
 * OnThrown measures the size, destroys the contents, creates the visual effect and queues
 * Detonate, which starts the explosion once the delay is over.
 */
#include "items/kinds/ExplosionSukima.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/LookedUpCall.h"
#include "items/kinds/CDrugImpl.h"
#include "items/kinds/ContainerSteps.h"
#include "items/kinds/ShelterSukima.h"

namespace {

constexpr std::int32_t kExplosionCause = 286;
constexpr std::int32_t kExplosionEffect = 13;

// Bundles what the delayed call needs, so that it takes just the thrower and one value.
struct Blast {
    GridPoint centre;
    std::int32_t size = 1;
    IItemImpl* container = nullptr;
    IGameObj* effect = nullptr;
};

void Detonate(CActor* thrower, Blast blast)
{
    // The run is looked up when the call fires, not when it is queued; without one there is no
    // explosion.
    if (ActionMakers* actions = thrower->run ? thrower->run->actions : nullptr)
        actions->detonate(thrower, blast.centre, blast.size, kExplosionCause, blast.container, blast.effect);
}

} // namespace

bool ExplosionSukima::CheckThrowHit(DamageResult& hit, DamageRequest& request)
{
    // A hit is an ordinary hit for which no damage is worked out.
    hit.hit = RollContainerThrowHit(request) ? 1 : 0;
    // Returns true on a miss as well; the outcome of the roll travels in hit.hit.
    return true;
}

std::int32_t ExplosionSukima::ExplosionSize() const
{
    // An empty container still counts 1. Two ordinary items and one powder give 1 + 1 + 1 + 3 = 6.
    std::int32_t size = 1;
    for (const IItemImpl* item : *Contents())
        size += item->GetCategory() == Drug && item->GetKind() == kDetonatingPowder ? 3 : 1;
    return size;
}

void ExplosionSukima::OnThrown(CCommandController* commands, CActor* thrower, CCell* landing, float delay)
{
    if (!commands || !thrower || !landing)
        return;
    // Must come before the swap below, which empties the container and would always leave a size
    // of 1.
    const std::int32_t size = ExplosionSize();
    std::vector<IItemImpl*> contents;
    contents.swap(*Contents());
    for (IItemImpl* item : contents) {
        item->SetHolder(eItemHolder::None, nullptr);
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(item, false);
    }
    UpdateDisplayName();
    // The picture grows with the blast: size 6 is drawn at scale 24.
    const float scale = 4.0f * static_cast<float>(size);
    CEffect* effect = HitSteps::CreateCellEffect(thrower->Manager(), kExplosionEffect, {landing->X, landing->Y},
                                                 {scale, scale}, {50, 30});
    const Blast blast{{landing->X, landing->Y}, size, this, effect};
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&Detonate, thrower, blast), delay));
}
