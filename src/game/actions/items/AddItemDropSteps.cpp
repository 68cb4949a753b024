/*
 * Breaks a container that lies on the floor and spreads what it holds over nearby cells. Cells are
 * claimed, landforms entered and shop charges made while the steps are being built; the command
 * list carries what must wait for its moment, such as the flash, the flights, the messages and the
 * final placing. Everything hangs on two times after the given one: the end of the break, when the
 * items appear, and the landing shared by all of them.
 */
#include "game/actions/items/AddItemDropSteps.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapPassage.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CItem.h"
#include "items/kinds/CSukimaImpl.h"

#include <vector>

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

constexpr std::uint32_t kAddItemDropStepsInFlight = 0x02;
constexpr std::int32_t kAddItemDropStepsBreakSe = 50, kAddItemDropStepsBreakEffect = 90;
constexpr float kBreakSeconds = 0.12f, kHopSeconds = 0.15f;

// Shows or hides the object at the given time. The call holds a handle instead of the pointer and
// does nothing when the handle yields no object by then.
void ShowAt(CCommandController& commands, IFloorMapHost& host, IGameObj* object, float time, bool shown)
{
    const GameObjHandle handle(&host, object);
    Call(commands, time, [handle, shown] {
        if (IGameObj* target = handle.Get())
            target->SetVisible(shown);
    });
}

} // namespace

// With time 1.0 the break ends at 1.12, the items fly from then until 1.27, and 1.27 is returned.
// A floor item without a container returns the time before anything is changed.
float AddItemDropSteps(CCommandController& commands, const ActorRunContext* run, CDungeonMap& map,
                       IGameObj* floorItem, GridPoint cell, float time)
{
    auto* carrier = dynamic_cast<CItem*>(floorItem);
    auto* container = carrier ? dynamic_cast<CSukimaImpl*>(carrier->GetItem()) : nullptr;
    if (!container || !container->Contents())
        return time;
    IFloorMapHost& host = map.Host();
    const bool originSeen = map.IsTileVisible(floorItem, cell);
    if (originSeen) {
        Sound(commands, run, kAddItemDropStepsBreakSe, time);
        if (CGameObjManager* objects = CGameObjManager::GetInstance())
            if (CEffect* effect = objects->CreateEffect(kAddItemDropStepsBreakEffect)) {
                const FloatPoint at = floorItem->CellToPosition(cell);
                effect->SetPriority(kPriorityAboveSorted);
                effect->SetCell(cell.x, cell.y);
                effect->SetPosition(at.x, at.y - 45);
                commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, time));
            }
    }
    time += kBreakSeconds;
    const float landed = time + kHopSeconds;
    map.VacateCell(floorItem); // the container no longer takes a place

    std::vector<IItemImpl*>& contents = *container->Contents();
    const std::size_t held = contents.size();
    // Several items log their own lines in the quiet style, and the total after the loop is logged
    // in the normal one.
    const std::uint8_t style = held > 1 ? HitSteps::kQuietStyle : 0;
    const FloatPoint from = floorItem->CellToPosition(cell);
    CDungeonMap* floor = &map;
    // Shared by all items and never reset, so each search goes on behind the offset the previous
    // item took or gave up on, and no offset is tried twice.
    std::size_t index = 0;
    std::int32_t count = 0;
    // Reads the front each time because creating the object removes the item from the container.
    // The count taken beforehand limits the rounds even if the list changes otherwise.
    for (std::size_t n = 0; n < held && !contents.empty(); ++n) {
        IItemImpl* content = contents.front();
        IGameObj* object = host.CreateItemObject(content); // takes it out of the container
        container->UpdateDisplayName();
        // Without an object the item is still in the list, so it is erased here; otherwise the
        // next round would meet the same front again.
        if (!object) {
            std::erase(contents, content);
            continue;
        }
        object->SetPriority(kPriorityAboveSorted);
        object->SetVisible(false);
        object->SetFlags(kAddItemDropStepsInFlight);
        ShowAt(commands, host, object, time, true);
        bool found = false;
        GridPoint landing = cell;
        // The increment also runs after a hit, which leaves the index on the first untried offset.
        // Once the offsets run out, every later item is lost too.
        for (; index < std::size(CDungeonMap::kItemDropOffsets) && !found; ++index) {
            const GridPoint offset = CDungeonMap::kItemDropOffsets[index];
            landing = {cell.x + offset.x, cell.y + offset.y};
            found = CanPlaceItemOnCell(object, map.GetCell(landing.x, landing.y), map);
        }
        if (!found)
            landing = cell;
        // Only the flight depends on being seen; placing, messages and charges happen either way.
        const bool seen = originSeen || map.IsTileVisible(object, landing);
        if (seen)
            commands.AddCommand(
                new CCmdParabolicMove(object, from, object->CellToPosition(landing), 40.0f, time, landed));
        const std::string name = NameOf(content);
        if (!found) {
            // A lost item still flies up from the cell and back to it, and is destroyed at the
            // landing time.
            Log(commands, run, Format("%sはなくなってしまった。", name.c_str()), landed, style);
            DestroyFloorItemAt(commands, map, object, landed);
            if (content->IsUnpaid())
                Charge(&map, content->GetBuyPrice());
            continue;
        }
        Log(commands, run, Format("%sは地面に落ちた。", name.c_str()), landed, style);
        map.MoveObjectToCell(landing.x, landing.y, object); // holds the cell for the next item's search
        const GameObjHandle handle(&host, object);
        Call(commands, landed, [handle, floor, landing] {
            if (IGameObj* lying = handle.Get()) {
                floor->PutObject(landing.x, landing.y, lying);
                lying->ClearFlags(kAddItemDropStepsInFlight);
                lying->SetPriority(kPrioritySorted);
            }
        });
        // The landform reacts now, while the list is being built, not when the item visibly lands.
        if (const CCell* at = map.GetCell(landing.x, landing.y))
            if (IGameObj* landform = at->Occupant(kGameObjLandform))
                landform->OnEnter(object);
        // An unpaid item that lands inside the shop room stays unpaid and costs nothing yet.
        if (content->IsUnpaid() && !InShopRoom(map, landing)) {
            content->ClearUnpaid();
            Charge(&map, content->GetBuyPrice());
        }
        ++count;
    }
    if (count > 0)
        Log(commands, run, Format("%d個のアイテムが地面に落ちた。", count), landed);
    if (container->IsUnpaid())
        Charge(&map, container->GetBuyPrice());
    DestroyFloorItemAt(commands, map, floorItem, time);
    return landed;
}
