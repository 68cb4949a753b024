/*
 * Runs two independent sets of actions. Pushed actions wait in queue_, move to batch_ when the
 * previous batch has ended, and are deleted together once the slowest has finished. Concurrent
 * actions start at once, wait in pushed_, and are spliced into concurrent_ by UpdateConcurrent,
 * where each is deleted as it ends. Both paths set the map before Prepare, since an action may
 * need it there, and a refused action is deleted, so callers must not use the pointer after a
 * push.
 */
#include "game/actions/CActionManager.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/CAction.h"
#include "game/actions/CCellMoveAction.h"
#include "engine/media/KaRenderQueue.h"

#include <algorithm>

namespace {
// Must equal what CCellMoveAction::GetType returns, because MergeWalk casts on the strength of it.
constexpr std::int32_t kCellMoveType = 0;

void DeleteAll(auto& actions)
{
    for (CAction* action : actions)
        delete action;
    actions.clear();
}
} // namespace

CActionManager::~CActionManager()
{
    ClearAll();
}

bool CActionManager::MergeWalk(CAction* action)
{
    if (queue_.empty() || !queue_.back())
        return false;
    CAction* last = queue_.back();
    if (last->GetActorId() != action->GetActorId() || last->GetType() != kCellMoveType ||
        action->GetType() != kCellMoveType)
        return false;
    auto* queued = static_cast<CCellMoveAction*>(last);
    // Only the new walk's destination is taken: a queued walk A to B followed by B to C becomes A,
    // B, C.
    queued->AppendCell(static_cast<CCellMoveAction*>(action)->GetPath().back());
    // The queued walk moves its actor on to the new last cell; its answer changes nothing.
    queued->Prepare();
    delete action;
    return true;
}

bool CActionManager::PushAction(CAction* action)
{
    if (!action)
        return false;
    action->SetMap(map_);
    if (MergeWalk(action))
        return true;
    // Queued before Prepare runs, so an action that Prepare itself pushes lands behind this one;
    // removal therefore searches for it instead of popping the back.
    queue_.push_back(action);
    if (action->Prepare())
        return true;
    queue_.erase(std::find(queue_.begin(), queue_.end(), action));
    if (action->WasAppliedAtOnce())
        ++appliedAtOnce_;
    delete action;
    return false;
}

bool CActionManager::Update(float dt)
{
    if (phase_ == 0) {
        if (queue_.empty())
            return true;
        // The front action is taken without asking CanRunTogether; only its followers are asked,
        // and the first that declines waits for the next batch.
        batch_.push_back(queue_.front());
        queue_.pop_front();
        while (!queue_.empty() && queue_.front()->CanRunTogether()) {
            batch_.push_back(queue_.front());
            queue_.pop_front();
        }
        for (CAction* action : batch_)
            action->Begin();
        phase_ = 1;
    }
    if (phase_ != 1)
        return false;
    bool allFinished = true;
    // Actions that ended early stay in the batch, no longer running, and are skipped until the
    // rest are done.
    for (CAction* action : batch_) {
        if (!action->IsRunning())
            continue;
        if (action->Update(dt))
            action->End();
        else
            allFinished = false;
    }
    if (!allFinished)
        return false;
    DeleteAll(batch_);
    phase_ = 0;
    return queue_.empty();
}

bool CActionManager::PushConcurrentAction(CAction* action)
{
    if (!action)
        return false;
    action->SetMap(map_);
    if (!action->Prepare()) {
        delete action;
        return false;
    }
    pushed_.push_back(action);
    action->Begin();
    return true;
}

// Looks the object up by id, so a pointer to a deleted object is never followed. An id of -1 or a
// missing map counts as not lost.
bool CActionManager::HasLostItsObject(const CAction& action) const
{
    const std::int32_t id = action.GetWatchedId();
    CDungeonMap* floorMap = action.GetMap();
    return id >= 0 && floorMap && !floorMap->Host().FindObject(id);
}

void CActionManager::UpdateConcurrent(float dt)
{
    std::size_t i = 0;
    for (;;) {
        // Actions pushed by the ones updated so far join this pass.
        concurrent_.insert(concurrent_.end(), pushed_.begin(), pushed_.end());
        pushed_.clear();
        if (i >= concurrent_.size())
            break;
        CAction* action = concurrent_[i];
        if (HasLostItsObject(*action)) {
            // The index stays put after an erase, since the next action slides into this place.
            concurrent_.erase(concurrent_.begin() + static_cast<std::ptrdiff_t>(i));
            delete action;
        } else if (action->IsRunning() && action->Update(dt)) {
            action->End();
            concurrent_.erase(concurrent_.begin() + static_cast<std::ptrdiff_t>(i));
            delete action;
        } else {
            ++i;
        }
    }
}

bool CActionManager::IsLastConcurrent() const
{
    return !queue_.empty() && queue_.back() && queue_.back()->CanRunTogether();
}

void CActionManager::Clear()
{
    // phase_ is left alone: if a batch was playing, the next Update finds it empty, counts it as
    // finished and returns to phase 0.
    DeleteAll(batch_);
    DeleteAll(queue_);
}

void CActionManager::ClearAll()
{
    DeleteAll(concurrent_);
    DeleteAll(pushed_);
    Clear();
}

void CActionManager::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera, std::int32_t priority)
{
    for (CAction* action : concurrent_)
        if (action->DrawPriority() == priority)
            action->Draw(drawer, camera);
    for (CAction* action : batch_)
        if (action->DrawPriority() == priority)
            action->Draw(drawer, camera);
}

void CActionManager::QueueDraws(Kavra::KaRenderQueue& queue, Kavra::Graphics::IKavraSpriteDraw& drawer,
                                const FloatPoint& camera)
{
    std::vector<std::int32_t> layers;
    for (const std::vector<CAction*>* list : {&concurrent_, &batch_})
        for (const CAction* action : *list)
            if (const std::int32_t layer = action->DrawPriority();
                layer >= 0 && std::find(layers.begin(), layers.end(), layer) == layers.end())
                layers.push_back(layer);
    // The calls look the actions up when they run, so none holds an action by pointer.
    for (const std::int32_t layer : layers)
        queue.Add([this, &drawer, camera, layer] { Draw(drawer, camera, layer); }, static_cast<std::uint32_t>(layer));
}
