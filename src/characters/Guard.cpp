/*
 * Keeps a shop guard's points, walks it to the one chosen and turns it hostile. BindToShop
 * supplies the points, UpdatePost picks the station, and PathGoal leads there until BecomeHostile
 * hands the goal back to the base behaviour. The pursued actor is saved as an id, so ResolveTarget
 * has to run after Load, once the floor's objects can be found. Rinnosuke shares all of this
 * except how a facing is shown.
 */
#include "characters/Guard.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/CreateActorImpl.h"

namespace {

// The facing for the signs of (dx, dy), indexed [dy + 1][dx + 1]; -1 on the cell itself.
constexpr std::int32_t kFacingBySign[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};

std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

} // namespace

std::unique_ptr<IActorImpl> MakeGuardBehaviour(CActor& actor) { return std::make_unique<Guard>(actor); }
std::unique_ptr<IActorImpl> MakeRinnosukeBehaviour(CActor& actor) { return std::make_unique<Rinnosuke>(actor); }

Guard::~Guard()
{
    if (onGone)
        onGone(*this);
}

void Guard::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(shopRef_));
    out.WriteDword(static_cast<std::uint32_t>(keeperRef_));
    out.WritePoint(home_.x, home_.y);
    out.WritePoint(post_.x, post_.y);
    out.WritePoint(alternate_.x, alternate_.y);
    out.WriteByte(hostile_ ? 1 : 0);
    // Between Load and ResolveTarget the loaded id is still in savedTarget_, so saving again in
    // that time keeps it; -1 stands for nobody.
    out.WriteDword(static_cast<std::uint32_t>(pursued_ ? pursued_->GetId() : savedTarget_));
}

void Guard::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    shopRef_ = in.ReadInt();
    keeperRef_ = in.ReadInt();
    in.ReadPoint(home_.x, home_.y);
    in.ReadPoint(post_.x, post_.y);
    in.ReadPoint(alternate_.x, alternate_.y);
    hostile_ = in.ReadByte() != 0;
    savedTarget_ = in.ReadInt();
    pursued_ = nullptr;
    // The station is not part of the record; UpdatePost has to choose it again.
    station_ = kUnset;
}

void Guard::BindToShop(std::int32_t shop, std::int32_t keeper, GridPoint home, GridPoint post, GridPoint alternate)
{
    shopRef_ = shop;
    keeperRef_ = keeper;
    home_ = home;
    post_ = post;
    alternate_ = alternate;
}

void Guard::UpdatePost(bool billOpen)
{
    if (billOpen) {
        station_ = home_;
        return;
    }
    station_ = post_;
    const CCell* cell = Map() ? Map()->GetCell(post_.x, post_.y) : nullptr;
    const IGameObj* holder = cell ? cell->Occupant(kGameObjActor) : nullptr;
    // The guard's own presence on the post does not count as taken.
    if (holder && holder != &Owner())
        station_ = alternate_;
}

void Guard::BecomeHostile(IGameObj* target)
{
    hostile_ = true;
    pursued_ = target ? target : (Map() ? Map()->Leader : nullptr);
    Owner().SetCategory(kActorEnemy);
}

void Guard::ResolveTarget()
{
    pursued_ = nullptr;
    if (savedTarget_ >= 0 && Map())
        pursued_ = dynamic_cast<CActor*>(Map()->Host().FindObject(savedTarget_));
    savedTarget_ = -1;
    if (!pursued_ && post_.x >= 0)
        FaceToward(post_);
}

void Guard::FaceToward(GridPoint target)
{
    const GridPoint at = Owner().cell;
    // Adding 1 turns each sign into an index from 0 to 2: an offset of (3, -2) has signs (1, -1),
    // so entry [0][2] gives facing 1.
    const std::int32_t facing = kFacingBySign[Sign(target.y - at.y) + 1][Sign(target.x - at.x) + 1];
    if (facing >= 0)
        Owner().SetFacing(facing);
    ShowFacing();
}

void Guard::ShowFacing() { Owner().PlayMotion(Owner().GetFacing()); }

void Rinnosuke::ShowFacing() { Owner().SetAnim(kFacingRows + Owner().GetFacing()); }

CCell* Guard::PathGoal() const
{
    if (hostile_)
        return IActorImpl::PathGoal();
    CCell* cell = Map() ? Map()->GetCell(station_.x, station_.y) : nullptr;
    // Null once the guard stands on its station, so there is nothing left to walk to.
    return cell && Owner().cell != station_ ? cell : nullptr;
}
