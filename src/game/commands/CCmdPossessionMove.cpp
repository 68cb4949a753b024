/*
 * Pushes the actor out along its facing by a keyed offset and puts it back. Start must run first,
 * since it records the base position that the offsets are added to. For the player's character,
 * camera follow is off from Start until Finish, thus also during the wait for the start time.
 */
#include "game/commands/CCmdPossessionMove.h"

#include "dungeon/map/MapTypes.h"
#include "game/commands/ICameraControl.h"
#include "game/commands/ICommandActor.h"

#include <cmath>

const std::array<float, 10> CCmdPossessionMove::kStraight = {0, 10, 20, 30.332f, 40.837f, 50, 60, 70, 80, 110};
const std::array<float, 10> CCmdPossessionMove::kDiagonal = {0, 15, 33, 40.888f, 55.063f, 70, 80, 95, 100, 110};

bool CCmdPossessionMove::IsPlayer() const
{
    const ICommandActor* actor = AsCommandActor(actor_);
    return actor && actor->GetCategory() == 0;
}

void CCmdPossessionMove::Start()
{
    if (!actor_)
        return;
    base_ = actor_->position;
    if (camera_ && IsPlayer()) {
        savedFollow_ = camera_->GetFollow();
        camera_->SetFollow(0);
    }
}

bool CCmdPossessionMove::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(actor_);
    if (!actor)
        return true;
    elapsed_ += dt;
    const float c = elapsed_ - start_;
    if (c < 0)
        return false;
    if (c >= kDuration) {
        actor_->SetPosition(base_.x, base_.y);
        return true;
    }
    // The mask keeps the facing within 0-7; even facings are straight, odd ones diagonal.
    const std::int32_t facing = actor->GetFacing() & 7;
    const auto& table = facing % 2 == 0 ? kStraight : kDiagonal;
    // At c = 0.12 the key is 2 and f is 0.4, so a straight lunge is at 20 + 10.332 * 0.4 = 24.13
    // pixels.
    const auto k = static_cast<std::size_t>(std::floor(c / kKeySeconds));
    const float f = (c - kKeySeconds * static_cast<float>(k)) / kKeySeconds;
    const float a = table[k];
    // After key 9 the offset runs to 0, so the last 0.05 s brings the actor home from 110.
    const float b = k + 1 < table.size() ? table[k + 1] : 0.0f;
    const float offset = a + (b - a) * f;
    const GridPoint d = kDirectionOffsets[static_cast<std::size_t>(facing)];
    actor_->SetPosition(base_.x + static_cast<float>(d.x) * offset, base_.y + static_cast<float>(d.y) * offset);
    return false;
}

void CCmdPossessionMove::Finish()
{
    if (camera_ && IsPlayer())
        camera_->SetFollow(savedFollow_);
}
