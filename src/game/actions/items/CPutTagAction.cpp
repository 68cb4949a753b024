/*
 * Sticks a tag to the actor's cell or, for a universal remedy tag that takes effect, uses it on
 * the actor. Prepare tests the holder, the tag and the cell, then queues the motion and a call to
 * Finish. Both successful ways end in Finish, which settles the spare and spends one use, so a
 * refusal costs nothing. Finish reads the action's fields when the list reaches it, so the action
 * must still exist.
 */
#include "game/actions/items/CPutTagAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/GameObjHandle.h"
#include "items/CItem.h"
#include "items/kinds/CTagImpl.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

constexpr std::int32_t kSeStick = 157, kVoiceStick = 5, kStickMotion = 49;
constexpr float kStickSeconds = 0.5f;

// Stairs are found as a floor item of the Stair category, not as a landform, so they need a test
// apart from the landform one.
bool HoldsStairs(const CCell& cell)
{
    const auto* floorItem = dynamic_cast<const CItem*>(cell.Occupant(kGameObjItem));
    const IItemImpl* item = floorItem ? floorItem->GetItem() : nullptr;
    return item && item->GetCategory() == Stair;
}

} // namespace

CPutTagAction::CPutTagAction(CActor* actor, IItemImpl* tag, IItemImpl* spare)
    : ActAction(actor), actor_(actor), tag_(dynamic_cast<CTagImpl*>(tag)),
      spare_(spare && spare->GetCategory() == Sukima && spare->GetKind() == kSpareSukimaKind ? spare : nullptr)
{
}

bool CPutTagAction::Prepare()
{
    commands.Clear();
    // The constructor's cast leaves the tag null for any other item, which ends here with an empty
    // list.
    if (!actor_ || !tag_ || !map)
        return true;
    const ActorRunContext* run = actor_->run;
    if (RefuseFrozenOrCursed(commands, run, spare_ ? spare_ : HoldingContainer(tag_)))
        return true;
    const std::string name = NameOf(tag_);
    if (tag_->HasStatus(kFrozen)) {
        Refuse(commands, run, Format("%sは凍っていて、貼りつけることができない！", name.c_str()), false);
        return true;
    }
    if (tag_->HasStatus(kCursed)) {
        Refuse(commands, run, Format("%sは呪われていて、貼りつけることができない！", name.c_str()), true);
        return true;
    }
    // TryApply is reached for this one kind of tag. If it answers false, the tag goes on to be
    // stuck to the floor like the others. The frozen and cursed tests stand above, so such a tag
    // cannot cure either.
    if (tag_->GetKind() == CTagImpl::UniversalRemedyTag && tag_->TryApply(&commands, actor_, actor_, 0.0f)) {
        Call(commands, 0.0f, [this] { Finish(false); });
        return true;
    }
    const CCell* cell = map->GetCell(actor_->cell.x, actor_->cell.y);
    if (!cell || HoldsStairs(*cell) || cell->Occupant(kGameObjLandform)) {
        Log(commands, run, "ここには、貼ることができない！", 0.0f);
        return true;
    }
    CActor* actor = actor_;
    Sound(commands, run, kSeStick, 0.0f);
    Call(commands, 0.0f, [sticker = GameObjHandle(map ? &map->Host() : nullptr, actor)] {
        if (auto* voiced = dynamic_cast<CActor*>(sticker.Get()))
            voiced->PlaySystemVoice(kVoiceStick);
    });
    commands.AddCommand(new CCmdPlayAnim(actor, kStickMotion, false, 0.0f));
    // This half-second wait stands between the start of the motion and Finish, which makes the
    // landform appear after the gesture has begun.
    commands.AddCommand(new CCmdWait(true, kStickSeconds));
    Call(commands, 0.0f, [this] { Finish(true); });
    Log(commands, run, Format("%sは%sを地面に貼りつけた。", actor->GetName(), name.c_str()), 0.0f);
    commands.AddCommand(new CCmdIdleAnim(actor, 0.0f));
    return true;
}

void CPutTagAction::Finish(bool placeLandform)
{
    if (placeLandform) {
        // The landform kind follows from the tag's kind: 22 + 3 gives 25 for a tag of kind 3. A
        // new tag kind therefore needs a landform at the matching number.
        IGameObj* landform = map->PlaceLandform(kFirstTagLandform + tag_->GetKind(), actor_->cell, 0);
        if (landform && tag_->GetKind() == CTagImpl::SanctuaryTag)
            map->Host().ActivateSanctuary(landform, actor_, true);
    }
    SettleSpare(map, spare_);
    // Comes last because the lines above still read the tag's kind.
    SpendTagUse(map, tag_);
}
