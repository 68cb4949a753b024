#pragma once
// The run of one dungeon, as the application sees it: the game makes it, the dungeon scene
// owns it and drives it once per frame, and the game's services name it as the current one.

#include "app/SaveGame.h"

#include <cstdint>
#include <vector>

class IGameServices;
class SerializeObject;

class IDungeonRun {
public:
    virtual ~IDungeonRun() = default;

    /// Builds the run over the game's services; false when a part it needs cannot be built.
    virtual bool Initialize(IGameServices* services) = 0;
    /// Runs the current state by dt seconds; the next state, or -1 while the state goes on.
    virtual std::int32_t Update(float dt) = 0;
    /// Queues the run's draw calls into the game's render queue.
    virtual void Draw() = 0;
    /// Destroys everything Initialize made; safe after a failed or no Initialize.
    virtual void Release() = 0;
    /// Releases the run's device objects before a device reset, and restores them after.
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
    /// The floor map the save writes as its last record; null while no floor is built.
    virtual const SerializeObject* FloorMap() const = 0;
    /// The partners on the current floor (at most two), whose friendship the save keeps.
    virtual std::vector<SavedPartner> FloorPartners() const = 0;
};
