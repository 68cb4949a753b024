/*
 * Drives the actor along its facing by an offset looked up from the time since the start, then
 * puts it back on the base position. Start must run before Update, as it records that base. For
 * the player's character, Update switches camera follow off and Finish switches it on.
 */
#include "game/commands/CCmdRushMove.h"

#include "dungeon/map/MapTypes.h"
#include "game/commands/ICameraControl.h"
#include "game/commands/ICommandActor.h"

#include <algorithm>
#include <cmath>

// The four leading zero keys hold the actor still for the first 0.15 s.
const std::array<float, 10> CCmdRushMove::kStraight = {0, 0, 0, 0, 21.6f, 30, 29.1f, 25.4f, 12.7f, 0};
const std::array<float, 10> CCmdRushMove::kDiagonal = {0, 0, 0, 0, 43.063f, 45, 43.062f, 34.186f, 33.888f, 0};

namespace {
constexpr float kKeysPerSecond = 20.0f;
constexpr float kNegligible = 0.00001f;
} // namespace

bool CCmdRushMove::IsPlayer() const
{
    const ICommandActor* actor = AsCommandActor(actor_);
    return actor && actor->GetCategory() == 0;
}

void CCmdRushMove::Start()
{
    if (actor_)
        base_ = actor_->position;
}

bool CCmdRushMove::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(actor_);
    if (!actor)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    if (camera_ && IsPlayer())
        camera_->SetFollow(0);
    const float d = std::min(elapsed_ - start_, kDuration);
    const auto k = static_cast<std::size_t>(std::floor(kKeysPerSecond * d));
    // At 20 keys per second key 10 comes after 0.5 s; leaving here also keeps k inside the
    // ten-entry tables.
    if (k >= 10) {
        actor_->SetPosition(base_.x, base_.y);
        return true;
    }
    // At d = 0.225 the key is 4 and f is 0.5, so a straight rush is at 21.6 + 8.4 * 0.5 = 25.8.
    float f = kKeysPerSecond * d - static_cast<float>(k);
    if (f < kNegligible)
        f = 0;
    const std::int32_t facing = actor->GetFacing() & 7;
    const auto& table = facing % 2 == 0 ? kStraight : kDiagonal;
    const float a = table[k];
    const float b = k + 1 < table.size() ? table[k + 1] : 0.0f;
    const float offset = a + (b - a) * f;
    const GridPoint dir = kDirectionOffsets[static_cast<std::size_t>(facing)];
    actor_->SetPosition(base_.x + static_cast<float>(dir.x) * offset, base_.y + static_cast<float>(dir.y) * offset);
    return false;
}

void CCmdRushMove::Finish()
{
    if (camera_ && IsPlayer())
        camera_->SetFollow(1);
}
