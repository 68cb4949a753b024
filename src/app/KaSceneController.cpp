/*
 * Keeps a stack of scenes and changes it through a single request slot that scenes fill and Update
 * empties. Each pass of Update carries out the request, then updates the top scene; false from any
 * step travels back to the caller and ends the frame loop. New scenes come from the factory, which
 * must be set before the first push.
 */
#include "app/KaSceneController.h"

namespace Kavra::SceneController {

KaSceneController::~KaSceneController()
{
    Clear();
}

void KaSceneController::SetFactory(std::shared_ptr<IKavraSceneFactory> factory)
{
    factory_ = std::move(factory);
}

// There is no removal, so a listener must outlive the last push.
void KaSceneController::AddListener(IKavraSceneEventListener* listener)
{
    listeners_.push_back(listener);
}

void KaSceneController::RequestScene(std::int32_t sceneNumber)
{
    Request(kChange, sceneNumber);
}

// There is one slot: a push followed by a pop in the same update leaves just the pop.
void KaSceneController::Request(RequestKind kind, std::int32_t sceneNumber)
{
    requestKind_ = kind;
    requestedScene_ = sceneNumber;
}

std::shared_ptr<KaSceneBase> KaSceneController::GetTopScene() const
{
    return stack_.empty() ? nullptr : stack_.back()->scene;
}

std::int32_t KaSceneController::GetTopSceneNumber() const
{
    return stack_.empty() ? kNoScene : stack_.back()->number;
}

bool KaSceneController::Update(float dt)
{
    for (;;) {
        const std::int32_t kind = requestKind_;
        // Emptied before the request is carried out, so that one posted by a scene's Init or
        // Resume is not lost.
        requestKind_ = kNoRequest;
        if (!CarryOut(kind))
            return false;

        if (auto top = GetTopScene(); top && !top->Update(dt))
            return false;

        // A change posted during this update waits for the next frame; any other kind is
        // carried out now, and the new top is updated with the same dt.
        if (requestKind_ == kNoRequest || requestKind_ == kChange)
            return true;
    }
}

bool KaSceneController::CarryOut(std::int32_t kind)
{
    switch (kind) {
    case kChange:
        if (!stack_.empty()) {
            if (!ExitTop())
                return false;
            stack_.pop_back();
        }
        return PushScene(requestedScene_);
    case kPush:
        return PushScene(requestedScene_);
    case kPushUnloading:
        // The game never posts this on an empty stack; there it is a plain push.
        if (!stack_.empty()) {
            if (!ExitTop())
                return false;
            // The entry keeps its number, from which Pop creates the scene again.
            stack_.back()->scene.reset();
        }
        return PushScene(requestedScene_);
    case kPop:
        return Pop();
    case kExitAll:
        ExitAll();
        return false;
    default:
        return true;
    }
}

bool KaSceneController::ExitTop()
{
    const auto& scene = stack_.back()->scene;
    // An unloaded entry has already exited.
    return !scene || scene->Exit();
}

bool KaSceneController::Pop()
{
    if (stack_.empty())
        return false;
    // Read now, because the entry is gone by the time Resume needs it. With 7 above an unloaded 2,
    // 7 exits, 2 is created anew and then gets Resume(7).
    const std::int32_t popped = stack_.back()->number;
    if (!ExitTop())
        return false;
    stack_.pop_back();
    if (stack_.empty())
        return false;
    if (!stack_.back()->scene) {
        const std::int32_t unloaded = stack_.back()->number;
        // PushScene adds an entry of its own, so the empty one goes first.
        stack_.pop_back();
        if (!PushScene(unloaded))
            return false;
    }
    return stack_.back()->scene->Resume(popped);
}

void KaSceneController::ExitAll()
{
    while (!stack_.empty()) {
        if (const auto& scene = stack_.back()->scene)
            scene->Exit(); // the result does not matter: everything ends
        stack_.pop_back();
    }
}

bool KaSceneController::PushScene(std::int32_t sceneNumber)
{
    if (sceneNumber == kNoScene || !factory_)
        return false;
    auto info = std::make_shared<CSceneInfo>();
    info->number = sceneNumber;
    info->scene = factory_->Create(sceneNumber);
    if (!info->scene)
        return false;
    // Set before Init, so that Init can already post requests.
    info->scene->SetController(this);
    if (!info->scene->Init())
        return false;
    // Pushed after Init succeeds; during Init the top is still the scene below.
    stack_.push_back(info);
    for (auto* listener : listeners_)
        listener->OnSceneChanged(info->scene);
    return true;
}

void KaSceneController::Clear()
{
    ExitAll();
    // Listeners stay, but pushes fail until a factory is set again.
    factory_.reset();
    requestKind_ = kNoRequest;
    requestedScene_ = kNoScene;
}

} // namespace Kavra::SceneController
