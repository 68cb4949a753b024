/*
 * Builds the shared pieces of a card's presentation as timed commands on a controller. Most
 * functions only queue: the drawing, sounds and rule changes happen when the commands play. Rule
 * steps therefore carry handles instead of pointers and resolve them at their time, skipping the
 * body if nothing is found. View helpers turn the camera's origin into world positions for
 * MakeEffect, whose result goes to PlayEffect or PlayBetween to be started.
 */
#include "items/cards/CardSteps.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "game/commands/DeferredCall.h"
#include "game/actors/ActorHandle.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemHandle.h"

#include <algorithm>
#include <numeric>

namespace CardSteps {

CEffect* MakeEffect(CActor& user, std::int32_t effectId, FloatPoint at, float scale, bool hidden)
{
    CEffect* effect = user.Manager().CreateEffect(effectId);
    if (!effect)
        return nullptr;
    effect->SetPriority(kPriorityTop);
    effect->SetScale(scale, scale);
    effect->SetPosition(at.x, at.y);
    effect->SetVisible(!hidden);
    return effect;
}

CEffect* MakeUserEffect(CActor& user, std::int32_t effectId, FloatPoint offset, float scale, bool hidden)
{
    return MakeEffect(user, effectId, {user.position.x + offset.x, user.position.y + offset.y}, scale, hidden);
}

void PlayEffect(CCommandController& commands, CEffect* effect, float time)
{
    // Null is accepted here so that callers can pass the result of MakeEffect straight in, even
    // when the effect could not be created.
    if (!effect)
        return;
    if (!effect->visible)
        commands.AddCommand(new CCmdSetVisibility(effect, true, time));
    commands.AddCommand(new CCmdPlayOneShotEffect(effect, time));
}

void PlayBetween(CCommandController& commands, CActor& user, CEffect* effect, float from, float to)
{
    if (!effect)
        return;
    // Visibility is read now, while queueing: an effect made hidden gets a command that shows it
    // at its start, and one already visible needs none.
    if (!effect->visible)
        commands.AddCommand(new CCmdSetVisibility(effect, true, from));
    commands.AddCommand(new CCmdPlayEffect(&user.Manager(), effect, nullptr, false, from, to));
}

void Nothing(CCommandController& commands, const CActor& user, float time) { Log(commands, user, kNothingHappened, time); }

void UserStep(CCommandController& commands, CActor& user, float time, std::function<void(CActor&)> body)
{
    // The handle is taken while the user is known to exist and resolved only when the step runs.
    // If the actor is gone by then, the body is skipped without a message.
    commands.AddCommand(new CCmdCallFunction(new DeferredCall([handle = ActorHandle(&user), body = std::move(body)] {
        if (CActor* actor = handle.Get())
            body(*actor);
    }), time));
}

void ItemStep(CCommandController& commands, IItemImpl* item, float time, std::function<void(IItemImpl&)> body)
{
    commands.AddCommand(new CCmdCallFunction(new DeferredCall([handle = ItemHandle(item), body = std::move(body)] {
        if (IItemImpl* listed = handle.Get())
            body(*listed);
    }), time));
}

CDungeonMap* MapOf(const CActor& user) { return user.Manager().GetMap(); }

std::int32_t FloorTypeOf(const CActor& user)
{
    const CDungeonMap* map = MapOf(user);
    // The map's own kind comes first, the run's floor type stands in when there is no map, and 0
    // when there is neither.
    return map ? map->FloorKind : (user.run ? user.run->floorType : 0);
}

FloatPoint ViewOrigin(const CActor& user)
{
    const CDungeonMap* map = MapOf(user);
    const IMapCameraView* camera = map ? map->GetCameraView() : nullptr;
    return camera ? camera->GetOrigin() : FloatPoint{};
}

FloatPoint ViewOriginAround(const CActor& user, const GridPoint* cell)
{
    if (!cell)
        return ViewOrigin(user);
    // Centred on the cell as the camera centres the leader: raised by the camera's offset.
    const CDungeonMap* map = MapOf(user);
    const IMapCameraView* camera = map ? map->GetCameraView() : nullptr;
    const float raised = camera ? camera->GetVerticalOffset() : 0.0f;
    const FloatPoint centre = user.CellToPosition(*cell);
    // Half of the 1280 x 720 view is taken off to get from its centre to its top left. A cell
    // centred at (1000, 800) with a camera offset of 40 gives (360, 400).
    return {centre.x - 640.0f, centre.y - 360.0f - raised};
}

std::int32_t PickShuffledRoom(const CDungeonMap& map, const std::function<bool(std::int32_t room)>& accepts)
{
    // The indices 0 to size - 1 are shuffled instead of drawing at random again and again, so each
    // room is tested at most once and the search ends even when none is accepted. A map without
    // rooms gives -1.
    std::vector<std::int32_t> rooms(map.Rooms.size());
    std::iota(rooms.begin(), rooms.end(), 0);
    map.ShuffleIndices(rooms);
    for (std::int32_t index : rooms)
        if (accepts(index))
            return index;
    return -1;
}

void QueueCameraToLeader(CCommandController& commands, const CActor& actor, float time)
{
    CDungeonMap* map = MapOf(actor);
    if (!map)
        return;
    // The leader is read when the step runs, not when it is queued, so the camera goes to whoever
    // leads at that time.
    commands.AddCommand(new CCmdCallFunction(new DeferredCall([map] { map->FollowActor(map->Leader); }), time));
}

float QueueRoomBurst(const GridPoint* cell, CActor& user, CCommandController& commands, float time,
                     std::int32_t effectId)
{
    // Where the eight pictures appear on the 1280 x 720 view.
    static constexpr FloatPoint kPoints[] = {{1126.4f, 134.1f}, {180.3f, 704.8f}, {1178.7f, 535.2f}, {312.5f, 119.2f},
                                             {504.5f, 496.8f},  {19.2f, 335.7f},  {852.3f, 670.6f},  {742.4f, 205.6f}};
    const FloatPoint origin = ViewOriginAround(user, cell);
    Sound(commands, user, 150, time);
    // The effects are created hidden at once and shown one by one: the first at time, the last at
    // time + 7/60, about 0.12 s later. With an origin of (100, 50) the first lies at (1226.4,
    // 184.1).
    for (std::size_t i = 0; i < std::size(kPoints); ++i)
        PlayEffect(commands, MakeEffect(user, effectId, AtView(origin, kPoints[i]), 5, true),
                   time + static_cast<float>(i) / 60.0f);
    return time + 1.6f;
}

} // namespace CardSteps

#include "engine/random/IKavraRandomGenerator.h"

namespace CardSteps {

std::int32_t Roll(const CActor& user, std::int32_t a, std::int32_t b)
{
    // Without a run or its generator the result is the fixed value a, so the roll of 1 to 3 in
    // StrengthenEquipment becomes 1.
    return user.run && user.run->random ? user.run->random->NextIntRange(a, b) : a;
}

} // namespace CardSteps

#include "items/IForgeable.h"
#include "items/IItemImpl.h"

namespace CardSteps {

bool CanStrengthen(const IItemImpl* item, std::int32_t category)
{
    const auto* forgeable = dynamic_cast<const IForgeable*>(item);
    // The forgeable test must stay first: the cast gives null for a null item as well as for one
    // that cannot be forged, and the rest dereferences item. A cursed item at its limit still
    // qualifies, because StrengthenEquipment can lift its curse.
    return forgeable && item->GetCategory() == category &&
           (forgeable->GetCorrection() < forgeable->GetCorrectionLimit() || item->HasStatus(kItemCursed));
}

void StrengthenEquipment(IItemImpl& item, CActor& user)
{
    auto* forgeable = dynamic_cast<IForgeable*>(&item);
    if (!forgeable)
        return;
    if (forgeable->GetCorrection() < forgeable->GetCorrectionLimit()) {
        // The sum can pass the limit here: correction 4 with limit 5 and a roll of 3 hands 7 to
        // SetCorrection.
        forgeable->SetCorrection(forgeable->GetCorrection() + Roll(user, 1, 3));
        // The name is refreshed before the line is formatted, so the log does not use the name
        // from before the change.
        item.UpdateDisplayName();
        LogNow(user, Format("%sに、強化された！", item.GetDisplayName()));
    }
    // Tested on its own, not as an alternative to the growth: a cursed item below its limit gets
    // both changes and both lines, while one at its limit only loses the curse.
    if (item.HasStatus(kItemCursed)) {
        item.ClearStatus(kItemCursed);
        LogNow(user, Format("%sの、呪いが解かれた！", item.GetDisplayName()));
    }
}

void ItemUserStep(CCommandController& commands, IItemImpl* item, CActor& user, float time,
                  void (*body)(IItemImpl&, CActor&))
{
    // Two lookups guard the body: UserStep resolves the user, then the captured handle resolves
    // the item. If either is gone, nothing happens.
    UserStep(commands, user, time, [handle = ItemHandle(item), body](CActor& actor) {
        if (IItemImpl* listed = handle.Get())
            body(*listed, actor);
    });
}

} // namespace CardSteps

namespace CardSteps {

void ObjectStep(CCommandController& commands, IGameObj* object, float time, std::function<void(IGameObj&)> body)
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    CDungeonMap* map = objects ? objects->GetMap() : nullptr;
    // There is no user parameter to reach the map through, so it comes from the global object
    // manager, at queueing time. The lookup of the object itself waits until the step runs.
    const GameObjHandle handle(map ? &map->Host() : nullptr, object);
    commands.AddCommand(new CCmdCallFunction(new DeferredCall([handle, body = std::move(body)] {
        if (IGameObj* listed = handle.Get())
            body(*listed);
    }), time));
}

} // namespace CardSteps

namespace CardSteps {

CCmdAnim::Key AnimKey(CCmdAnim::Channel channel, CCmdAnim::Curve curve, float amount, float start, float end)
{
    CCmdAnim::Key key;
    key.channel = channel;
    key.curve = curve;
    key.amount = amount;
    key.start = start;
    key.end = end;
    return key;
}


CCmdAnim* KeyedFrom(IGameObj* object, FloatPoint at, float scale, float start)
{
    // The command is returned without being queued, so the caller adds its further keys and then
    // hands it to a controller. Since amounts are added, an X key of -50 after a start at 300 ends
    // at 250.
    auto* keys = new CCmdAnim(object, start);
    keys->AddKey(AnimKey(CCmdAnim::X, CCmdAnim::Step, at.x));
    keys->AddKey(AnimKey(CCmdAnim::Y, CCmdAnim::Step, at.y));
    keys->AddKey(AnimKey(CCmdAnim::ScaleX, CCmdAnim::Step, scale));
    keys->AddKey(AnimKey(CCmdAnim::ScaleY, CCmdAnim::Step, scale));
    keys->AddKey(AnimKey(CCmdAnim::Alpha, CCmdAnim::Step, 1.0f));
    return keys;
}

} // namespace CardSteps
