#pragma once
// Tei: a quick trickster who runs from her foes and fights only when cornered. Now and then,
// standing on a bare room cell, she crouches for two turns and sets a trap there; a hit or a
// foe beside her ends the crouch.

#include "game/actors/IActorImpl.h"

#include <cstdint>

class Tei : public IActorImpl {
public:
    /// Bits of the trick state: the pending mark; the low 16 bits hold the turn of the trap.
    static constexpr std::uint32_t kPending = 0x10000;
    static constexpr std::uint32_t kTurnMask = 0xFFFF;
    static constexpr std::int32_t kCrouchRow = 25;
    static constexpr std::int32_t kSettingRow = 26;
    /// Percent of her checks on a bare room cell that start a trick.
    static constexpr std::int32_t kTrickChance = 5;
    static constexpr std::int32_t kCrouchTurns = 2;

    using IActorImpl::IActorImpl;

    /// The base record, then the trick state.
    void Save(Serializer& out) const override;
    /// Reads both back; a record too short fails the reader and leaves no trick pending.
    void Load(Deserializer& in) override;

    /// Ear; Quick for good unless she is a non-player; her crouch rows; the strike, then
    /// CleverTrick.
    void BuildAttacks() override;
    /// While crouching, 1 as long as a trap can still be set. Else a trick may start (1);
    /// otherwise 1 only when cornered beside her target.
    std::int32_t CanAttackNow() override;
    /// A foe beside her ends the crouch with a strike; the crouch sets its trap on its turn;
    /// otherwise she strikes only when cornered, Berserk or Silenced.
    bool Attack() override;
    /// Away from her foes toward her room's nearest exit, else in flight, else wandering;
    /// without a target toward the fallback goal.
    void Move() override;
    /// A hit ends the crouch.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    std::uint32_t TrickState() const { return trick_; }
    bool TrickPending() const { return (trick_ & kPending) != 0; }

private:
    /// Her cell is a room cell that is no door and holds neither item nor landform.
    bool CanSetTrapHere() const;
    /// The pending mark goes and a crouch returns to her standing motion.
    void EndTrick();
    bool TargetAdjacent() const;
    bool TrickTurnReached() const;
    std::int32_t TurnNumber() const;

    std::uint32_t trick_ = 0;
};
