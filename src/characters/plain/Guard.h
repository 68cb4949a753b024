#pragma once
// The shop keeper. At peace it is a non-player character on one of three posts of its shop
// (the door post while goods are unpaid, else its usual place, or the alternate place when the
// usual one cannot be entered), watching the leader or the door. A hit or the theft alarm turns
// it into a hostile enemy with a Quick that never runs out; when its target dies it calms down
// and walks back. The shop writes its posts and keeps the list of its keepers.

#include "game/actors/IActorImpl.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>

class Guard : public IActorImpl {
public:
    static constexpr GridPoint kUnset{-1, -1};
    /// Bytes the keeper's record adds after the behaviour's: the target id and three posts.
    static constexpr std::size_t kRecordBytes = 28;

    explicit Guard(CActor& owner) : IActorImpl(owner) {}
    /// Tells the shop that listed it that the keeper is gone.
    ~Guard() override;

    /// The behaviour's record, then the target's object id (-1 without one) and the door,
    /// usual and alternate posts.
    void Save(Serializer& out) const override;
    /// Reads them back; the target is found again by ResolveTarget. A short record fails the
    /// reader.
    void Load(Deserializer& in) override;

    /// Race bit Guard and the plain strike; an Enemy turns hostile against everyone; the posts
    /// start on the owner's cell and one is chosen.
    void BuildAttacks() override;
    /// At peace: 1 (it stays) without posts, on its post, or next to a post it may not enter.
    std::int32_t CanAttackNow() override;
    /// At peace: on its post it watches; nothing is queued and the answer is false.
    bool Attack() override;
    /// At peace with posts: the current post while it is in sight; else the plain goals.
    CCell* PathGoal() const override;
    /// Leaves the shop's list; the death stands.
    bool MayDie(const DeadInfo& death) override;
    /// Its target among the dead: it calms down and chooses its post again.
    void OnDeaths(const std::vector<DeadInfo>& deaths) override;
    /// A keeper placed by its shop leaves the shop's list at once.
    void OnErased() override;
    /// A keeper with posts, outside thief mode, hit by an actor turns on the attacker, unless it
    /// already pursues the leader, or pursues a partner and the attacker is an enemy.
    void OnHit(DamageResult& result, const DamageRequest& request) override;
    /// With a target: that target (priority 3) and, while the target is of the party, any actor
    /// under Scapegoat (priority 2); without one, the plain filter.
    bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override;
    bool AimsAtPartyAndDecoysOnly() const override { return Target() == nullptr; }
    IGameObj* PursuedActor() const override;
    bool IsShopBound() const override { return HasPost(); }

    /// Turns hostile against the target (none: against the party): an Enemy with Quick for
    /// good, its chase goal dropped.
    virtual void BecomeHostile(CActor* target);
    /// Back to a non-player character: no target, no chase goal, Quick gone with its mark.
    virtual void CalmDown();

    /// The shop places the keeper: its three posts.
    void SetPosts(GridPoint door, GridPoint usual, GridPoint alternate);
    /// The door post while something is unpaid; else the usual post, swapped with the alternate
    /// one first when the keeper may not enter it (and does not stand on it).
    void UpdatePost();
    /// After a floor is gathered: the post for the bill, then the saved target found again
    /// among the floor's actors (anything else leaves it without one), or the keeper watches.
    void ResolveTarget();
    /// Turns to watch the leader while something is unpaid, else the door post.
    void FaceWatch();
    /// Whether the shop placed the keeper (its door post is set).
    bool HasPost() const { return door_.x >= 0 && door_.y >= 0; }

    GridPoint DoorPost() const { return door_; }
    GridPoint UsualPost() const { return usual_; }
    GridPoint AlternatePost() const { return alternate_; }
    GridPoint CurrentPost() const;
    /// The pursued actor while the floor still lists it.
    CActor* Target() const;
    /// A target gone without a death (erased with its kind by a card) is let go as a dead one
    /// is, between frames: calming down replaces the keeper's controller, which must not happen
    /// while that controller is deciding.
    void Update(float seconds) override;

    /// Called once when the keeper goes away, so its shop can drop it.
    std::function<void(Guard&)> onGone;

protected:
    /// Shows the facing at the post: a guard plays its standing motion.
    virtual void ShowFacing(std::int32_t facing);

private:
    enum class Post : std::uint8_t { Door, Usual, Alternate };

    /// The party's unpaid total, 0 without a run.
    std::int32_t UnpaidTotal() const;
    bool StandsOn(GridPoint cell) const;
    void LeaveShop();

    GameObjHandle target_; // by id: the target may leave the floor without a death
    std::int32_t savedTarget_ = -1;
    GridPoint door_ = kUnset;
    GridPoint usual_ = kUnset;
    GridPoint alternate_ = kUnset;
    Post current_ = Post::Door;
};

/// The facing from `from` toward `to` (north 0, clockwise), -1 on the same cell.
std::int32_t DirectionToPoint(GridPoint to, GridPoint from);
