/*
 * Small helpers for building a move's sprites, timing calls on floor objects and testing the
 * camera's view. Effects come in two kinds: MakeSprite asks the object manager for one, while
 * MakeMarkers and MakeOwnedEffect give the caller effects it must keep and hand back itself. The
 * owned kinds hold an entry of the effect bank, so each make function has a matching release
 * function, and SwapOwnedEffect trades one entry for another in between.
 */
#include "bosses/GuardSteps.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackMethod.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/turns/HitSteps.h"

#include <cmath>
#include <numbers>

namespace GuardSteps {

float DirectionAngle(std::int32_t direction)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    // The mask folds a direction outside 0 to 7 back into range, so 9 counts as 1. The modulo
    // matters for the last directions: 7 gives pi/2 + 7pi/4 = 9pi/4, which comes back as pi/4.
    return std::fmod(kPi / 2 + static_cast<float>(direction & 7) * kPi / 4, 2 * kPi);
}

CEffect* MakeSprite(CActor& maker, const SpriteRow& row, FloatPoint at, std::int32_t direction)
{
    CEffect* effect = maker.Manager().CreateEffect(row.effectId);
    if (!effect)
        return nullptr;
    // The cell comes from the point without the row's offset, at 100 pixels a cell, so shifting
    // the picture does not change its cell. Rounding down keeps points left of or above the origin
    // out of cell 0: (-30, 250) gives (-1, 2).
    effect->SetCell(static_cast<std::int32_t>(std::floor(at.x / 100)), static_cast<std::int32_t>(std::floor(at.y / 100)));
    effect->SetPosition(at.x + row.offset.x, at.y + row.offset.y);
    effect->SetAnchor(row.anchor.x, row.anchor.y);
    effect->SetScale(row.scale.x, row.scale.y);
    effect->rotation = row.rotation + (row.turnsWithDirection ? DirectionAngle(direction) : 0.0f);
    effect->SetPriority(static_cast<eGameObjPriority>(row.priority));
    effect->blendMode = row.blend;
    return effect;
}

float PlayingTime(std::int32_t effectId)
{
    const EffectRecord* record = EffectRecord::Find(effectId);
    // A rate of 0 would divide by zero below. The casts keep the fraction: 10 frames at 20 per
    // second last 0.5.
    if (!record || record->FramesPerSecond() <= 0)
        return 0;
    return static_cast<float>(record->FrameCount()) / static_cast<float>(record->FramesPerSecond());
}

void AddCall(CAttackMethod& method, IGameObj* object, float time, std::function<void(IGameObj*)> body)
{
    if (!method.commands || !method.map)
        return;
    // The call holds a handle instead of the pointer, since the object may be gone from the floor
    // by the time the call is due; the body then does not run.
    auto* call = new ObjectCall(GameObjHandle(&method.map->Host(), object), {},
                                [body = std::move(body)](IGameObj* first, IGameObj*) {
                                    if (first)
                                        body(first);
                                });
    method.commands->AddCommand(new CCmdCallFunction(call, time));
}

std::vector<std::unique_ptr<CEffect>> MakeMarkers(CActor& owner, std::int32_t effectId, std::size_t count)
{
    CGameObjManager& manager = owner.Manager();
    Kavra::CTexCacheContainer* bank = manager.GetBank(CGameObjManager::kEffectBank);
    // One Acquire serves the whole set, and all markers draw from that texture. They must
    // therefore be given back together through ReleaseMarkers, not singly with ReleaseOwnedEffect,
    // which would release the entry once per marker.
    Kavra::CTexCache* texture = bank ? bank->Acquire(effectId, true) : nullptr;
    std::vector<std::unique_ptr<CEffect>> markers;
    markers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto marker = std::make_unique<CEffect>(manager, manager.IdCounter(), effectId);
        marker->SetTextureEntry(texture);
        marker->SetCentre(0, 0);
        marker->SetPriority(kPriorityGround);
        marker->retireWhenDone = false;
        marker->SetVisible(false);
        markers.push_back(std::move(marker));
    }
    return markers;
}

void ReleaseMarkers(CActor& owner, std::int32_t effectId, std::vector<std::unique_ptr<CEffect>>& markers)
{
    CGameObjManager& manager = owner.Manager();
    // A marker handed to this frame's draw must not be drawn once it is gone.
    for (const auto& marker : markers)
        manager.ForgetTransientDraw(marker.get());
    // Read before the clear, because the first marker's texture is the only sign here that an
    // entry was taken.
    const bool held = !markers.empty() && markers.front()->GetTexture();
    markers.clear();
    if (Kavra::CTexCacheContainer* bank = manager.GetBank(CGameObjManager::kEffectBank); bank && held)
        bank->Release(effectId);
}

std::unique_ptr<CEffect> MakeOwnedEffect(CActor& owner, std::int32_t effectId)
{
    // An unknown id is turned away before the bank is touched, so a null result leaves nothing to
    // release.
    if (!EffectRecord::Find(effectId))
        return nullptr;
    CGameObjManager& manager = owner.Manager();
    auto effect = std::make_unique<CEffect>(manager, manager.IdCounter(), effectId);
    if (Kavra::CTexCacheContainer* bank = manager.GetBank(CGameObjManager::kEffectBank))
        effect->SetTextureEntry(bank->Acquire(effectId, true));
    effect->retireWhenDone = false;
    effect->SetAnim(0);
    return effect;
}

void ReleaseOwnedEffect(CActor& owner, std::unique_ptr<CEffect>& effect)
{
    if (!effect)
        return;
    // The id is read from the effect, so the release has to come before the reset. The reset
    // leaves the pointer null, and a second call does nothing.
    if (Kavra::CTexCacheContainer* bank = owner.Manager().GetBank(CGameObjManager::kEffectBank); bank && effect->GetTexture())
        bank->Release(effect->GetEffectId());
    effect.reset();
}

void SwapOwnedEffect(CActor& owner, CEffect& effect, std::int32_t effectId)
{
    Kavra::CTexCacheContainer* bank = owner.Manager().GetBank(CGameObjManager::kEffectBank);
    // The old entry must go before SetEffectId, as afterwards GetEffectId would name the new
    // record and the wrong entry would be released.
    if (bank && effect.GetTexture())
        bank->Release(effect.GetEffectId());
    effect.SetEffectId(effectId);
    effect.SetTextureEntry(bank ? bank->Acquire(effectId, true) : nullptr);
    effect.SetAnim(0);
}

bool MeetsView(const CDungeonMap* map, float left, float top, float right, float bottom)
{
    const IMapCameraView* camera = map ? map->GetCameraView() : nullptr;
    if (!camera)
        return true;
    const IMapCameraView::ViewRect view = camera->GetViewRect();
    // The comparisons are strict, so a rectangle that only touches the edge does not count: with a
    // view starting at 0, a right side of 0 misses and 1 meets it.
    return left < view.Right && right > view.Left && top < view.Bottom && bottom > view.Top;
}

void StandOrReportDeath(IGameObj* object, CActor* killer, std::int32_t causeKind, std::int32_t causeId, bool visible)
{
    CActor* victim = CharacterKit::AsActor(object);
    if (!victim)
        return;
    if (victim->status.hp > 0)
        victim->PlayMotion(victim->GetFacing());
    else
        CharacterKit::QueueDeathIfDown(*victim, killer, causeId, 0.0f, causeKind, visible);
}

// QueueDeathIfDown takes the cause's id before its kind, the reverse of this function's own
// parameters.
std::string NameAndNumber(const char* format, const IGameObj* object, std::int32_t number)
{
    // A missing object or name becomes an empty string, so the format's %s is not handed a null
    // pointer.
    const char* name = object && object->GetName() ? object->GetName() : "";
    return TimedSteps::Format(format, name, number);
}

void FollowWithCamera(const CDungeonMap* map, const IGameObj* object)
{
    if (IMapCameraView* camera = map ? map->GetCameraView() : nullptr; camera && object)
        camera->SetFollowTarget(object->GetId());
}

} // namespace GuardSteps
