#pragma once
// The guard robot's normal attack: its fist flies along its facing to a target up to ten
// cells away and strikes it like a melee hit (hit roll, the target's own hit reception).

#include "game/attacks/CAttackMethod.h"

class RocketPunch : public CAttackMethod {
public:
    explicit RocketPunch(CDungeonMap* map);

    /// 0: the normal attack.
    std::int32_t GetTypeId() const override { return 0; }
    bool Execute() override { return true; }
    /// Whether a cell on the way from the attacker to the target (the target's excluded) is seen.
    bool IsVisibleToPlayer() const override;
    /// The flight and the hit when seen, else the hit at once.
    void Present() override;
    /// The hit, applied at the time; its log line, spark and pose when it landed with damage.
    /// The damage.
    std::int32_t PresentHit(IGameObj* aim, float time);
    /// The hit at once; a victim left at 0 HP is reported dead. The damage.
    std::int32_t ApplyUnseen(IGameObj* aim);
    /// After the hit: a survivor stands again, a victim at 0 HP is reported dead. Static: the
    /// timed step outlives the move when its owner's kind is rebuilt.
    static void OnHitDone(const CDungeonMap* map, IGameObj* aim, CActor* puncher);

private:
    /// The hit decided by the target's own reception.
    DamageResult DecideHit(IGameObj* aim);
};
