#pragma once
// Blows floor objects away in straight lines: each flies from its cell until a wall, an actor
// or a landform stops it or it has flown its distance, is hurt with what it hit, may be caught
// by turbulent air while floating, and moves on the map cell by cell in step with its flight.
// Unseen, everything is applied at once.

#include "game/actions/ActAction.h"
#include "game/actors/DamageResult.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <vector>

class CActor;
struct ActorRunContext;

class CBlowOutAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 19;
    static constexpr float kSecondsPerCell = 0.05f;
    static constexpr float kCollisionPause = 0.5f;
    static constexpr float kTurbulenceLanding = 0.8857143f;
    static constexpr std::int32_t kCollisionDamage = 10;
    static constexpr std::int32_t kHeavy = 52;         // the ability that keeps its shield's bearer put
    static constexpr std::int32_t kTurbulentAir = 4;   // eLandformType

    // BlowRecord flags.
    static constexpr std::uint8_t kWall = 0x01, kHitActor = 0x02, kHitLandform = 0x04, kCaught = 0x08,
                                  kStartSeen = 0x10, kEndSeen = 0x20, kHitSeen = 0x40, kLandingSeen = 0x80;
    static constexpr std::uint8_t kCollided = kWall | kHitActor | kHitLandform;

    struct BlowRecord {
        IGameObj* object = nullptr;
        std::int32_t direction = 0;
        std::uint8_t flags = 0;
        IGameObj* hit = nullptr;
        GridPoint start{}, end{}, landing{-1, -1};
        std::int32_t distance = 0;
        std::int32_t cells = 0;
        float startTime = 0;
        DamageResult result;
        DamageResult hitResult;
        std::vector<GridPoint> path; ///< the cells passed, after the start cell
    };

    /// One object blown in a direction; an actor with Heavy on its shield stays unless forced.
    CBlowOutAction(CActor* blower, IGameObj* object, std::int32_t direction, bool force);
    /// Every object blown away from the origin cell.
    CBlowOutAction(CActor* blower, GridPoint origin, const std::vector<IGameObj*>& objects, bool force);

    std::int32_t GetType() const override { return kTypeId; }
    /// False without records or when nothing is seen (then everything was applied at once).
    bool Prepare() override;

    std::int32_t collisionHitKind = 7;
    std::int16_t collisionTypeId = 257;
    std::int32_t maxDistance = 10;
    bool ignorePassability = false;
    bool keepWallHit = false;
    bool turbulenceCheck = true;
    bool scatterAbilities = false;

    const std::vector<BlowRecord>& Records() const { return records_; }

private:
    void AddRecord(IGameObj* object, std::int32_t direction, bool force);
    void ComputePaths();
    bool BlockTest(BlowRecord& record, GridPoint current);
    bool CanEnter(const IGameObj* object, GridPoint from, std::int32_t direction) const;
    void ApplyCollisions();
    void Schedule();
    void BuildCommands();
    void ApplyAtOnce();
    void MoveOneCell(IGameObj* object, GridPoint to);
    void LandFromTurbulence(BlowRecord& record);
    void ApplyResults(const BlowRecord& record, bool quiet);
    void ScatterAbilities(CActor& player);
    void CheckDeaths(bool shown, float time);
    const ActorRunContext* Run() const;

    CActor* blower_;
    std::vector<BlowRecord> records_;
};
