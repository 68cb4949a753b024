#pragma once
// An actor's 53 status conditions: one slot per kind (active, permanent, counted in floors, its
// limit and its count), the per-turn state word, the live condition objects that carry out the
// active kinds, and the rules that admit, start, count and end them.

#include <array>
#include <cstdint>
#include <list>
#include <memory>

class CActor;
class Condition;
class Deserializer;
class Serializer;
struct DamageRequest;
struct DeadInfo;

/// The condition kinds, in their script order.
enum eConditionType : std::int32_t {
    Confusion, Drunk, Quick, Slow, Blind, Trip, Sleep, Starvation, Freeze, Flaccid, Debility, Yukkuri, Strong,
    Invincible, Scapegoat, Berserk, Good, Bad, Armor, Stealth, Sheltered, Clairvoyance, FullStomach, Fortune,
    Sleepless, Dozing, Slumber, Hibernation, Unhinged, Melancholic, StealthEx, Neurotoxin, Hypnotic, Bind, Silence,
    Gravity, CounterGrudge, CounterCurse, MightyGuard, SlowDigestion, Antibody, Sedation, StandLongUse, Speedrun,
    Strengthening, Hardening, MemoryDisorder, Float, Revival, Buddy, Dear, Torpor, DozingEx,
    kConditionKinds
};

/// Bits of ConditionSlot::flags.
enum eConditionSlotFlags : std::uint8_t {
    kConditionActive = 0x01,
    kConditionPermanent = 0x02,
    kConditionByFloors = 0x04,
};

/// Bits of ConditionController::state, cleared at every turn start.
enum eConditionState : std::uint32_t { kCannotAct = 0x1, kDeathCancelled = 0x2 };

struct ConditionSlot {
    std::uint8_t flags = 0;
    std::int8_t limit = 0;
    std::uint8_t extra = 0;
    std::uint8_t pad = 0;
    float elapsed = 0;
};

class ConditionController {
public:
    using LiveList = std::list<std::unique_ptr<Condition>>;

    ConditionController();
    ~ConditionController();
    ConditionController(const ConditionController&) = delete;
    ConditionController& operator=(const ConditionController&) = delete;

    /// Whether the kind may be inflicted on the owner; may rewrite the kind (to Confusion or
    /// Hibernation) or the turns. On refusal the kind becomes -1 and the answer is false.
    bool Admit(std::int32_t& kind, std::int16_t& turns) const;
    /// Inflicts a kind (turns -1 asks for its default); refusals are silent.
    void SetCondition(std::int32_t kind, std::int32_t turns);
    /// Ends and deletes the kind when it is active; nothing otherwise.
    void RemoveCondition(std::int32_t kind);
    /// Ends and deletes every active kind in kind order.
    void ClearAll();
    /// The live condition of a kind, or null.
    Condition* FindLive(std::int32_t kind) const;
    /// The live conditions in the order of infliction.
    const LiveList& Live() const { return live_; }

    /// The moments of a turn, passed to every live condition; one that answers ended is ended.
    void NotifyTurnStart();
    void NotifyTurnEnd();
    void NotifyActionBegin();
    void NotifyActionEnd();
    void NotifyHit(DamageRequest& request);
    /// True when the death stands (no condition cancelled it).
    bool NotifyDeath(const DeadInfo& info);
    void NotifyFloorChange();

    /// Re-grants the permanent conditions the selected equipment's abilities give (bit 0
    /// weapon, 1 shield, 2 amulet); removes nothing.
    void ApplyEquipment(std::int32_t mask);

    /// Advances every live condition's icon and turns the shown kind every 0.7 s among the
    /// active kinds (-1 with none live).
    void UpdateIcons(float seconds);
    /// The kind whose icon the head-up display shows, or -1.
    std::int32_t ShownKind() const { return shownKind_; }

    /// The state word and the 53 slots, 428 bytes.
    void Save(Serializer& out) const;
    /// Reads the state word and 53 slots (52 before format 0x10006), then pairs every active
    /// slot with a live condition (not started again) and ends live ones whose slot is off.
    void Load(Deserializer& in);

    /// Whether the kind's slot is active; false for a kind outside 0-52.
    bool IsActive(std::int32_t kind) const
    {
        return kind >= 0 && kind < kConditionKinds && (slots[static_cast<std::size_t>(kind)].flags & kConditionActive);
    }
    /// Marks a kind active or not (the record alone; no live condition is made or ended).
    void SetActive(std::int32_t kind, bool active)
    {
        if (kind < 0 || kind >= kConditionKinds)
            return;
        auto& flags = slots[static_cast<std::size_t>(kind)].flags;
        flags = active ? (flags | kConditionActive) : (flags & ~kConditionActive);
    }
    /// Whether any sleep-like condition holds the owner.
    bool IsAsleep() const
    {
        return IsActive(Sleep) || IsActive(Dozing) || IsActive(Slumber) || IsActive(Hibernation) || IsActive(DozingEx);
    }

    CActor* owner = nullptr;
    std::uint32_t word = 0;
    std::uint32_t state = 0;
    std::array<ConditionSlot, kConditionKinds> slots{};

private:
    /// Ends, deletes and unlinks a live condition; the next node.
    LiveList::iterator EndLive(LiveList::iterator at);
    /// Calls a moment on every live condition, ending those that answer true.
    template <class Moment> void Broadcast(Moment moment);
    /// A new condition of the kind bound to this controller, or null.
    std::unique_ptr<Condition> Make(std::int32_t kind);

    LiveList live_;
    float iconTimer_ = 0;
    std::int32_t shownKind_ = -1;
};

/// Format version from which the record holds the 53rd slot.
inline constexpr std::uint32_t kConditionSlotsFullVersion = 0x10006;

/// The count of an ability the actor's weapon, shield and amulet give (fixed counts not under Yukkuri).
std::int32_t EquipmentAbilityCount(const CActor& actor, std::int32_t ability);
