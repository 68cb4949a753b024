#pragma once
// The dungeon run as the turn loop sees it, for tests: exit flags the test and the game set,
// a boss-floor switch, and records of the goal-script calls, traps sprung, landform turns,
// enemy arrivals and the leader's death. Hooks let a test make a trap or the goal script act.

#include "game/actors/ITurnRunHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class RecordingTurnRunHost : public ITurnRunHost {
public:
    std::uint32_t GetGameFlags() const override { return flags; }
    void SetGameFlags(std::uint32_t bits) override { flags |= bits; }
    bool IsBossFloor() const override { return bossFloor; }
    void CallIsAchievedGoal(const std::vector<std::int32_t>& values) override
    {
        goalCalls.push_back(values);
        if (onGoal)
            onGoal(values);
    }
    void StepOnTrap(IGameObj* trapItem, CActor& actor) override
    {
        traps.push_back({trapItem, &actor});
        if (onTrap)
            onTrap(trapItem, actor);
    }
    bool AffectsFloatingActors(const IGameObj*) override { return landformsCatchFloaters; }
    void QueueLandformTurnActions() override { ++landformTurns; }
    void UpdateEnemyPop(std::int32_t turnNumber) override { enemyPops.push_back(turnNumber); }
    void KeepLeaderDeath(std::int32_t causeKind, std::int32_t causeId, const std::string& killerName) override
    {
        leaderDeaths.push_back({causeKind, causeId, killerName});
    }

    struct LeaderDeath {
        std::int32_t causeKind;
        std::int32_t causeId;
        std::string killerName;
    };

    std::uint32_t flags = 0;
    bool bossFloor = false;
    bool landformsCatchFloaters = false;
    std::function<void(const std::vector<std::int32_t>&)> onGoal;
    std::function<void(IGameObj*, CActor&)> onTrap;

    std::vector<std::vector<std::int32_t>> goalCalls;
    std::vector<std::pair<IGameObj*, CActor*>> traps;
    std::int32_t landformTurns = 0;
    std::vector<std::int32_t> enemyPops;
    std::vector<LeaderDeath> leaderDeaths;
};
