#pragma once
// The run of one dungeon, as the dungeon scene drives it. The run itself (floors, turns,
// menus) is built by the dungeon library; this holds its outer shape: made empty,
// initialised, updated and drawn once per frame, released before it is deleted.

#include <cstdint>

class IGameServices;

class CDungeon {
public:
    /// Every owned part empty; state 0, previous state -1.
    CDungeon() = default;
    CDungeon(const CDungeon&) = delete;
    CDungeon& operator=(const CDungeon&) = delete;
    /// Only frees the object: Release must have run first.
    virtual ~CDungeon() = default;

    /// Records the game's services and builds the run; false when a part cannot be built.
    bool Initialize(IGameServices* services);
    /// Runs the current state of the run by dt seconds; the scene ignores the result.
    std::int32_t Update(float dt);
    /// Queues the run's draw calls into the game's render queue.
    void Draw();
    /// Destroys everything Initialize made; safe after a failed Initialize.
    void Release();
    /// Releases the run's device objects before a device reset.
    void OnLostDevice() {}
    /// Recreates them after the reset.
    void OnResetDevice() {}

    IGameServices* GetServices() const { return services_; }
    std::int32_t GetState() const { return state_; }

private:
    IGameServices* services_ = nullptr;
    std::int32_t state_ = 0;
    std::int32_t previousState_ = -1;
};
