#pragma once
// Scene 4: a placeholder whose every operation is the default.

#include "app/KaSceneBase.h"

class CResultScene : public Kavra::SceneController::KaSceneBase {};
