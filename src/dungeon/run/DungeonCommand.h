#pragma once
// The floor scripts' command object: publishes the table "Dungeon" of 45 functions through
// which "init", "prologue", "epilogue", "isAchievedGoal" and event functions act on the run,
// the floor map, its objects, the progress record and the stronghold shop.
//
// The object is kept in the state's registry, where scripts cannot reach it; a script that
// overwrites the global "DungeonCommand" changes nothing. Every function given a handle that
// names no object, or an index outside its list, touches nothing.

#include "app/ScriptCommandBase.h"

#include <cstdint>

class CActionManager;
class CCommandController;
class CDungeon;
class CDungeonEffect;
class CDungeonMap;
class CGameObjManager;
class CPandaemonium;
class GameProgressData;
class IGameObj;
class ScriptManager;

/// What the functions act on; any part may be null (the functions needing it then do nothing).
struct DungeonCommandParts {
    GameProgressData* progress = nullptr;
    CDungeonMap* map = nullptr;
    CGameObjManager* objects = nullptr;
    CActionManager* actions = nullptr;
    CDungeonEffect* effect = nullptr;
    CPandaemonium* overlay = nullptr;
    std::uint32_t* exitFlags = nullptr; ///< the run's exit flags (eGameFlags)
};

class DungeonCommand : public ScriptCommandBase<DungeonCommand> {
public:
    static constexpr int kFunctionCount = 45;

    /// Acts on the run's parts as they are at each call (the run builds some after its scripts
    /// start); `exitFlags` is the run's exit flag word.
    DungeonCommand(CDungeon* run, std::uint32_t* exitFlags);
    /// Acts on fixed parts (a state without a run).
    explicit DungeonCommand(const DungeonCommandParts& parts);

    /// Keeps the object in the registry and sets the global "DungeonCommand" to it; true.
    bool Publish(lua_State* state) override;
    /// Sets the global "Dungeon" to the table of script functions; true.
    bool Register(lua_State* state) override;
    /// "DungeonCommand".
    const char* GetName() const override { return "DungeonCommand"; }

    /// The object published to the state's registry; null when none is.
    static DungeonCommand* FromState(lua_State* state);
    /// The names of the table's functions, in table order.
    static const char* const* FunctionNames();

    /// The parts a call acts on now.
    DungeonCommandParts Parts() const;
    /// The floor object with that handle (actors, effects, items, landforms in turn); null
    /// for an unknown handle or a handle outside 32 bits.
    IGameObj* FindObject(long long handle) const;

    /// Queues the scripted miasma attack of the actor for event 1, 2 or 3; false (nothing
    /// queued) for an unknown handle, a non-actor, or a run without action queue.
    bool QueueRoute11Event(long long handle, std::int32_t event);

private:
    bool BuildEvent1(CCommandController& commands, std::intptr_t handle);
    bool BuildEvent2(CCommandController& commands, std::intptr_t handle);
    bool BuildEvent3(CCommandController& commands, std::intptr_t handle);
    bool BuildEvent(CCommandController& commands, std::intptr_t handle, std::int32_t event);

    CDungeon* run_ = nullptr;
    DungeonCommandParts parts_;
};

/// Hands a script manager a command for the run (the run's own state and the status scripts'
/// state each hold one); false (nothing held) when it is full.
bool AddDungeonCommand(ScriptManager& scripts, CDungeon* run, std::uint32_t* exitFlags);
