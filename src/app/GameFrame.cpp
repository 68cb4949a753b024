/*
 * Splits a frame in two: Update advances the game and fills the render queue, Draw plays that
 * queue and puts the fade on top. Update therefore comes first, and its order is fixed: buttons,
 * sound, parts, fade, scenes, then the top scene's drawing.
 */
#include "app/GameFrame.h"

#include "app/IGameServices.h"
#include "app/KaSceneController.h"
#include "app/SoundManager.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"

void GameFrame::AddPart(std::string name, Part part)
{
    parts_.push_back({std::move(name), std::move(part)});
}

std::vector<std::string> GameFrame::PartNames() const
{
    std::vector<std::string> names;
    for (const NamedPart& part : parts_)
        names.push_back(part.name);
    return names;
}

bool GameFrame::Update(IGameServices& services, float dt)
{
    if (auto* keys = services.GetVirtualKey())
        keys->Update();
    if (auto* sound = services.GetSoundManager())
        sound->Update(dt);
    for (const NamedPart& part : parts_)
        part.part(dt);
    services.GetScreenFade().Update(dt);

    auto* scenes = services.GetSceneController();
    // Leaves before the queue is cleared, so it still holds the previous frame's drawing.
    if (!scenes || !scenes->Update(dt))
        return false;
    Kavra::KaRenderQueue* queue = services.GetRenderQueue();
    if (queue)
        queue->Clear();
    // Having no top scene does not end the loop: nothing is queued and Update still returns true.
    if (auto top = scenes->GetTopScene(); top && !top->Draw())
        return false;
    if (queue)
        queue->Sort();
    return true;
}

void GameFrame::Draw(IGameServices& services)
{
    if (auto* queue = services.GetRenderQueue())
        queue->Run();
    services.GetScreenFade().Draw(services.GetSpriteDraw());
}
