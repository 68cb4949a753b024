#pragma once
// Told by the scene controller whenever a scene has been pushed.

#include "app/KaSceneBase.h"

#include <memory>

namespace Kavra::SceneController {

class IKavraSceneEventListener {
public:
    /// Called after the new scene's Init, once it is on top of the stack.
    virtual void OnSceneChanged(const std::shared_ptr<KaSceneBase>& scene) = 0;
    virtual ~IKavraSceneEventListener() = default;
};

} // namespace Kavra::SceneController
