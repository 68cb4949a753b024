/*
 * Carries out a revival as one action whose two outcomes share the same state change. Prepare has
 * ChooseCell store and reserve a destination, then either queues a presentation or changes the
 * actor on the spot. Both ways go through Restore, which reads the chosen cell and releases its
 * reservation, so Restore must not run before a cell was chosen. In the presented case Restore is
 * itself a timed command, set for the moment the actor has faded out.
 */
#include "game/turns/CReviveAction.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/turns/HitSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSetDirection.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct EffectKind {
    std::int32_t effectId;
    float scale;
    std::int32_t sound;
    float seconds;
    FloatPoint anchor;
};
// Kinds 1 and 2 (kind 0 plays nothing).
constexpr std::array<EffectKind, 3> kEffectKinds{{
    {-1, 0.0f, -1, 0.0f, {0.0f, 0.0f}},
    {47, 2.0f, 21, 1.0666667f, {0.5f, 0.5f}},
    {49, 4.0f, 18, 1.0f, {0.5f, 0.75f}},
}};
// Behind the reviver first, the cell it faces last.
constexpr std::array<std::int32_t, 8> kAroundReviver{4, 5, 3, 6, 2, 7, 1, 0};
constexpr std::int32_t kUnhinged = Unhinged;
constexpr std::int32_t kAllSlots = 7, kAmuletSlot = 4;

constexpr std::int32_t kReviveActionSouth = 4;

const EffectKind* KindOf(std::int32_t kind)
{
    // Null for any kind outside 1 and 2 also keeps the table index in range. The callers treat it
    // differently: no vanish effect is played, while the arrival falls back to kind 1.
    return kind >= 1 && kind <= 2 ? &kEffectKinds[static_cast<std::size_t>(kind)] : nullptr;
}

} // namespace

// Facing is kept only when there is a reviver, so ChooseCell can use reviver_ whenever
// faceReviver_ is set. hpRatio_ keeps its default of 1, which gives full HP.
CReviveAction::CReviveAction(CActor* revived, CActor* reviver, bool faceReviver, bool swapped)
    : ActAction(revived), revived_(revived), reviver_(reviver), faceReviver_(reviver && faceReviver), swapped_(swapped)
{
    map_ = revived ? revived->Manager().GetMap() : nullptr;
}

// reviver_ stays null and faceReviver_ false here, so the search around a reviver and the turn
// towards it are both skipped.
CReviveAction::CReviveAction(CActor* revived, CActor* companion, bool nearCompanion, float hpRatio)
    : ActAction(revived), revived_(revived), companion_(companion), hpRatio_(hpRatio), nearCompanion_(nearCompanion)
{
    map_ = revived ? revived->Manager().GetMap() : nullptr;
}

// Tries the candidates in order of preference and stops at the first that works. A false answer
// leaves targetCell_ and the map untouched.
bool CReviveAction::ChooseCell()
{
    GridPoint found{-1, -1};
    bool have = false;
    if (faceReviver_) {
        const CCell* around = map_->GetCell(reviver_->cell.x, reviver_->cell.y);
        for (std::int32_t d : kAroundReviver) {
            // The offsets are relative to the reviver's facing and wrap within eight directions:
            // facing 6 with offset 4 gives 10 & 7 = 2, the opposite side.
            const CCell* cell = around ? around->Neighbours[static_cast<std::size_t>((reviver_->GetFacing() + d) & 7)] : nullptr;
            if (cell && map_->CanEnterCell(cell, revived_, false)) {
                found = {cell->X, cell->Y};
                have = true;
                break;
            }
        }
    }
    // With a companion to appear beside, the fallback is a random room cell. If that fails too,
    // the next block is skipped and the search ends without a cell.
    if (!have && companion_ && nearCompanion_) {
        have = map_->FindRandomPositionNear(found, companion_, 4, companion_->cell, false) ||
               map_->FindRandomRoomPosition(found, revived_, 0);
    }
    if (!have && !(companion_ && nearCompanion_)) {
        // Also reached when no neighbour of the reviver could be entered. The actor's own cell
        // serves if its terrain can carry the actor; otherwise a random room cell is sought.
        const CCell* own = map_->GetCell(revived_->cell.x, revived_->cell.y);
        if (own && revived_->CanStandOn(static_cast<std::int32_t>(own->GetTerrainClass()))) {
            found = {own->X, own->Y};
            have = true;
        } else {
            have = map_->FindRandomRoomPosition(found, revived_, 0);
        }
    }
    if (!have)
        return false;
    targetCell_ = found;
    // The mark stays until Restore clears it, so every successful choice has to be followed by
    // Restore or the cell remains reserved.
    if (CCell* cell = map_->GetCell(found.x, found.y))
        cell->Search |= CCell::kActorReserved;
    return true;
}

bool CReviveAction::Prepare()
{
    commands.Clear();
    // ChooseCell comes last because it dereferences both pointers and leaves a reservation behind
    // when it succeeds.
    if (!revived_ || !map_ || !ChooseCell())
        return false;
    const bool visible = revived_->status.category == kActorPlayer || map_->IsTileVisible(revived_, revived_->cell) ||
                         map_->IsTileVisible(revived_, targetCell_);
    if (visible) {
        BuildPresentation();
    } else {
        // Without commands, the end state of the presentation is set directly: moved and healed,
        // idle in a fixed direction, and fully opaque.
        Restore();
        revived_->SetFacing(kReviveActionSouth);
        revived_->PlayMotion(kReviveActionSouth);
        revived_->alpha = 255;
    }
    // Reset now in both cases, even when the presentation has yet to move the actor.
    revived_->gauge = 0;
    appliedAtOnce = !visible;
    return visible;
}

void CReviveAction::BuildPresentation()
{
    CGameObjManager& objects = revived_->Manager();
    SoundManager* sound = revived_->run ? revived_->run->sound : nullptr;
    // The effect may be null when it cannot be created. Only the anchor is guarded here; the null
    // is handed on to the command.
    auto effectAt = [&](const EffectKind& kind, GridPoint cell) {
        CEffect* effect = HitSteps::CreateCellEffect(objects, kind.effectId, cell, {kind.scale, kind.scale}, {50.0f, 25.0f});
        if (effect)
            effect->SetAnchor(kind.anchor.x, kind.anchor.y);
        return effect;
    };
    // The old cell has to be read now, while the commands are being built, because Restore later
    // overwrites it.
    if (const EffectKind* vanish = KindOf(vanishKind_)) {
        commands.AddCommand(
            new CCmdPlayEffect(&objects, effectAt(*vanish, revived_->cell), nullptr, false, 0.0f, vanish->seconds));
        commands.AddCommand(new CCmdPlaySE(sound, vanish->sound, 0.0f));
    }
    // The fade out ends at about 0.178 s, Restore runs at that moment, and the fade in follows.
    // With appear kind 1 the whole sequence ends at about 0.178 + 1.067 = 1.244 s.
    commands.AddCommand(new CCmdSetAlpha(revived_, 255, 0, 0.0f, kFadeSeconds));
    const EffectKind& appear = KindOf(appearKind_) ? *KindOf(appearKind_) : kEffectKinds[1];
    CEffect* arrival = effectAt(appear, targetCell_);
    // Timed for when the actor is fully transparent, so the jump between cells is not seen. The
    // steps queued below for the same moment belong to the new cell.
    commands.AddCommand(new CCmdCallFunction(NewRunnableMethod(this, &CReviveAction::Restore), kFadeSeconds));
    commands.AddCommand(new CCmdPlayEffect(&objects, arrival, nullptr, false, kFadeSeconds, kFadeSeconds + appear.seconds));
    commands.AddCommand(new CCmdPlaySE(sound, appear.sound, kFadeSeconds));
    if (faceReviver_ && reviver_) {
        // Clamping turns any distance into a single step, which matters when the fallback cell is
        // far from the reviver: reviver x 10 and target x 4 give 6, clamped to 1. A negative
        // direction queues no turn.
        const std::int32_t dx = std::clamp(reviver_->cell.x - targetCell_.x, -1, 1);
        const std::int32_t dy = std::clamp(reviver_->cell.y - targetCell_.y, -1, 1);
        const std::int32_t facing = OffsetToDirection(dx, dy);
        if (facing >= 0)
            commands.AddCommand(new CCmdSetDirection(revived_, facing, kFadeSeconds));
    }
    commands.AddCommand(new CCmdIdleAnim(revived_, kFadeSeconds));
    commands.AddCommand(new CCmdSetAlpha(revived_, 0, 255, kFadeSeconds, kFadeSeconds + appear.seconds));
}

void CReviveAction::Restore()
{
    // Kept from before the move, since the comparison below needs the old cell once revived_->cell
    // may have changed.
    const GridPoint from = revived_->cell;
    map_->MoveObjectToCell(targetCell_.x, targetCell_.y, revived_);
    revived_->position = revived_->CellToPosition(targetCell_);
    revived_->ClearFlags(kGameObjOffMap);
    revived_->visible = true;
    // The reservation kept others off the cell until now; the actor stands there itself.
    if (CCell* cell = map_->GetCell(targetCell_.x, targetCell_.y))
        cell->Search &= static_cast<std::uint8_t>(~CCell::kActorReserved);
    ITurnHooks* turns = revived_->run ? revived_->run->turns : nullptr;
    // The unit is classified again only if it really changed cells; a revival on the spot skips
    // this.
    if (turns && (from.x != targetCell_.x || from.y != targetCell_.y))
        turns->ClassifyUnit(revived_);

    // Halves round away from zero: a maximum of 45 at ratio 0.5 gives 22.5, which becomes 23. The
    // clamp then keeps the value between 0 and the maximum.
    const float hp = static_cast<float>(revived_->status.GetMaxHp()) * hpRatio_;
    const auto rounded = static_cast<std::int32_t>(hp >= 0 ? std::trunc(hp + 0.5f) : std::trunc(hp - 0.5f));
    revived_->SetHp(std::clamp(rounded, 0, revived_->status.GetMaxHp()));

    const bool leader = revived_->status.category == kActorPlayer;
    // The leader loses all conditions, others only this one kind. Equipment is applied after the
    // clearing, so that what it grants is not wiped with the rest.
    if (leader) {
        revived_->conditions.ClearAll();
        revived_->conditions.ApplyEquipment(kAllSlots);
    } else {
        revived_->RemoveCondition(kUnhinged);
        revived_->conditions.ApplyEquipment(kAmuletSlot);
    }
    std::string line;
    if (swapped_) {
        line = "すりかえておいたのさ！";
        if (leader)
            revived_->PlaySystemVoice(kVoiceRevival);
    } else {
        line = TimedSteps::Format("%sは、復活した。", revived_->GetName());
    }
    if (revived_->run && revived_->run->messages)
        revived_->run->messages->AddMessage(line, 0);
}
