#pragma once
// The run's queue of actions. Queued actions play in batches: the front action, with the
// following ones that may run together with it (walks), all at once; consecutive steps of
// one actor merge into one walk. Concurrent actions run beside the queue, every frame.
// The manager owns and deletes every action handed to it.

#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <deque>
#include <vector>

class CAction;
class CDungeonMap;

namespace Kavra {
class KaRenderQueue;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class CActionManager {
public:
    /// A manager whose actions act on that floor map (may be set later).
    explicit CActionManager(CDungeonMap* floorMap = nullptr) : map_(floorMap) {}
    ~CActionManager();
    CActionManager(const CActionManager&) = delete;
    CActionManager& operator=(const CActionManager&) = delete;

    /// The floor map that actions pushed from now on act on.
    void SetMap(CDungeonMap* floorMap) { map_ = floorMap; }

    /// Queues an action (or merges a walk into the same actor's queued walk, deleting it);
    /// false when Prepare refused it, the action then deleted.
    bool PushAction(CAction* action);
    /// One frame of the queue; true when nothing is queued or playing.
    bool Update(float dt);
    /// Prepares and begins an action beside the queue; false (deleted) when Prepare refuses.
    bool PushConcurrentAction(CAction* action);
    /// One frame of the concurrent actions; those pushed meanwhile run in the same pass. An
    /// action whose watched object has left the floor is deleted unplayed.
    void UpdateConcurrent(float dt);
    /// Whether the last queued action may run together (a walk or a swap); false when empty.
    bool IsLastConcurrent() const;
    /// Deletes the playing batch and the queue; concurrent actions stay.
    void Clear();
    /// Deletes every action.
    void ClearAll();
    /// Draws the concurrent actions, then the batch, of one draw priority.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera, std::int32_t priority);
    /// Adds one call to the frame's render queue for each layer that a playing action draws
    /// in; each call draws, when the queue runs, the actions of its layer then playing.
    void QueueDraws(Kavra::KaRenderQueue& queue, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera);

    /// Actions waiting in the queue (not the playing batch).
    std::size_t QueuedCount() const { return queue_.size(); }
    /// Actions of the playing batch.
    std::size_t BatchCount() const { return batch_.size(); }
    /// The playing batch itself: what the player is being shown this frame.
    const std::vector<CAction*>& Batch() const { return batch_; }
    /// Concurrent actions, listed or newly pushed.
    std::size_t ConcurrentCount() const { return concurrent_.size() + pushed_.size(); }
    /// Actions pushed to the queue that were carried out at once instead of queued (out of the
    /// player's sight), counted since the manager was made.
    std::size_t AppliedAtOnceCount() const { return appliedAtOnce_; }
    /// 0 idle or taking a batch, 1 playing a batch.
    std::int32_t GetPhase() const { return phase_; }

private:
    bool MergeWalk(CAction* action);
    bool HasLostItsObject(const CAction& action) const;

    CDungeonMap* map_;
    std::int32_t phase_ = 0;
    std::size_t appliedAtOnce_ = 0;
    std::deque<CAction*> queue_;
    std::vector<CAction*> batch_;
    std::vector<CAction*> pushed_;
    std::vector<CAction*> concurrent_;
};
