#pragma once
// Makes scenes by number for the scene controller.

#include "app/KaSceneBase.h"

#include <cstdint>
#include <memory>

namespace Kavra::SceneController {

class IKavraSceneFactory {
public:
    virtual ~IKavraSceneFactory() = default;
    /// A new scene of that number; empty for a number the factory does not know.
    virtual std::shared_ptr<KaSceneBase> Create(std::int32_t sceneNumber) = 0;
};

} // namespace Kavra::SceneController
