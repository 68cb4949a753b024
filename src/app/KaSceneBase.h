#pragma once
// A scene on the scene controller's stack: every operation has a harmless default.

#include <cstdint>

namespace Kavra::SceneController {

class KaSceneController;

class KaSceneBase {
public:
    virtual ~KaSceneBase() = default;

    /// Called once after the scene has its controller; false drops the scene and ends the
    /// frame loop. The same holds for a false Update, Draw, Exit or Resume.
    virtual bool Init() { return true; }
    /// Advances the scene by dt seconds.
    virtual bool Update(float /*dt*/) { return true; }
    /// Queues the scene's draw calls.
    virtual bool Draw() { return true; }
    /// Called before the scene is dropped from the stack (or unloaded under a push).
    virtual bool Exit() { return true; }
    /// Called when the scene above it was popped; poppedScene is that scene's number.
    virtual bool Resume(std::int32_t /*poppedScene*/) { return true; }
    /// Releases device objects before a device reset (window thread, game thread paused).
    virtual void OnLostDevice() {}
    /// Recreates device objects after a device reset (window thread, game thread paused).
    virtual void OnResetDevice() {}

    void SetController(KaSceneController* controller) { controller_ = controller; }
    /// The controller that holds the scene; null until it is pushed.
    KaSceneController* GetController() const { return controller_; }

private:
    KaSceneController* controller_ = nullptr;
};

} // namespace Kavra::SceneController
