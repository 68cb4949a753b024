#pragma once
// The floor's turn limit drawing near: a warning, or at the limit "time is up", which ends the
// floor after the turn's checks and costs the leader five to ten of its unequipped items
// (and every unpaid one, charged to the shop). Shows the caution picture while it plays.

#include "engine/media/eDrawPriority.h"
#include "game/actions/ActAction.h"

#include <cstdint>

class CActor;

namespace Kavra {
class CTexCache;
}

class CCautionAction : public ActAction {
public:
    enum Kind : std::int32_t { kWarning = 0, kTimeUp = 1 };

    /// The leader's caution of that kind; `picture` is the dungeon's interface sheet (null:
    /// nothing drawn).
    CCautionAction(CActor* leader, std::int32_t kind, Kavra::CTexCache* picture = nullptr);

    std::int32_t GetType() const override { return 20; }
    /// Time-up ends the floor and loses items; stops a dash, faces the leader south, and logs
    /// the text with the leader's voice. True.
    bool Prepare() override;
    /// The caution picture while the action plays.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    /// The caution picture, among the head-up display.
    std::int32_t DrawPriority() const override { return Kavra::HeadupDisplay; }

private:
    void LoseItems();

    CActor* leader_;
    std::int32_t kind_;
    Kavra::CTexCache* picture_;
};
