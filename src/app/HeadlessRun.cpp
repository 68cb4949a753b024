/*
 * Runs the whole game through RunGame and steers it from the frame hook. After each frame the hook
 * counts it, checks whether the run is over, calls the caller's hook and sets the keys for the
 * next frame.
 */
#include "app/HeadlessRun.h"

#include "app/CGameManager.h"
#include "app/GameRun.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "platform/window/ScriptedInput.h"

HeadlessRunResult RunHeadless(const HeadlessRunRequest& request)
{
    HeadlessRunResult result;
    const platform::ScriptedKeyboard keyboard(request.keys);
    // A callback's answer covers one frame, so it becomes a one-entry script applied at index 0.
    const auto applyKeys = [&](std::uint64_t frame) {
        if (request.keysOfFrame)
            platform::ScriptedKeyboard({request.keysOfFrame(frame)}).Apply(0);
        else
            keyboard.Apply(frame);
    };
    // The hook only sets keys for the frame after it, so frame 0 gets its keys here.
    applyKeys(0);
    bool closing = false; // game thread only

    GameRunOptions options = request.options;
    // A run that is to be repeated draws the same numbers: the seam fixes the seed.
    if (!options.seed)
        options.seed = kHeadlessSeed;
    options.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        if (closing)
            return;
        result.framesRun = frame + 1;
        result.framesDrawn += drawn ? 1 : 0;
        // With frames = 60, frame 59 makes framesRun 60; if it was not drawn, the run goes on to
        // the next drawn frame.
        if (result.framesRun >= request.frames && drawn) {
            if (!request.pngPath.empty()) {
                auto* renderer = game.GetRenderer();
                result.pictureWritten = renderer->GetTextureManager()->SaveToFile(
                                            renderer->GetRenderTarget(), request.pngPath.c_str(),
                                            Kavra::Graphics::kKaImagePng) >= 0;
            }
            closing = true;
            game.RequestClose();
        }
        if (request.frameHook)
            request.frameHook(game, frame, drawn);
        applyKeys(frame + 1); // read by the next frame's input poll
    };
    result.exitCode = RunGame(options);
    return result;
}
