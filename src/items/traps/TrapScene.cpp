/*
 * Turns a trap's scene into timed commands on one command list. Present decides whether the
 * building callback runs at all; the callback creates effects at once and passes them to Shown,
 * OneShot, Hold and Resume, which queue what happens to them. Those four skip a null object, so a
 * missing effect record costs only its own picture and the rest of the scene still plays.
 */
#include "items/traps/TrapScene.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemKindTexts.h"

// The host is found through Map(), which reads victim_, so victim_ must stay declared before
// host_. Without a map the host is null.
TrapScene::TrapScene(CCommandController& commands, CActor& victim)
    : commands_(commands), victim_(victim), host_(Map() ? &Map()->Host() : nullptr)
{
}

CDungeonMap* TrapScene::Map() const { return victim_.Manager().GetMap(); }
CGameObjManager& TrapScene::Objects() const { return victim_.Manager(); }

bool TrapScene::Visible() const
{
    const CDungeonMap* map = Map();
    return map && map->IsTileVisible(&victim_, victim_.cell);
}

// The callback runs before this returns, so the scene's commands enter the list ahead of those the
// trap queues afterwards.
float TrapScene::Present(float end, const std::function<void(const TrapScene&)>& present) const
{
    if (!Visible())
        return 0;
    present(*this);
    return end;
}

CEffect* TrapScene::Effect(std::int32_t id, FloatPoint offset, FloatPoint scale, eGameObjPriority priority,
                           From from) const
{
    CEffect* effect = Objects().CreateEffect(id);
    if (!effect)
        return nullptr;
    effect->SetScale(scale.x, scale.y);
    effect->SetPriority(priority);
    effect->SetCellFrom(victim_);
    // With cells 100 wide, a victim in column 3 and an x offset of 160 give x = 460 when counted
    // from the cell.
    const FloatPoint origin = from == From::Cell ? FloatPoint{static_cast<float>(victim_.cell.x) * CDungeonMap::kCellSize,
                                                              static_cast<float>(victim_.cell.y) * CDungeonMap::kCellSize}
                                                 : victim_.position;
    effect->SetPosition(origin.x + offset.x, origin.y + offset.y);
    return effect;
}

void TrapScene::Shown(CEffect* effect, float from, float to) const
{
    if (effect)
        commands_.AddCommand(new CCmdPlayEffect(&Objects(), effect, nullptr, false, from, to));
}

void TrapScene::OneShot(CEffect* effect, float at) const
{
    if (effect)
        commands_.AddCommand(new CCmdPlayOneShotEffect(effect, at));
}

void TrapScene::Hold(IGameObj* object, float animationTime, float at) const
{
    if (object)
        Call(object, &IGameObj::HoldAnimation, at, animationTime);
}

void TrapScene::Resume(IGameObj* object, float at) const
{
    if (object)
        Call(object, &IGameObj::ResumeAnimation, at);
}

void TrapScene::Later(IGameObj* object, float at, std::function<void(IGameObj&)> body) const
{
    // The body is moved into the call because it runs after this method has returned; it is
    // skipped when the listed object is null.
    auto call = [body = std::move(body)](IGameObj* listed, IGameObj*) {
        if (listed)
            body(*listed);
    };
    commands_.AddCommand(new CCmdCallFunction(new ObjectCall(GameObjHandle(host_, object), {}, call), at));
}

void TrapScene::Sound(std::int32_t se, float at) const
{
    commands_.AddCommand(new CCmdPlaySE(victim_.run ? victim_.run->sound : nullptr, se, at));
}

void TrapScene::Shake(float amplitude, float duration, std::int32_t swings, float at) const
{
    commands_.AddCommand(new CCmdShakeCamera(victim_.run ? victim_.run->camera : nullptr, amplitude, duration, swings, at));
}

// The sound is queued even when the flash could not be created.
void TrapScene::InOut(FloatPoint offset, float at, From from) const
{
    OneShot(Effect(kInOutEffect, offset, {kInOutScale, kInOutScale}, kPriorityTop, from), at);
    Sound(kInOutSound, at);
}

void TrapScene::Opening() const
{
    Sound(kCaughtSound, 0);
    DamageMotion(0);
}

void TrapScene::DamageMotion(float at) const { commands_.AddCommand(new CCmdDamageAnim(&victim_, false, at)); }
void TrapScene::Idle(float at) const { commands_.AddCommand(new CCmdIdleAnim(&victim_, at)); }

void TrapScene::Log(std::string text, float at) const
{
    commands_.AddCommand(new CCmdLogMessage(MessagesOf(&victim_), std::move(text), at));
}
