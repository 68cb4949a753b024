#pragma once
// Tenshi's earthquake: her sword driven into the ground shakes every actor around her, allies
// included, harder the higher her rank; actors floating above the ground feel nothing.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <string>
#include <vector>

class EarthQuake : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 129; // "地震"

    /// The quake of a user of that rank byte: its weight, range type, reach and fixed amount.
    EarthQuake(CDungeonMap* map, std::int32_t rank);

    /// 129.
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Stores the participants; no results yet.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// One result per actor the quake reaches, its damage by the rank; always true.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// The quake's impact on a target: effect 82 on its cell and SE 150 at the time.
    void AddImpactEffect(IGameObj* object, float time);

    const std::vector<DamageResult>& Results() const { return results_; }

    std::int32_t rank;

private:
    /// The quake's damage on the actor where it stands, and its damage kind.
    std::int32_t DamageOn(CActor& victim, std::int32_t& kind);
    /// The damage line of every hit result, then the average when several were hit.
    std::vector<std::string> ResultLines() const;
    /// Whether the result leaves its actor without HP.
    static bool Kills(const DamageResult& result);

    std::vector<DamageResult> results_;
};
