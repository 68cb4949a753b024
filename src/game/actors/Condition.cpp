/*
 * Shared behaviour of a status condition: its icon, its turn and floor counting, and the report of
 * a death it causes. Init ties the object to a ConditionSlot inside the controller, and the
 * counting then works on that slot, so progress outlives the object and can be saved. Init must
 * run first, because End and the counters use the slot and controller pointers unchecked.
 */
#include "game/actors/Condition.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DeadInfo.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

void Condition::Init(CActor* owner, ConditionController* controller, ConditionSlot* slot)
{
    owner_ = owner;
    controller_ = controller;
    slot_ = slot;
    const std::int32_t row = ConditionIconIndex(GetType());
    icon_ = row >= 0 ? &ConditionIconRows[static_cast<std::size_t>(row)] : nullptr;
    iconTime_ = 0;
    // Length of one animation cycle in seconds: 4 frames at 8 fps give 0.5. Zero marks an icon
    // that does not cycle.
    iconPeriod_ = icon_ && icon_->fps > 0 ? static_cast<float>(icon_->frames) / icon_->fps : 0.0f;
}

const char* Condition::GetInflictMessage() const
{
    const std::int32_t kind = GetType();
    // The message table has 52 entries for 53 kinds, so DozingEx (52) gets null, as does the
    // base's -1.
    if (kind < 0 || kind >= static_cast<std::int32_t>(ConditionInflictMessages.size()))
        return nullptr;
    return ConditionInflictMessages[static_cast<std::size_t>(kind)];
}

void Condition::UpdateIcon(float seconds)
{
    iconTime_ += seconds;
    // Without this test a zero period would make the loop below endless.
    if (iconPeriod_ > 0)
        while (iconTime_ >= iconPeriod_)
            iconTime_ -= iconPeriod_;
}

void Condition::DrawIcon(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::CTexCache* sheet, float x, float y)
{
    if (!icon_ || !sheet)
        return;
    Kavra::Graphics::IKavraTexture* texture = sheet->TryGetTexture(icon_->texture);
    if (!texture)
        return;
    const std::uint32_t blendBefore = drawer.GetBlendMode();
    drawer.SetBlendMode(static_cast<std::uint32_t>(icon_->blend));
    // Frames lie side by side on the sheet: at 8 fps and 0.3 s the column is 2, so the source
    // starts two widths right of u.
    const float left = static_cast<float>(icon_->u + icon_->w * IconColumn());
    const float top = icon_->v;
    drawer.DrawTransformed(texture, x + icon_->offsetX, y + icon_->offsetY, left, top, left + icon_->w,
                           top + icon_->h, icon_->w * 0.5f, icon_->h * 0.5f, 1.0f, 1.0f, 0.0f);
    drawer.SetBlendMode(blendBefore);
}

void Condition::End()
{
    slot_->flags &= static_cast<std::uint8_t>(~kConditionActive);
}

bool Condition::CountTurn()
{
    if (slot_->flags & (kConditionPermanent | kConditionByFloors))
        return false;
    // With a limit of 3, steps of 1 end it on the third turn, steps of 2 on the second (4 >= 3)
    // and steps of 0.5 on the sixth.
    slot_->elapsed += TurnStep();
    return slot_->limit <= slot_->elapsed;
}

float Condition::TurnStep() const
{
    const bool bad = HasConditionFlag(GetType(), kConditionBad);
    if (bad && controller_->IsActive(Speedrun))
        return 2.0f;
    if (!bad && controller_->IsActive(StandLongUse))
        return 0.5f;
    return 1.0f;
}

bool Condition::CountFloor()
{
    if (slot_->flags & kConditionPermanent)
        return false;
    // A condition counted in turns does not survive a change of floor, however many turns remain.
    if (!(slot_->flags & kConditionByFloors))
        return true;
    slot_->elapsed += 1.0f;
    return slot_->elapsed >= slot_->limit;
}

void Condition::QueueDeath(std::int32_t causeKind)
{
    if (!owner_->run || !owner_->run->turns)
        return;
    DeadInfo death;
    death.victim = owner_;
    death.causeKind = causeKind;
    death.causeId = -1;
    const CDungeonMap* map = owner_->Manager().GetMap();
    // Visibility is judged from the leader's view of the victim's cell; without a map the death
    // counts as unseen.
    death.visible = map && map->IsTileVisible(owner_->FindLeader(), owner_->cell) ? 1 : 0;
    death.givesExperience = 1;
    death.certain = 1;
    owner_->run->turns->AddDeadInfo(death);
}
