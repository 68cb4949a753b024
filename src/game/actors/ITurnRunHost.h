#pragma once
// What the turn loop and its actions ask of the dungeon run around them: the run's exit flags,
// the floor's goal script and the parts of a floor that other subsystems own (traps lying on
// cells, landforms, the enemies' arrival, the result screen's record of the leader's death).
// The dungeon run implements it.

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class IGameObj;

/// The dungeon's exit flags (eGameFlags).
enum eGameFlags : std::uint32_t {
    kGameOver = 0x01,
    kGameClear = 0x02,
    kNextFloor = 0x04,
    kNextDungeon = 0x08,
    kSuspend = 0x10,
    kGiveUp = 0x20,
    kReturn = 0x40,
};

class ITurnRunHost {
public:
    virtual ~ITurnRunHost() = default;

    /// The exit flags (eGameFlags bits).
    virtual std::uint32_t GetGameFlags() const = 0;
    /// Adds exit flags.
    virtual void SetGameFlags(std::uint32_t bits) = 0;
    /// Whether the current floor's type is Boss.
    virtual bool IsBossFloor() const = 0;
    /// Calls the floor script's "isAchievedGoal" with the integers under protection; a missing
    /// function or a script error is reported and counts as no answer.
    virtual void CallIsAchievedGoal(const std::vector<std::int32_t>& values) = 0;
    /// A trap item lying under an arriving actor springs or misses (its action is queued).
    virtual void StepOnTrap(IGameObj* trapItem, CActor& actor) = 0;
    /// Whether a landform's kind acts on actors that float.
    virtual bool AffectsFloatingActors(const IGameObj* landform) = 0;
    /// Every landform of the floor queues its per-turn action.
    virtual void QueueLandformTurnActions() = 0;
    /// Enemies may arrive on the floor at this turn.
    virtual void UpdateEnemyPop(std::int32_t turnNumber) = 0;
    /// The result screen keeps how the leader fell: cause kind, cause id and killer's name.
    virtual void KeepLeaderDeath(std::int32_t causeKind, std::int32_t causeId, const std::string& killerName) = 0;
};
