#pragma once
// The steps every landform kind adds to its hook's command list: deferred rule changes,
// removal of the landform, destruction of an item, messages and sounds; and what the kinds
// ask of the run (the generator, the leader, the message log).

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>
#include <string>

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

/// Runs the call when the presentation reaches the time.
void Later(CCommandController& commands, float time, std::function<void()> call);
/// The landform leaves its cell and the lists at the time (deleted at turn end).
void RemovesItself(CCommandController& commands, CLandform& landform, float time = 0.0f);
/// The floor item is removed and destroyed at the time.
void DestroysItem(CCommandController& commands, CLandform& landform, IGameObj* floorItem, float time = 0.0f);
/// A line for the message log at the time.
void Log(CCommandController& commands, const std::string& text, float time = 0.0f);
/// A sound effect at the time.
void Se(CCommandController& commands, std::int32_t seId, float time = 0.0f);
/// printf into a string.
std::string Format(const char* format, ...);

} // namespace LandformSteps
