#pragma once
// The steps every landform kind adds to its hook's command list: deferred rule changes,
// removal of the landform, destruction of an item, messages and sounds; and what the kinds
// ask of the run (the generator, the leader, the message log).

#include "dungeon/landforms/ILandformImpl.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

class CActor;
class CCommandController;
class CLandform;
class IGameObj;
class IItemImpl;
struct ActorRunContext;

namespace LandformSteps {

/// The actors' shared run context, or null before the run made its object manager.
ActorRunContext* Run();
/// The actor an object is, or null.
CActor* AsActor(IGameObj* object);
/// The listed actor with the object id, or null (a negative id, one gone or retired, or no
/// object manager): what a landform keeps of an actor between turns.
CActor* FindActor(std::int32_t id);
/// The actor's object id, -1 for none.
std::int32_t IdOf(const CActor* actor);
/// The item an object (a floor item) carries, or null.
IItemImpl* ItemOf(IGameObj* object);
/// The party's leader on the landform's floor, or null.
CActor* Leader(const CLandform& landform);
/// The game generator's next value modulo 100 is below n.
bool Chance(const CLandform& landform, std::int32_t percent);
/// The game generator's next value.
std::uint32_t Next(const CLandform& landform);
/// Whether the cell is shown to the player.
bool IsVisible(const CLandform& landform, GridPoint cell);
/// The actor standing on a cell of the landform's floor, or null.
CActor* ActorAt(const CLandform& landform, GridPoint cell);

/// Runs the call when the presentation reaches the time: it holds no floor object, item or
/// actor (the ones below hold them by handle and look them up then).
void Later(CCommandController& commands, float time, std::function<void()> call);
/// The call on the object of the landform's floor at the time, while the floor still lists
/// it: skipped once it is gone (destroyed, retired, or its floor left).
void LaterOn(CCommandController& commands, float time, const CLandform& landform, IGameObj& object,
             std::function<void(IGameObj&)> call);
/// The same for an actor.
void LaterOn(CCommandController& commands, float time, CActor& actor, std::function<void(CActor&)> call);
/// The same for an item, found again by its serial: skipped once it is destroyed.
void LaterOn(CCommandController& commands, float time, IItemImpl& item, std::function<void(IItemImpl&)> call);
/// The call on the landform's kind object at the time, while its floor still lists the
/// landform: skipped once it has gone out or been removed.
void LaterOnKind(CCommandController& commands, float time, ILandformImpl& kind,
                 std::function<void(ILandformImpl&)> call);
template <class Kind>
    requires std::is_base_of_v<ILandformImpl, Kind>
void LaterOn(CCommandController& commands, float time, Kind& kind, std::type_identity_t<std::function<void(Kind&)>> call)
{
    LaterOnKind(commands, time, kind, [call = std::move(call)](ILandformImpl& found) {
        if (auto* same = dynamic_cast<Kind*>(&found))
            call(*same);
    });
}
/// The landform leaves its cell and the lists at the time (deleted at turn end).
void RemovesItself(CCommandController& commands, CLandform& landform, float time = 0.0f);
/// The floor item is removed and destroyed at the time.
void DestroysItem(CCommandController& commands, CLandform& landform, IGameObj* floorItem, float time = 0.0f);
/// A line for the message log at the time.
void Log(CCommandController& commands, const std::string& text, float time = 0.0f);
/// A sound effect at the time.
void Se(CCommandController& commands, std::int32_t seId, float time = 0.0f);
/// A drop of the item from the cell, started at once beside the queue with the delay; false
/// when there is no action manager or nothing is to be seen (the item then lies or is gone).
bool DropItem(IItemImpl* item, GridPoint from, float delay = 0.0f);
/// At the time, a new item of the category and kind drops from the cell (nothing when the
/// registry cannot make it).
void DropsNewItem(CCommandController& commands, std::int32_t category, std::int32_t kind, GridPoint from,
                  float time = 0.0f);
/// A warp of the object queued to a random room cell; false without an action manager or when
/// the warp was applied at once unseen.
bool Warp(IGameObj* object);
/// A warp of the object queued to the cell (a random room cell when it may not stand there).
bool WarpTo(IGameObj* object, GridPoint to);


} // namespace LandformSteps
