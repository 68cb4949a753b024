#pragma once
// A paper tag with 0 to 10 uses. Used, it flies straight ahead from the user and acts on the
// first actor in its way; thrown, it acts on the actor it hits; put on the floor, the tag
// landform reaches it through TryApply. Each kind's effect is its ApplyEffect (TagKinds.h).

#include "items/IItemImpl.h"

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <string>

class CActor;
class CCell;
class CCommandController;
class IGameObj;

class CTagImpl : public IItemImpl {
public:
    enum eTagType : std::int32_t {
        AccelerateTag, DecelerateTag, FreezeTag, LevelUpTag, LevelDownTag, ReplaceTag, SilenceTag, BlowOutTag,
        MimicTag, ThunderBoltTag, MetamorphoseTag, CounterGrudgeTag, CounterCurse, UniversalRemedyTag, MagicalTag,
        BurnOutTag, SanctuaryTag, InvokeTag, ItemDropTag, ReviveTag, WhiteTag, Old10000yen, MaxTag
    };
    static constexpr std::uint8_t kMaxUses = 10;
    static constexpr std::uint16_t kExtraRecordSize = 4;
    /// The hit kind of every hit a tag causes.
    static constexpr std::int32_t kTagHitKind = 7;
    /// The cause id of a tag kind's hits and deaths.
    static constexpr std::int32_t CauseOf(std::int32_t kind) { return 250 + kind; }

    void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const override;
    /// Takes the uses from byte 0 (Validate judges them) and rebuilds the name.
    bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size) override;
    std::uint16_t GetExtraRecordSize() const override { return kExtraRecordSize; }
    /// The base check and at most 10 uses.
    bool Validate() override;
    /// False unless category and kind match; copies the base state, the uses and the name.
    bool CopyFrom(const IItemImpl* other) override;
    /// The base comparison and equal uses.
    bool SameAs(const IItemImpl* other) const override;
    /// Adds the other tag's uses when CanCombine allows; false otherwise.
    bool Combine(IItemImpl* material) override;
    /// Another tag, onto a kind that may grow (not acceleration, knock-away, revive, white).
    bool CanCombine(const IItemImpl* material) const override;
    void UpdateAbilityCapacity() override;
    /// "<alias or kind name>(uses)".
    void UpdateDisplayName() override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// Uses x the kind's price of one use; 0 without a record.
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
    /// The flight straight ahead, then the effect on the actor it reached.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// The effect on the actor hit, without TryApply's filter.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    bool LoadParams() override;
    /// A drop row's value sets the uses (0..10).
    void SetDropValue(std::int32_t value) override;
    /// An old record's kind value is added to the uses.
    void ApplyLegacyValue(std::int32_t value) override { AddUses(value); }

    /// Slot 43: spends n uses (never below 0); the uses left.
    virtual std::int32_t UseUp(std::int32_t n);
    /// Slot 44: adds n uses, kept within 0..10; the uses after.
    virtual std::int32_t AddUses(std::int32_t n);
    /// Slot 45: the filtered entry of the floor tags; false for a target that is no actor.
    virtual bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay);
    /// Slot 46: the kind's effect on one actor; whether it acted.
    virtual bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay);

    std::int32_t GetUses() const { return uses_; }

    /// Where a tag used by the actor lands: the actor it reaches (or null), the last cell the
    /// player sees on its way, and whether it can fly at all.
    struct Flight {
        bool flies = false;
        CActor* target = nullptr;
        GridPoint end;
    };
    static Flight TraceFlight(const CActor& user);
    /// The user's throwing motion with its sound and voice, and the tag sprite flying from half
    /// a cell ahead of the user to the end cell; the arrival time.
    static float AddFlightSteps(CCommandController& commands, CActor& user, GridPoint end);

private:
    std::uint8_t uses_ = 0;
    std::string displayName_;
};

/// The actor a game object is, or null.
CActor* AsActor(IGameObj* object);
