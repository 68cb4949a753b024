/*
 * Triggers the item lying on the tag's own cell against the actor that steps there. OnEnter leaves
 * everything in place unless it finds a drug or card; otherwise it queues the effect and then uses
 * up both item and tag.
 */
#include "dungeon/landforms/CInvokeTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

bool CInvokeTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor || actor->status.category == kActorPlayer)
        return false;
    CDungeonMap* map = owner_->GetMap();
    const CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    IGameObj* floorItem = cell ? cell->Occupant(kGameObjItem) : nullptr;
    IItemImpl* item = LandformSteps::ItemOf(floorItem);
    if (!item || (item->GetCategory() != Drug && item->GetCategory() != Card))
        return false;
    LandformSteps::Log(commands, TimedSteps::Format("%sは、起動した。", floorItem->GetName()));
    // A drug acts as if the leader had thrown it at the actor, while a card is used by the actor
    // itself.
    if (item->GetCategory() == Drug)
        item->OnThrownHit(&commands, LandformSteps::Leader(*owner_), actor, 0.0f);
    else
        item->Use(&commands, actor, nullptr, 0.0f);
    if (LandformSteps::IsVisible(*owner_, actor->cell))
        commands.AddCommand(new CCmdIdleAnim(actor, 0.0f));
    // Comes after the effect, which still needs the item.
    LandformSteps::DestroysItem(commands, *owner_, floorItem);
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
