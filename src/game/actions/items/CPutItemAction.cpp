/*
 * Puts an item on the floor and shows it hopping if it cannot stay on the actor's own cell.
 * Prepare leaves the list empty; Begin builds it just before the base class starts it, so the
 * checks see the floor and the item as they are at that moment. Build unequips, lays down and
 * charges at once, while the hop's end, the spare's settling and the thief check are queued.
 */
#include "game/actions/items/CPutItemAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/GameObjHandle.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {
constexpr std::uint32_t kPutItemActionInFlight = 0x02;
} // namespace

CPutItemAction::CPutItemAction(CActor* actor, IItemImpl* item, IItemImpl* spare)
    : ActAction(actor), putter_(actor), item_(item),
      spare_(spare && spare->GetCategory() == Sukima && spare->GetKind() == kSpareSukimaKind ? spare : nullptr)
{
}

bool CPutItemAction::Prepare()
{
    commands.Clear();
    return true;
}

void CPutItemAction::Begin()
{
    commands.Clear();
    Build();
    ActAction::Begin();
}

void CPutItemAction::Build()
{
    if (!putter_ || !item_ || !map)
        return;
    const ActorRunContext* run = putter_->run;
    // One holder is tested: the spare if there is one, otherwise the container the item lies in.
    if (spare_ ? RefuseFrozenOrCursed(commands, run, spare_) : RefuseFrozenOrCursed(commands, run, HoldingContainer(item_)))
        return;
    const std::string name = NameOf(item_);
    if (item_->HasStatus(kEquipped)) {
        if (item_->HasStatus(kCursed)) {
            Refuse(commands, run, Format("%sは呪われていて、はずすことができない！", name.c_str()), true);
            return;
        }
        item_->Unequip();
    }
    GridPoint landing;
    if (!FindLanding(*map, putter_->cell, landing)) {
        Log(commands, run, "ここには、おくことができない。", 0.0f);
        return;
    }
    IGameObj* object = LayDown(*map, item_, landing);
    if (!object)
        return;
    float d = 0.0f;
    if (landing != putter_->cell) {
        // The object already belongs to the landing cell while it is drawn flying from the actor's
        // cell. The flag and the raised priority last for the hop, and the call below must undo
        // both.
        object->SetFlags(kPutItemActionInFlight);
        object->SetPriority(kPriorityAboveSorted);
        commands.AddCommand(new CCmdParabolicMove(object, object->CellToPosition(putter_->cell),
                                                  object->CellToPosition(landing), 40.0f, 0.0f, kHopSeconds));
        // A handle is kept because the object may be gone when the hop ends; then nothing is
        // reset.
        const GameObjHandle handle(&map->Host(), object);
        Call(commands, kHopSeconds, [handle] {
            if (IGameObj* landed = handle.Get()) {
                landed->ClearFlags(kPutItemActionInFlight);
                landed->SetPriority(kPrioritySorted);
            }
        });
        // The message, sound and thief check wait for the landing: 0.1 seconds after a hop, 0 when
        // the item stays on the actor's cell.
        d = kHopSeconds;
    }
    // Leaving the shop room with an unpaid item counts as buying it. Inside the room it stays
    // unpaid and costs nothing yet.
    if (item_->IsUnpaid() && !InShopRoom(*map, landing)) {
        Charge(map, item_->GetBuyPrice());
        item_->ClearUnpaid();
    }
    if (spare_) {
        // The floor pointer is copied so that the queued call does not depend on the action
        // itself.
        CDungeonMap* floor = map;
        Call(commands, 0.0f, [spare = ItemHandle(spare_), floor] {
            if (IItemImpl* settled = spare.Get())
                SettleSpare(floor, settled);
        });
    }
    Log(commands, run, Format("%sをおいた。", name.c_str()), d);
    Sound(commands, run, kSeSuccess, d);
    CDungeonMap* floor = map;
    Call(commands, d, [floor] { CheckThief(floor); });
}
