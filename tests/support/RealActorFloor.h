#pragma once
// A floor of real turns whose actors are real: those the floor makes (summons, calls) are
// real actors on their own controllers while the party stays scripted, the floor's action
// manager plays what they queue to its end, no blow misses, and a fixed camera shows them.

#include "support/FixedMapCamera.h"
#include "support/ScriptedController.h"
#include "support/TurnFloor.h"

class RealActorFloor : public TurnFloor {
protected:
    /// Sets the floor up so, the camera showing `shown` (world pixels).
    void UseRealActors(IMapCameraView::ViewRect shown)
    {
        ScriptedController::Install(true);
        objects.ActorKind().run.actionQueue = &actions;
        map.SetDescription(&description);
        description.Floor.EnableMiss = false;
        host.RealActors = true;
        camera.rect = shown;
        map.SetCameraView(&camera);
    }

    FixedMapCamera camera;
};
