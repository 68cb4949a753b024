#pragma once
// Aya's fan: a storm down the line toward her target blows every actor on it to the far end,
// where they pile up; one that crashes into a wall or another actor is hurt, and the storm
// may shake items out of their bags.

#include "game/attacks/CAttackMethod.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <vector>

class CActor;

class WindStorm : public CAttackMethod {
public:
    /// Crash damage.
    static constexpr std::int32_t kCrashDamage = 10;

    static constexpr std::int32_t kTypeId = 8;

    /// A blown object by id: the storm's timed steps may run after it has left the floor.
    struct Blown {
        GameObjHandle object;
        GridPoint landing;
    };

    /// Projectile line, reach 5, hit rule 1.
    explicit WindStorm(CDungeonMap* map = nullptr);

    /// 8.
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The storm's line and where each actor on it lands; false without a target.
    bool Execute() override;
    /// The animated storm when shown (or the target's cell is), else everything at once.
    void Present() override;
    /// A target within 5 cells while Aya stands in a room.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;

    void PresentAnimated();
    void ApplyUnseen();

    // The steps below run from timed calls that may outlive this method (Aya's kind may
    // change first): they take what they need as arguments, never this.
    /// Mid-flight, the object passes the cell.
    static void StepVictim(CDungeonMap& map, IGameObj* object, GridPoint cell);
    /// Every blown actor still on the floor stands on its landing cell (warped when it cannot
    /// stand there) and crashes there or not.
    static void PlaceVictims(CDungeonMap& map, CActor& aya, std::int32_t direction, const std::vector<Blown>& blown);
    /// An actor that ends next to a wall or another actor down the wind takes the crash damage.
    static void CrashVictim(CDungeonMap& map, CActor& aya, std::int32_t direction, CActor& victim, GridPoint landing);
    /// The rank's chance per actor to shake items out to the end cell, the first failed roll
    /// ending it.
    void DropItems(float time);

    std::int32_t length = 0;
    std::int32_t direction = 0;
    GridPoint end;
    std::vector<Blown> blown;

private:
    /// Whether a Heavy orb (not under Yukkuri) sits on the actor's shield, or on any of its
    /// equipment.
    static bool HeavyShield(const CActor& actor);
    static bool HeavyEquipment(const CActor& actor);
};
