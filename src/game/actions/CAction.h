#pragma once
// One game move of an actor or object (a walk, an attack, a death, a landform reacting),
// queued on the run's action manager, prepared at once and played over the frames.

#include "game/objects/FloatPoint.h"

#include <cstdint>

class CDungeonMap;
class IGameObj;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class CAction {
public:
    /// An action of that acting object (null: none, id -1).
    explicit CAction(IGameObj* actor = nullptr);
    virtual ~CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    /// The action's type id; -1 for the base.
    virtual std::int32_t GetType() const { return -1; }
    /// Does the action's work and builds its presentation; true keeps it to play, false drops it.
    virtual bool Prepare() = 0;
    /// Starts playing.
    virtual void Begin() { running = true; }
    /// One frame; true when done.
    virtual bool Update(float dt) = 0;
    /// Stops playing.
    virtual void End() { running = false; }
    /// Draws what the action itself shows; nothing in the base.
    virtual void Draw(Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&) {}
    /// The layer of the frame's render queue (`Kavra::eDrawPriority`) that Draw belongs to;
    /// -1 (the base) when the action shows nothing of its own.
    virtual std::int32_t DrawPriority() const { return -1; }
    /// Whether the action may join the batch of the action before it (walks and swaps).
    virtual bool CanRunTogether() const = 0;
    /// After a Prepare that answered false: whether the action was carried out at once (out
    /// of the player's sight) rather than refused. The turn loop counts such an actor as acted.
    bool WasAppliedAtOnce() const { return appliedAtOnce; }

    /// The floor map the action acts on; the manager sets it when the action is pushed.
    void SetMap(CDungeonMap* floorMap) { map = floorMap; }
    CDungeonMap* GetMap() const { return map; }
    /// The acting object's id, -1 for none.
    std::int32_t GetActorId() const { return actorId; }
    /// The acting object, null for none.
    IGameObj* GetActor() const { return actor; }
    /// Set by Begin, cleared by End.
    bool IsRunning() const { return running; }
    /// The id of the floor object whose leaving the floor ends the action unplayed while it
    /// runs beside the queue; the acting object's by default, -1 for none.
    std::int32_t GetWatchedId() const { return watchedId; }
    /// Watches another object instead (null: none).
    void SetWatchedObject(const IGameObj* object);

protected:
    CDungeonMap* map = nullptr;
    std::int32_t actorId = -1;
    IGameObj* actor = nullptr;
    bool running = false;
    bool ok = true;
    /// Set by a Prepare that carried the action out at once, unseen, and answers false.
    bool appliedAtOnce = false;
    std::int32_t watchedId = -1;
};
