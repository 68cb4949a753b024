#pragma once
// Makes an enemy appear with an effect: it is spawned at once and shown 0.2 s into the effect;
// one spawned where the player cannot see simply stays on the floor.

#include "game/actions/ActAction.h"
#include "game/objects/GridPoint.h"

class SoundManager;

class CSpawnEnemyAction : public ActAction {
public:
    static constexpr std::int32_t kEffect = 47;
    static constexpr std::int32_t kSe = 21;

    /// A cell of (-1, -1) lets the map choose; sound may be null.
    CSpawnEnemyAction(std::uint8_t actorType, std::uint8_t rank, std::uint8_t level, GridPoint cell,
                      SoundManager* sound);
    std::int32_t GetType() const override { return 26; }
    /// Spawns the enemy; false when nothing came or its cell is unseen, else the effect, its
    /// sound and the enemy's appearance are listed.
    bool Prepare() override;
    /// The enemy spawned, or null.
    IGameObj* Spawned() const { return spawned_; }

private:
    std::uint8_t actorType_;
    std::uint8_t rank_;
    std::uint8_t level_;
    GridPoint cell_;
    SoundManager* sound_;
    IGameObj* spawned_ = nullptr;
};
