/*
 * Kills one actor in step with two moving pictures. Prepare fills a timed command list and the key
 * tracks of both pictures; Update advances the list and the tracks by the same dt, and Draw reads
 * the sums the tracks have reached. The death itself is a callback in that list, due at the same
 * moment as the damage motion, the effect and the sound. The textures are held from Prepare until
 * the destructor.
 */
#include "game/turnactions/CJudgementAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <cmath>

namespace {

using Key = CCmdAnim::Key;
constexpr auto X = CCmdAnim::X, Y = CCmdAnim::Y, SX = CCmdAnim::ScaleX, SY = CCmdAnim::ScaleY,
               R = CCmdAnim::Rotation, A = CCmdAnim::Alpha;
constexpr auto Step = CCmdAnim::Step, Linear = CCmdAnim::Linear, EaseIn = CCmdAnim::EaseIn;

// The first picture drops from above the screen to y 40 and slides on down; the second slides
// in from the right edge and fades at the end.
constexpr Key kFirst[] = {
    {X, Step, 0, 1, 0, 0, 0},          {Y, Step, -640, 1, 0, 0, 0},
    {SX, Step, 1.25f, 1, 0, 0, 0},     {SY, Step, 1.25f, 1, 0, 0, 0},
    {R, Step, 0, 1, 0, 0, 0},          {A, Step, 1, 1, 0, 0, 0},
    {Y, Linear, 680, 1, 1.6666667f, 1.8333334f, 0}, {Y, Linear, 680, 1, 1.8333334f, 4.5f, 0},
};
// Later keys add to what the Step keys set: x goes from 1280 by -451 to 829 at about 1.07 s, and
// alpha from 1 by -1 to 0 between 4.5 and 5.03 s.
constexpr Key kSecond[] = {
    {X, Step, 1280, 1, 0, 0, 0},       {Y, Step, 0, 1, 0, 0, 0},
    {SX, Step, 0.703125f, 1, 0, 0, 0}, {SY, Step, 0.703125f, 1, 0, 0, 0},
    {R, Step, 0, 1, 0, 0, 0},          {A, Step, 1, 1, 0, 0, 0},
    {X, EaseIn, -451, 1, 0, 1.0666667f, 0}, {A, Linear, -1, 1, 4.5f, 5.0333338f, 0},
};

} // namespace

CJudgementAction::CJudgementAction(CActor* actor, SoundManager* sound) : ActAction(actor), judged_(actor), sound_(sound) {}

CJudgementAction::~CJudgementAction()
{
    // Only textures that Prepare acquired are given back, so an action destroyed before it was
    // prepared releases nothing.
    if (bank_ && texturesTaken_)
        for (std::int32_t texture : kTextures)
            bank_->Release(texture);
}

bool CJudgementAction::Prepare()
{
    CGameObjManager& objects = judged_->Manager();
    objects.SendMessage(judged_->GetId(), -1, 0, 0, 0);
    parts_[0].AddPositionKeys(kFirst, static_cast<std::int32_t>(std::size(kFirst)));
    parts_[1].AddPositionKeys(kSecond, static_cast<std::int32_t>(std::size(kSecond)));
    bank_ = objects.GetBank(CGameObjManager::kEffectBank);
    // Without a bank the entries stay null and Draw shows no pictures, but the strike below is
    // still listed.
    if (bank_) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            entries_[i] = bank_->Acquire(kTextures[i], false);
        texturesTaken_ = true;
    }

    commands.AddCommand(new CCmdIdleAnim(judged_, 0));
    commands.AddCommand(new CCmdDamageAnim(judged_, false, kStrikeTime));
    if (CEffect* effect = objects.CreateEffect(kEffect)) {
        effect->SetScale(3, 3);
        effect->SetCentre(50, 80);
        effect->SetAnchor(0.5f, 1.0f);
        // The cell has to be set before the position is worked out, because the position is
        // derived from it.
        effect->cell = judged_->cell;
        const FloatPoint at = effect->CellToPosition(effect->cell);
        effect->SetPosition(at.x, at.y);
        commands.AddCommand(new CCmdPlayOneShotEffect(effect, kStrikeTime));
    }
    commands.AddCommand(new CCmdPlaySE(sound_, kSe, kStrikeTime));
    // The callback captures this and reaches the actor through judged_, so it needs no object
    // handles; the action must still exist when the call runs.
    commands.AddCommand(new CCmdCallFunction(new ObjectCall({}, {}, [this](IGameObj*, IGameObj*) { Strike(); }),
                                             kStrikeTime));
    return ok;
}

// Takes the hit points to zero, then hands a death record without a killer to the turn hooks.
// Outside a run, or without hooks, only the hit points change.
void CJudgementAction::Strike()
{
    judged_->SetHp(0);
    DeadInfo death;
    death.victim = judged_;
    death.killer = nullptr;
    death.time = 0;
    death.visible = 1;
    death.causeKind = kCauseKind;
    death.causeId = kCauseId;
    death.givesExperience = 1;
    death.certain = 1;
    if (judged_->run && judged_->run->turns)
        judged_->run->turns->AddDeadInfo(death);
}

bool CJudgementAction::Update(float dt)
{
    // The result is kept rather than returned early, because the pictures must advance on the same
    // frame whether or not the list has ended. The fade lasts until about 5.03 s, so the action
    // goes on for over three seconds after the strike at 1.8 s.
    const bool listDone = ActAction::Update(dt);
    bool animating = false;
    for (AnimPart& part : parts_) {
        if (part.flags & AnimPart::HasPositionKeys)
            part.EvalPositionKeys(dt, part.flags & AnimPart::LoopPositionKeys);
        if (part.flags & AnimPart::HasFrameKeys)
            part.StepFrameKeys(dt, part.flags & AnimPart::LoopFrameKeys);
        // One part with a running key is enough to keep the action alive.
        animating = animating || part.HasRunningPositionKey();
    }
    return listDone && !animating;
}

void CJudgementAction::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint&)
{
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // A texture still held by its loader is skipped for this frame.
        Kavra::Graphics::IKavraTexture* texture = entries_[i] ? entries_[i]->TryGetTexture(0) : nullptr;
        if (texture) {
            const AnimPart& part = parts_[i];
            // Alpha is limited to 0..1 and rounded down to a multiple of 1/255: 0.5 gives 127.5,
            // floored to 127, so about 0.498 is drawn.
            const float colour[4] = {1, 1, 1,
                                     std::floor(std::clamp(part.sums[CCmdAnim::Alpha], 0.0f, 1.0f) * 255.0f) / 255.0f};
            drawer.SetColor(colour);
            // The sums are used directly as coordinates and the camera argument is ignored, so the
            // pictures do not move with the map.
            drawer.DrawTransformed(texture, part.sums[CCmdAnim::X], part.sums[CCmdAnim::Y], 0, 0,
                                   static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()), 0,
                                   0, part.sums[CCmdAnim::ScaleX], part.sums[CCmdAnim::ScaleY], 0);
        }
    }
    // Runs even when both pictures were skipped, so the colour set above does not carry over to
    // later drawing.
    drawer.ResetState();
}
