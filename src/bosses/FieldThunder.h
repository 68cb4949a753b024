#pragma once
// The thunder the boss Tenshi adds to every fifth attack: twelve bolts a tenth of a second
// apart all over the field. One bolt in five strikes an actor she picks at random (the cell
// only, unless it is the player or a partner); the others fall around the leader harmlessly.
// Her gauge charges for it and lets go after it.

#include "bosses/BossTenshiMove.h"
#include "game/actors/DamageResult.h"
#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>
#include <vector>

/// A party member the thunder may strike, and what it took.
struct ThunderVictim {
    CActor* actor = nullptr;
    bool visible = false;     // its cell was shown when the thunder began
    float firstHit = -1.0f;   // time of its first hit
    bool hit = false;         // struck at least once (bolt 0 strikes at time 0)
    std::int32_t total = 0;
    std::vector<DamageResult> results;
};

class FieldThunder : public BossTenshiMove {
public:
    static constexpr std::int32_t kTypeId = 134; // "衣玖サンダー"
    static constexpr std::int32_t kBolts = 12;
    static constexpr float kBoltGap = 0.1f;
    /// A bolt that falls nowhere (no actor to pick).
    static constexpr GridPoint kNoCell{-1, -1};

    /// Anywhere, never chosen by weight, power 10.
    explicit FieldThunder(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The skill's defaults; twelve bolt cells, no victims yet.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Every living actor but her; a victim record for each player and partner among them.
    void CollectTargets() override;
    /// The twelve bolts: their cells and the party members' hits; always true.
    bool Execute() override;
    void PresentAnimated() override;
    /// Unseen: the hits at once, the lines at their times, deaths at once.
    void ApplyEffect() override;

    const std::array<GridPoint, kBolts>& BoltCells() const { return boltCells_; }
    const std::vector<ThunderVictim>& Victims() const { return victims_; }

private:
    ThunderVictim* RecordOf(const IGameObj* actor);
    DeadInfo Death(const ThunderVictim& victim, float time) const;
    void AddGaugeStep(bool charge, float time);

    std::array<GridPoint, kBolts> boltCells_{};
    std::vector<ThunderVictim> victims_;
};
