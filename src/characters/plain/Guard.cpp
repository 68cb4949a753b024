/*
 * Behaviour of a shop keeper, which switches on its owner's category. As a non-player character it
 * walks to the current post, waits there and watches; in any other category the base behaviour
 * attacks and moves, with the target held here steering whom it goes for. BecomeHostile and
 * CalmDown are the two ways across, and each changes target, goal, category and Quick together.
 * The unpaid total decides which post is current. After Load the target is only an id, so
 * ResolveTarget has to run once the floor's objects can be found.
 */
#include "characters/plain/Guard.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IFloorRunState.h"
#include "game/attacks/CStrikeAttack.h"

#include <algorithm>

namespace {

// The facing for the signs of (dx, dy), indexed [dy + 1][dx + 1]; -1 on the cell itself.
constexpr std::int32_t kFacingBySign[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};

std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

bool GuardIsParty(const CActor& actor)
{
    return actor.status.category == kActorPlayer || actor.status.category == kActorFriend;
}

} // namespace

// The grid's y grows downward. From (4, 4) to (5, 3) the signs are dx 1 and dy -1, so row 0,
// column 2 gives facing 1, the north-east.
std::int32_t DirectionToPoint(GridPoint to, GridPoint from)
{
    return kFacingBySign[Sign(to.y - from.y) + 1][Sign(to.x - from.x) + 1];
}

Guard::~Guard() { LeaveShop(); }

void Guard::LeaveShop()
{
    if (!onGone)
        return;
    // The callback is moved out and cleared before it is called, so it runs once even if the call
    // leads back here or the destructor follows.
    auto gone = std::move(onGone);
    onGone = nullptr;
    gone(*this);
}

void Guard::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    const CActor* target = Target();
    // Between Load and ResolveTarget there is no live target, so the id that was read is written
    // again and not lost.
    out.WriteDword(static_cast<std::uint32_t>(target ? target->GetId() : savedTarget_));
    out.WritePoint(door_.x, door_.y);
    out.WritePoint(usual_.x, usual_.y);
    out.WritePoint(alternate_.x, alternate_.y);
}

void Guard::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    savedTarget_ = in.ReadInt();
    in.ReadPoint(door_.x, door_.y);
    in.ReadPoint(usual_.x, usual_.y);
    in.ReadPoint(alternate_.x, alternate_.y);
    target_ = {};
    current_ = Post::Door;
    // A failed read may have filled only some fields; all are reset, leaving a keeper without
    // target or posts.
    if (in.Failed()) {
        savedTarget_ = -1;
        door_ = usual_ = alternate_ = kUnset;
    }
}

void Guard::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceGuard));
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    if (Owner().status.category == kActorEnemy)
        BecomeHostile(nullptr);
    // A keeper made before it is put on the floor has no cell yet: it keeps no posts.
    const CCell* cell = Map() ? Map()->GetCell(Owner().cell.x, Owner().cell.y) : nullptr;
    // Only a keeper its cell lists as occupant gets posts. All three are the same cell until
    // SetPosts gives others.
    if (cell && cell->Occupant(kGameObjActor) == &Owner())
        door_ = usual_ = alternate_ = Owner().cell;
    UpdatePost();
}

std::int32_t Guard::UnpaidTotal() const
{
    const IFloorRunState* floor = Owner().run ? Owner().run->floorRun : nullptr;
    return floor ? floor->ShopUnpaidTotal() : 0;
}

bool Guard::StandsOn(GridPoint cell) const { return Owner().cell == cell; }

GridPoint Guard::CurrentPost() const
{
    switch (current_) {
    case Post::Usual: return usual_;
    case Post::Alternate: return alternate_;
    case Post::Door: break;
    }
    return door_;
}

void Guard::SetPosts(GridPoint door, GridPoint usual, GridPoint alternate)
{
    door_ = door;
    usual_ = usual;
    alternate_ = alternate;
}

void Guard::UpdatePost()
{
    if (UnpaidTotal() != 0) {
        current_ = Post::Door;
        return;
    }
    // The swap stays: the alternate becomes the usual post, is saved as such, and is the one
    // tested next time. A keeper already on its usual post keeps it untested.
    if (!StandsOn(usual_) && Map()) {
        const CCell* cell = Map()->GetCell(usual_.x, usual_.y);
        if (!cell || !Map()->CanEnterCell(cell, &Owner(), false))
            std::swap(usual_, alternate_);
    }
    current_ = Post::Usual;
}

void Guard::BecomeHostile(CActor* target)
{
    target_ = GameObjHandle(Map() ? &Map()->Host() : nullptr, target);
    targetGoal = nullptr;
    Owner().SetCategory(kActorEnemy);
    CharacterKit::SetPermanentCondition(Owner(), Quick);
}

void Guard::CalmDown()
{
    target_ = {};
    targetGoal = nullptr;
    Owner().SetCategory(kActorNonPlayer);
    CharacterKit::RemovePermanentCondition(Owner(), Quick);
}

void Guard::ResolveTarget()
{
    // The post is chosen without UpdatePost's entry test, so the loaded usual and alternate posts
    // are not swapped here.
    current_ = UnpaidTotal() != 0 ? Post::Door : Post::Usual;
    if (savedTarget_ == -1) {
        FaceWatch();
        return;
    }
    // Only an actor can be pursued: a damaged save may name an item or an effect.
    IGameObj* found = Map() ? Map()->Host().FindObject(savedTarget_) : nullptr;
    target_ = GameObjHandle(Map() ? &Map()->Host() : nullptr, found && found->GetGameObjType() == kGameObjActor ? found : nullptr);
    // Cleared once used, so from here on Save writes the handle's target, or -1 without one.
    savedTarget_ = -1;
}

void Guard::FaceWatch()
{
    const IGameObj* leader = Map() ? Map()->Leader : nullptr;
    const GridPoint watched = UnpaidTotal() != 0 && leader ? leader->cell : door_;
    const std::int32_t facing = DirectionToPoint(watched, Owner().cell);
    // On the watched cell itself, such as the door post with nothing owed, there is no direction
    // and the old facing stays.
    if (facing < 0)
        return;
    Owner().SetFacing(facing);
    ShowFacing(facing);
}

void Guard::ShowFacing(std::int32_t facing) { Owner().PlayMotion(facing); }

std::int32_t Guard::CanAttackNow()
{
    if (Owner().status.category != kActorNonPlayer)
        return IActorImpl::CanAttackNow();
    if (!HasPost())
        return 1;
    const GridPoint post = CurrentPost();
    if (StandsOn(post))
        return 1;
    const CCell* cell = Map() ? Map()->GetCell(post.x, post.y) : nullptr;
    // When the post is taken or missing, a keeper beside it waits there; farther away it answers 0
    // and keeps walking.
    return IsAdjacent(Owner().cell, post) && (!cell || !Map()->CanEnterCell(cell, &Owner(), false)) ? 1 : 0;
}

bool Guard::Attack()
{
    if (Owner().status.category != kActorNonPlayer)
        return IActorImpl::Attack();
    // Also reached while waiting beside a blocked post; then it does not turn.
    if (HasPost() && StandsOn(CurrentPost()))
        FaceWatch();
    return false;
}

CCell* Guard::PathGoal() const
{
    if (Owner().status.category == kActorNonPlayer && HasPost() && Map()) {
        const GridPoint post = CurrentPost();
        // A post out of sight range is left to the base goals, which must bring the keeper closer
        // first.
        if (Map()->IsInSightRange(Owner().cell, post, Owner().status.sightRange))
            return Map()->GetCell(post.x, post.y);
    }
    return IActorImpl::PathGoal();
}

bool Guard::MayDie(const DeadInfo& death)
{
    (void)death;
    // Done at death and not left to the destructor, which then finds the callback empty.
    LeaveShop();
    return true;
}

void Guard::OnErased()
{
    // Without posts the callback is kept, and the destructor still calls it.
    if (!HasPost() || !onGone)
        return;
    auto gone = std::move(onGone);
    onGone = nullptr;
    gone(*this);
}

void Guard::OnDeaths(const std::vector<DeadInfo>& deaths)
{
    const CActor* target = Target();
    if (!target)
        return;
    const bool targetDied = std::any_of(deaths.begin(), deaths.end(), [target](const DeadInfo& d) { return d.victim == target; });
    if (!targetDied)
        return;
    // CalmDown comes first to end the pursuit; UpdatePost then picks the post to walk back to.
    CalmDown();
    UpdatePost();
}

void Guard::OnHit(DamageResult& result, const DamageRequest& request)
{
    (void)result;
    const IFloorRunState* floor = Owner().run ? Owner().run->floorRun : nullptr;
    CActor* attacker = request.source;
    if (!HasPost() || (floor && floor->IsThiefMode()) || !attacker)
        return;
    const IGameObj* leader = Map() ? Map()->Leader : nullptr;
    const CActor* target = Target();
    // Once it pursues the leader, no other attacker can draw it away.
    if (target && target == leader)
        return;
    // An enemy's hit does not turn it from a partner; a hit from the leader does.
    if (target && target->status.category == kActorFriend && attacker->status.category == kActorEnemy)
        return;
    BecomeHostile(attacker);
}

bool Guard::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    const CActor* target = Target();
    if (!target)
        return IActorImpl::FilterTargetForEnemy(kind, priority, candidate);
    kind = 0;
    // Tested before the target itself, so a party target under Scapegoat gets priority 2 and not
    // 3.
    if (GuardIsParty(*target) && candidate.conditions.IsActive(Scapegoat)) {
        priority = 2;
        return true;
    }
    if (&candidate != target)
        return false;
    priority = 3;
    return true;
}

IGameObj* Guard::PursuedActor() const { return Target(); }

CActor* Guard::Target() const
{
    IGameObj* target = target_.Get();
    return target && target->GetGameObjType() == kGameObjActor ? dynamic_cast<CActor*>(target) : nullptr;
}

void Guard::Update(float seconds)
{
    IActorImpl::Update(seconds);
    // The handle still has an id but finds no actor: the target left without OnDeaths naming it.
    // CalmDown empties the handle, so this is not repeated.
    if (target_.GetId() >= 0 && !Target()) {
        CalmDown();
        UpdatePost();
    }
}
