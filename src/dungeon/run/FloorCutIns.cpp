/*
 * Builds one bit mask from four sources: the fixed self card, the leader and partners, the actors
 * present together with the floor's enemy rows, and the shop. Actor kinds are asked of the map's
 * host, so the map must already have its host, party, actors and shop when this runs. The mask is
 * only returned; nothing is loaded or played here.
 */
#include "dungeon/run/FloorCutIns.h"

#include "app/eActorType.h"
#include "characters/area/FantasticSealingMethod.h"
#include "dungeon/FloorDesc.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/items/CUseItemAction.h"
#include "game/shop/CShop.h"

std::uint32_t FloorCutIns(CDungeonMap& map, const FloorDesc& floor)
{
    std::uint32_t cutIns = 0;
    // A negative id adds nothing, and an id must stay below 32 to fit the mask. Id 3 sets 0x8, and
    // adding it again changes nothing, so two members may share a cut-in.
    auto add = [&cutIns](std::int32_t cutIn) {
        if (cutIn >= 0)
            cutIns |= 1u << cutIn;
    };
    // Any member may pick up a card of its own on the floor.
    add(CUseItemAction::kSelfCardCutIn);
    IFloorMapHost& host = map.Host();
    if (map.Leader)
        add(CUseItemAction::PartnerCardCutIn(host.ActorType(map.Leader)));
    // A partner slot inside the count can still be null and is then skipped.
    for (std::int32_t i = 0; i < map.PartnerCount; ++i)
        if (IGameObj* partner = map.Partners[static_cast<std::size_t>(i)])
            add(CUseItemAction::PartnerCardCutIn(host.ActorType(partner)));

    constexpr auto kReimu = static_cast<std::int32_t>(eActorType::Reimu);
    bool reimu = false;
    for (IGameObj* actor : host.Actors())
        reimu = reimu || host.ActorType(actor) == kReimu;
    // Enemy rows count too, because an actor listed there need not be among the host's actors yet.
    for (const FloorEnemyRow& row : floor.Enemies)
        reimu = reimu || row.ActorType == kReimu;
    if (reimu)
        add(FantasticSealingMethod::kCutIn);

    if (map.HasShop())
        add(CShop::kAlarmCutIn);
    return cutIns;
}
