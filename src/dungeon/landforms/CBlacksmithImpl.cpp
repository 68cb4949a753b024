/*
 * Takes in the first item that arrives, queues its forging, the smith's own removal and the item's
 * return to the floor, in that order. Stairs and later arrivals are turned away.
 */
#include "dungeon/landforms/CBlacksmithImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/IActorItemHost.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"
#include "items/ItemTypes.h"

void CBlacksmithImpl::Setup()
{
    owner_->objectAnim.SetSize(110, 110);
    used_ = 0;
}

bool CBlacksmithImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    IItemImpl* item = LandformSteps::ItemOf(arriving);
    if (used_ || !item || item->GetCategory() == Stair)
        return false;
    used_ = 1;
    // The handle is looked up again when the step plays, and nothing is forged if it no longer
    // yields an item.
    LandformSteps::LaterOn(commands, 0.0f, *this, [handle = ItemHandle(item)](CBlacksmithImpl& smith) {
        if (IItemImpl* found = handle.Get())
            smith.Forge(found);
    });
    LandformSteps::RemovesItself(commands, *owner_);
    // Forged or not, the item goes back to the floor; the drop takes it off the floor object
    // it arrived in.
    const GridPoint from = owner_->cell;
    LandformSteps::LaterOn(commands, 0.0f, *item, [from](IItemImpl& found) { LandformSteps::DropItem(&found, from); });
    return true;
}

void CBlacksmithImpl::Forge(IItemImpl* item)
{
    if (!item || (item->GetCategory() != Weapon && item->GetCategory() != Shield))
        return;
    // Remainders 0 to 3 give 1 point, 4 gives 2, and 5 or 6 give 3; the metal kind turns these
    // into 4, 5 and 6. The bonus adds to the item's present correction.
    const std::uint32_t v = LandformSteps::Next(*owner_) % 7u;
    std::int32_t bonus = v <= 3 ? 1 : (v == 4 ? 2 : 3);
    if (owner_->GetKind() == LandformKind::MetalBlacksmith)
        bonus += 3;
    ActorRunContext* run = LandformSteps::Run();
    if (run && run->items)
        run->items->SetCorrection(item, run->items->Correction(item) + bonus);
}
