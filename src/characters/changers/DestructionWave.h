#pragma once
// Flandre's wave of destruction: every living actor within sight range 1 of her is hit (her
// allies too, never missed), and every item there that is worth anything turns to junk; goods
// of the shop the leader stands in are billed to the party.

#include "game/attacks/CAttackMethod.h"

class IItemImpl;

class DestructionWave : public CAttackMethod {
public:
    static constexpr std::int32_t kTypeId = 29; // "破壊の波動"
    static constexpr std::int32_t kRange = 1;   // sight range

    explicit DestructionWave(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Nothing to decide beforehand; true.
    bool Execute() override { return true; }
    /// The wave: shown step by step, or applied at once when nobody sees it.
    void Present() override;
    /// The leader is in the wave's range, or an actor or item on a cell around the leader is.
    bool IsVisibleToPlayer() const override;
    /// Never chosen by weight: her own Attack uses it.
    bool CanChoose(IGameObj*) const override { return false; }

    /// An item the wave turns to junk: not junk already, nor a trap, power or stair.
    static bool IsWaveItem(const IItemImpl* item);
    /// The object lies or stands within the wave's range of the owner.
    static bool InRange(const CDungeonMap& map, const IGameObj& owner, const IGameObj& object);

private:
    void HitActors(float t, bool& anyShown);
    void BreakItems(float t, bool& anyShown, bool& anyItemShown);
    void AddBurst(IGameObj& object, float time);
};
