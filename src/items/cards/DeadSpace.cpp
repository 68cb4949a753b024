/*
 * Stages a two-second scene between two white flashes, then applies a condition to enemies and
 * another to players. Three effects placed on the current view are shown for the scene and hidden
 * at its end. Everything is queued in one pass of Use, with times counted from the delay d.
 */
#include "items/cards/DeadSpace.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdFade.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdWiggle.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/IScreenEffect.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

// Shared by the hiding of the effects, the wiggle, the log line, both conditions and the second
// flash, so changing it moves the whole ending together.
constexpr float kSceneLength = 2.0f;

std::vector<IGameObj*> ActorsOf(const CActor& user, std::int32_t category)
{
    std::vector<IGameObj*> found;
    for (IGameObj* object = user.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (static_cast<CActor*>(object)->status.category == category)
            found.push_back(object);
    return found;
}

/// The screen clears from white over half a second, from the time.
void WhiteFlash(CCommandController& commands, const CActor& user, float at)
{
    constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
    constexpr float kFlashSeconds = 0.5f;
    constexpr std::int32_t kFlashCurve = 2;
    // Without a run or a screen effect the flash is left out and the rest of the scene still
    // plays.
    if (IScreenEffect* screen = user.run ? user.run->screenEffect : nullptr)
        commands.AddCommand(
            new CCmdFade(screen->Flash(), at, kFlashSeconds, CCmdFade::FadeFrom, kFlashCurve, false, kOpaqueWhite));
}

void ShowForScene(CCommandController& commands, CEffect* effect, float d)
{
    if (!effect)
        return;
    PlayEffect(commands, effect, d);
    // PlayEffect shows the effect at d because it was made hidden; this hides it again at d + 2.
    commands.AddCommand(new CCmdSetVisibility(effect, false, d + kSceneLength));
}

} // namespace

void DeadSpace::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    Sound(*commands, *user, 115, d);
    WhiteFlash(*commands, *user, d);
    const FloatPoint origin = ViewOrigin(*user);
    CEffect* eye = MakeEffect(*user, 251, AtView(origin, {661, 331}), 1.06f, true);
    if (eye)
        eye->rotation = -0.12217305f;
    ShowForScene(*commands, eye, d);
    CEffect* flicker = MakeEffect(*user, 254, AtView(origin, {660.3f, 364.9f}), 1, true);
    if (flicker)
        commands->AddCommand(new CCmdWiggle(flicker, d, d + kSceneLength, 11.5f, 0.3f, 0.4f));
    ShowForScene(*commands, flicker, d);
    CEffect* veil = MakeEffect(*user, 252, AtView(origin, {640, 360}), 8, true);
    if (veil)
        veil->alpha = 230;
    ShowForScene(*commands, veil, d);
    Log(*commands, *user, "周囲は、狂気の空気でみたされた", d + kSceneLength);
    // Both target lists are gathered now, while the scene is queued, so an actor who appears
    // during the two seconds is not in them.
    ApplyToTargets(*commands, user, ActorsOf(*user, kActorEnemy), Berserk, d + kSceneLength);
    ApplyToTargets(*commands, user, ActorsOf(*user, kActorPlayer), Trip, d + kSceneLength);
    WhiteFlash(*commands, *user, d + kSceneLength);
}
