/*
 * Ages a landform through consecutive kinds and answers what each stage lets pass. The stage lives
 * in the owner's kind, and Setup resizes the sprite and resets hits and turns to suit it. OnTurn
 * counts turn ends and queues Grow, which moves the kind on and runs Setup again. OnStruck and
 * OnDig both end in removal.
 */
#include "dungeon/landforms/CBambooImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "game/actors/CActor.h"
#include "items/ItemTypes.h"

namespace {
constexpr std::int32_t kBambooDigSound = 128;
constexpr std::int32_t kChildOfBambooShoot = 4, kBambooShoot = 5; // Other kinds
}

bool CBambooImpl::IsGrown() const { return owner_->GetKind() == LandformKind::Bamboo; }

void CBambooImpl::Setup()
{
    owner_->AcquireSprite();
    if (IsGrown()) {
        owner_->objectAnim.SetSize(110, 220);
        owner_->objectAnim.SetOffset(50, -30);
        hitsLeft_ = 2;
    } else {
        owner_->objectAnim.SetSize(110, 110);
        owner_->objectAnim.SetOffset(50, 40);
        hitsLeft_ = 1;
    }
    turns_ = 0;
}

void CBambooImpl::Save(Serializer& out) const
{
    out.WriteShort(static_cast<std::uint16_t>(turns_));
    out.WriteByte(hitsLeft_);
}

void CBambooImpl::Load(Deserializer& in)
{
    turns_ = in.ReadShort();
    hitsLeft_ = in.ReadByte();
}

bool CBambooImpl::LetsActorsEnter() const { return !IsGrown(); }
bool CBambooImpl::LetsProjectilesPass() const { return !IsGrown(); }
bool CBambooImpl::CanDig() const { return !IsGrown() && hitsLeft_ > 0; }

bool CBambooImpl::OnTurn(CCommandController& commands, CLandform*)
{
    if (IsGrown())
        return false;
    // Turn ends 1 to 249 stop here and the 250th queues Grow, whose Setup puts the count back to
    // 0, so the next stage counts from the start.
    if (++turns_ < kGrowTurns)
        return false;
    // The shoot grows when the action plays, so the turn's action is kept to play it.
    LandformSteps::LaterOn(commands, 0.0f, *this, [](CBambooImpl& bamboo) { bamboo.Grow(); });
    return true;
}

void CBambooImpl::Grow()
{
    if (IsGrown())
        return;
    // Kind 6 becomes 7 and 7 becomes 8; the kind has to change first because the sprite lookups
    // and Setup below read it.
    owner_->SetKind(owner_->GetKind() + 1);
    // Setup may refresh the landform's own fields; `this` stays the kind object.
    const std::uint8_t keepDug = dug_;
    owner_->objectAnim.Reset(LandformTable::Sprite(owner_->GetKind())->object);
    owner_->groundAnim.Reset(LandformTable::Sprite(owner_->GetKind())->ground);
    Setup();
    dug_ = keepDug;
    // A shoot that has become a bamboo pushes the actor standing on it to a random place.
    if (IsGrown())
        if (CActor* standing = LandformSteps::ActorAt(*owner_, owner_->cell))
            LandformSteps::Warp(standing);
}

bool CBambooImpl::OnStruck(CCommandController& commands, CActor*)
{
    // The test keeps the unsigned count from wrapping from 0 to 255. A bamboo goes from 2 to 1 and
    // stands, then falls at 0.
    if (hitsLeft_ > 0)
        --hitsLeft_;
    if (hitsLeft_ > 0)
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

bool CBambooImpl::OnDig(CCommandController& commands, CActor*)
{
    if (IsGrown())
        return false;
    // Makes LetsItemsLie true before the new item is dropped on this cell.
    dug_ = 1;
    const std::int32_t kind = owner_->GetKind() == LandformKind::BambooShootChild ? kChildOfBambooShoot : kBambooShoot;
    LandformSteps::Se(commands, kBambooDigSound);
    LandformSteps::RemovesItself(commands, *owner_);
    LandformSteps::DropsNewItem(commands, Other, kind, owner_->cell);
    hitsLeft_ = 0;
    return true;
}
