#pragma once
// The behaviour of shop keepers and guards. It stands in until the character behaviours exist:
// it keeps the shop's references and posts, walks to the post it chooses, turns on the party
// when the alarm sounds, finds its pursued actor again after loading, and otherwise fights
// with the plain behaviour and attacks every kind without a class of its own has.

#include "game/actors/Sanae.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>

class Guard : public Sanae {
public:
    static constexpr GridPoint kUnset{-1, -1};

    explicit Guard(CActor& owner) : Sanae(owner) {}
    /// Tells the shop that held it that the keeper is gone.
    ~Guard() override;

    /// The references, posts, hostility and pursued actor after the plain record.
    void Save(Serializer& out) const override;
    /// Reads them back; the pursued actor is found again by ResolveTarget.
    void Load(Deserializer& in) override;

    /// Binds the keeper to a shop: its references and its three points.
    void BindToShop(std::int32_t shop, std::int32_t keeper, GridPoint home, GridPoint post, GridPoint alternate);
    /// Chooses where to stand: the home point by the entrance while a bill is open, else the
    /// post, or the alternate post when another actor holds the post.
    void UpdatePost(bool billOpen);
    /// Turns the keeper into an enemy of the party pursuing the target (the leader when null).
    void BecomeHostile(IGameObj* target);
    /// After loading: pursues the saved actor again when it is still an actor of the floor;
    /// else faces its post.
    void ResolveTarget();
    /// Turns toward the cell (by the signs of the offset; on the cell itself the facing stays)
    /// and shows it.
    void FaceToward(GridPoint target);

    bool IsShopBound() const override { return shopRef_ >= 0 && keeperRef_ >= 0; }
    IGameObj* PursuedActor() const override { return pursued_; }
    /// The chosen post while peaceful; the plain goal once hostile.
    CCell* PathGoal() const override;

    GridPoint Home() const { return home_; }
    GridPoint Post() const { return post_; }
    GridPoint Alternate() const { return alternate_; }
    /// The cell it chose to stand on (unset before the first choice).
    GridPoint Station() const { return station_; }
    bool IsHostile() const { return hostile_; }
    bool HasHome() const { return home_.x >= 0 && home_.y >= 0; }

    /// Called once when the keeper goes away, so its shop can drop it.
    std::function<void(Guard&)> onGone;

protected:
    /// Shows the owner's facing: a guard plays its standing motion.
    virtual void ShowFacing();

private:
    std::int32_t shopRef_ = -1;
    std::int32_t keeperRef_ = -1;
    GridPoint home_ = kUnset;
    GridPoint post_ = kUnset;
    GridPoint alternate_ = kUnset;
    GridPoint station_ = kUnset;
    bool hostile_ = false;
    IGameObj* pursued_ = nullptr;
    std::int32_t savedTarget_ = -1;
};

/// The shopkeeper: a keeper who shows its facing with its own animation rows.
class Rinnosuke : public Guard {
public:
    static constexpr std::int32_t kFacingRows = 33;
    using Guard::Guard;

protected:
    void ShowFacing() override;
};
