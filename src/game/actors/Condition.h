#pragma once
// One live status condition of an actor: the object that carries out an active kind. The base
// counts turns and floors; each kind overrides the moments it reacts to. A moment that answers
// true has ended the condition, and the controller ends and deletes it.

#include "game/actors/ConditionController.h"

#include <cstdint>

class CActor;
struct DamageRequest;
namespace Kavra {
class CTexCache;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}
struct DeadInfo;

/// The drawing of one condition icon: first frame, size, rate, offset, texture and blend.
struct ConditionIconRow {
    std::int16_t u, v, w, h, fps, frames, offsetX, offsetY, texture, blend;
};

class Condition {
public:
    virtual ~Condition() = default;

    /// Binds the object to its owner, controller and slot and picks its icon row.
    void Init(CActor* owner, ConditionController* controller, ConditionSlot* slot);

    /// The inflict message of the kind (one "%s" for the name), or null without one.
    virtual const char* GetInflictMessage() const;
    /// The kind; -1 in the base.
    virtual std::int32_t GetType() const { return -1; }
    /// Advances the icon time, wrapped into the icon period.
    virtual void UpdateIcon(float seconds);
    /// Draws the icon's current frame about (x, y) plus the row's offset from the icon sheet;
    /// nothing without a row, without a sheet or while its texture is being loaded.
    virtual void DrawIcon(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::CTexCache* sheet, float x, float y);
    /// Starts or re-applies the condition; false refuses the infliction.
    virtual bool Start(std::int32_t turns) = 0;
    /// Clears the slot's active bit.
    virtual void End();
    /// The moments; true means ended.
    virtual bool OnTurnStart() { return false; }
    virtual bool OnTurnEnd() { return CountTurn(); }
    virtual bool OnActionBegin() { return false; }
    virtual bool OnActionEnd() { return false; }
    virtual bool OnHit(DamageRequest&) { return false; }
    virtual bool OnDeath(const DeadInfo&) { return false; }
    virtual bool OnFloorChange() { return CountFloor(); }

    /// The icon row, or null without one.
    const ConditionIconRow* IconRow() const { return icon_; }
    float IconTime() const { return iconTime_; }
    /// The frame column the icon shows now: (int)(fps x icon time); 0 without a row.
    std::int32_t IconColumn() const { return icon_ ? static_cast<std::int32_t>(icon_->fps * iconTime_) : 0; }

protected:
    /// The base turn count: permanent or floor-counted slots never end here.
    bool CountTurn();
    /// What one turn adds to the elapsed count: 2 for a bad kind under Speedrun, 0.5 for any
    /// other under StandLongUse, else 1.
    float TurnStep() const;
    /// Queues the owner's death with no killer (starvation, exhaustion) to the turn loop.
    void QueueDeath(std::int32_t causeKind);
    /// The base floor count: permanent never, turn-counted at once, floor-counted at the limit.
    bool CountFloor();

    CActor* owner_ = nullptr;
    ConditionController* controller_ = nullptr;
    ConditionSlot* slot_ = nullptr;

private:
    const ConditionIconRow* icon_ = nullptr;
    float iconTime_ = 0;
    float iconPeriod_ = 0;
};

/// A new, unstarted condition of the kind; null for a kind outside 0-52.
Condition* CreateCondition(std::int32_t kind);
