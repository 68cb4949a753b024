/*
 * Brings partners with zero hit points back to life in a timed scene of beams and fading
 * backdrops. Use collects the fallen from the map's partner slots, reserves a cell for each and
 * queues its beam, its Revive step and its fade-in; Revive then restores the partner and puts it
 * on the map. Cells are chosen at use time but occupied only 2.1 s later, so reservation marks
 * keep the choices apart.
 */
#include "items/cards/WarCryOfOkotonushi.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSetColor.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

constexpr float kWarCryOfOkotonushiFall = 1.9f, kReviveTime = 2.1f, kBeamEnd = 2.1666667f, kSceneEnd = 2.9333333f;
constexpr std::int32_t kSouth = 4;
constexpr std::int32_t kRevivalMessages = 2;
constexpr std::int32_t kEquipmentConditions = 7;

// The darkened view behind the scene, shown between the times with its alpha from `peak`.
CEffect* Backdrop(CCommandController& commands, CActor& user, float from, float to)
{
    const FloatPoint origin = ViewOrigin(user);
    CEffect* backdrop = MakeEffect(user, 276, {origin.x - 1, origin.y - 1}, 1, true);
    if (!backdrop)
        return nullptr;
    backdrop->SetAnchor(0, 0);
    backdrop->SetScale(20.02f, 11.27f);
    // Invisible until a CCmdSetAlpha from the caller gives it an alpha.
    backdrop->alpha = 0;
    PlayEffect(commands, backdrop, from);
    commands.AddCommand(new CCmdSetVisibility(backdrop, false, to));
    return backdrop;
}

} // namespace

void WarCryOfOkotonushi::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    CDungeonMap* map = MapOf(*user);
    std::vector<CActor*> fallen;
    bool anyPartner = false;
    if (map)
        for (IGameObj* slot : map->Partners)
            if (auto* partner = dynamic_cast<CActor*>(slot)) {
                anyPartner = true;
                if (partner->status.hp == 0)
                    fallen.push_back(partner);
            }
    if (!anyPartner) {
        Nothing(*commands, *user, d);
        return;
    }
    if (fallen.empty()) {
        Nothing(*commands, *user, d);
        QueueUserIdle(*commands, user, d);
        return;
    }
    if (CEffect* backdrop = Backdrop(*commands, *user, d, d + kSceneEnd)) {
        commands->AddCommand(new CCmdSetAlpha(backdrop, 0, 128, d, d + 0.6666667f));
        commands->AddCommand(new CCmdSetAlpha(backdrop, 128, 0, d + 2.7333333f, d + kSceneEnd));
    }
    // The map is not null here, since the list is filled only from its slots.
    for (CActor* partner : fallen) {
        GridPoint cell;
        // A random place near the user is tried first, then a random position in a room.
        if (!map->FindRandomPositionNear(cell, partner, 4, user->cell, false) &&
            !map->FindRandomRoomPosition(cell, partner, 0))
            continue; // no place: it stays fallen
        // The partner is not on the cell until Revive runs, so the mark keeps the next fallen
        // partner's search from taking it too.
        map->GetCell(cell.x, cell.y)->Search |= CCell::kActorReserved;
        const FloatPoint at = partner->CellToPosition(cell);
        if (CEffect* beam = MakeEffect(*user, 244, {at.x, at.y - 720}, 1, true)) {
            beam->SetAnchor(0.5f, 0.8875f);
            PlayEffect(*commands, beam, d);
            // The beam starts 720 pixels, one view height, above its resting point, lands at 1.9 s
            // and is gone by 2.1667 s, just after the partner starts to appear at 2.1 s.
            commands->AddCommand(new CCmdMoveLocation(beam, {at.x, at.y - 720}, at, d, d + kWarCryOfOkotonushiFall));
            commands->AddCommand(new CCmdSetAlpha(beam, 255, 0, d + kWarCryOfOkotonushiFall, d + kBeamEnd));
            commands->AddCommand(new CCmdSetVisibility(beam, false, d + kBeamEnd));
        }
        PlayEffect(*commands, HitSteps::CreateCellEffect(user->Manager(), 243, cell, {2.2f, 2.2f}, {50, 50}), d + kWarCryOfOkotonushiFall);
        PlayEffect(*commands, HitSteps::CreateCellEffect(user->Manager(), 242, cell, {3, 3}, {50, 50}), d + kWarCryOfOkotonushiFall);
        // The cell is captured by value because the step runs long after this loop's variable is
        // gone.
        UserStep(*commands, *partner, d + kReviveTime, [cell](CActor& revived) { Revive(revived, cell); });
        commands->AddCommand(new CCmdSetAlpha(partner, 0, 255, d + kReviveTime, d + 2.4666667f));
        commands->AddCommand(new CCmdSetColor(partner, {0, 0, 0, 1}, {1, 1, 1, 1}, d + 2.6333333f, d + kSceneEnd));
    }
    // The marks must last until every fallen partner has been given a cell, so they are cleared
    // only after the loop.
    map->ClearActorBlockFlags();
    Sound(*commands, *user, 172, d);
    Sound(*commands, *user, 173, d + kWarCryOfOkotonushiFall);
    if (CEffect* flash = Backdrop(*commands, *user, d + kWarCryOfOkotonushiFall, d + kBeamEnd))
        commands->AddCommand(new CCmdSetAlpha(flash, 191, 0, d + kWarCryOfOkotonushiFall, d + kBeamEnd));
    QueueUserIdle(*commands, user, d + kBeamEnd);
}

void WarCryOfOkotonushi::Revive(CActor& partner, GridPoint cell)
{
    partner.SetFacing(kSouth);
    partner.PlayMotion(kSouth);
    partner.SetHp(partner.status.GetMaxHp());
    partner.conditions.ClearAll();
    // Must follow ClearAll, which would otherwise wipe what the equipment gives.
    partner.conditions.ApplyEquipment(kEquipmentConditions);
    partner.gauge = 0;
    partner.Manager().CancelMessages(partner.GetId(), kRevivalMessages);
    if (CDungeonMap* map = MapOf(partner))
        map->PutObject(cell.x, cell.y, &partner);
    LogNow(partner, Format("%sは、復活した。", partner.GetName()));
}
