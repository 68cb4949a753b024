#pragma once
// The base of the 22 trap kinds: the revealed and forced bytes, the item operations every trap
// shares, the trigger roll, the miss, the break roll with its delayed removal and the reveal.
// Each kind adds only what it does when it springs (Trigger).

#include "items/IItemImpl.h"

#include <cstdint>

class CItem;
class CDungeonMap;
class IGameObj;

/// The texts of one trap kind.
struct TrapText {
    const char* name;
    const char* reading;
    const char* description;
};

inline constexpr std::int32_t kTrapKinds = 22;
/// Name, reading (with its brackets) and description of each kind.
extern const TrapText TrapTextTable[kTrapKinds];
/// Percent chance to spring when stepped on: {revealed, hidden}.
extern const std::uint8_t TrapTriggerChance[kTrapKinds][2];
/// Percent chance that an unforced springing removes the trap.
extern const std::uint8_t TrapBreakChance[kTrapKinds];

class CTrapImpl : public IItemImpl {
public:
    enum eTrapType : std::int16_t {
        LandMine, Hunger, Poison, Confusion, Slow, Blast, Blow, Rotten, Pitfall, SlipOn, Rust, Invocation,
        Falling, Drunken, Realization, Incineration, Sukima, Warp, Forgetting, Wonder, Taboo, LegHold
    };
    // The names the rest of the game already uses for the two traps shown from the start.
    static constexpr std::int16_t kSukimaTrap = Sukima, kWarpTrap = Warp;
    static constexpr std::uint16_t kExtraRecordSize = 4;
    /// The hit kind of the traps' hits and conditions, and the cause id of kind 0.
    static constexpr std::int32_t kHitKind = 9, kCauseBase = 287;

    // --- item operations ---
    void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const override;
    bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size) override;
    std::uint16_t GetExtraRecordSize() const override { return kExtraRecordSize; }
    bool CopyFrom(const IItemImpl* other) override;
    bool SameAs(const IItemImpl*) const override { return false; }
    bool Combine(IItemImpl*) override { return false; }
    bool CanCombine(const IItemImpl*) const override { return false; }
    bool CanAddAbility(std::int16_t) const override { return false; }
    bool HasFixedAbility(std::int16_t) const override { return false; }
    bool ReservedQuery(std::int32_t) const override { return false; }
    bool ReservedFlag() const override { return false; }
    std::int32_t CountFixedAbility(std::int16_t) const override { return 0; }
    std::int32_t GetFixedAbilityCount() const override { return 0; }
    std::int16_t GetFixedAbility(std::int32_t) const override { return -1; }
    const char* GetGivenName() const override { return nullptr; }
    void UpdateDisplayName() override {}
    void OnFloorChanged(std::int32_t, std::int32_t, std::int32_t) override {}
    void SetUnidentified() override {}
    void SetForgotten() override {}
    void ClearForgotten() override {}
    void BindFixedAbilities() override {}
    const char* GetDisplayName() const override { return GetName(); }
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    std::int32_t GetBuyPrice() const override { return 0; }
    std::int32_t GetSellPrice() const override { return 0; }
    bool IsSellable() const override { return false; }
    void Consume(CCommandController*, CActor*, CActor*, float) override {}
    void Use(CCommandController*, CActor*, IItemImpl*, float) override {}
    void OnThrownHit(CCommandController*, CActor*, CActor*, float) override {}
    bool LoadParams() override { return true; }

    // --- the traps' own operations ---
    /// What the kind does to the actor who set it off: the caught line, its scene and rule,
    /// then the break roll; always true.
    virtual bool Trigger(CCommandController* commands, CActor* actor) = 0;
    /// The caught line and "nothing happened"; the trap stays. True.
    virtual bool Miss(CCommandController* commands, CActor* actor);

    /// Whether the trap springs for an actor who stepped on it (a roll of the game's generator).
    bool RollTrigger(CActor* actor) const;
    /// "<actor>は<trap>に、かかった！！" at once.
    void QueueCaughtMessage(CCommandController* commands, CActor* actor);
    /// The break roll; on success a blocking 0-s wait and the removal 0.2 s later.
    void QueueBreak(CCommandController* commands);
    /// A strike reaches the trap: a hidden one starts its reveal beside the strike.
    void QueueRevealByStrike();
    /// The reveal's builder: false (revealed at once, nothing shown) when traps are known or
    /// the cell is unseen; else smoke, SE 21 and the flag set 0.1 s later.
    bool Reveal(CCommandController* commands, IGameObj* floorObject);
    void SetRevealed(bool shown) { revealed = shown ? 1 : 0; }

    /// The builders of the trap's actions (`argument` is the actor, or the floor object).
    bool TriggerStep(CCommandController& commands, std::intptr_t actor);
    bool MissStep(CCommandController& commands, std::intptr_t actor);
    bool RevealStep(CCommandController& commands, std::intptr_t floorObject);

    /// The floor object lying with the trap, or null.
    CItem* FloorObject() const;
    /// The cause id of the kind's hits and deaths.
    std::int32_t CauseId() const { return kCauseBase + GetKind(); }

    std::uint8_t revealed = 0;
    std::uint8_t forced = 0;

private:
    /// The actor of the springing being built (the caught line names it): the break roll draws
    /// from its run's generator and finds the floor through it.
    CActor* victim_ = nullptr;
};

/// The trap class of a kind (0-21), null outside.
CTrapImpl* CreateTrapImpl(std::int32_t kind);
