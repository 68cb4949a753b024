#pragma once
// Every character on a floor: the leader, the partners, other characters and enemies. A floor
// object that combines a status record, a condition record, a controller chosen by its
// category that runs its turns, a behaviour chosen by its character kind, its sprite sheets and
// motions, its voice and its number pop-ups.

#include "game/actors/ActorRunContext.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/ActorVoice.h"
#include "game/actors/ConditionController.h"
#include "game/actors/MotionTable.h"
#include "game/actors/NumberPopups.h"
#include "game/actors/RouteSearch.h"
#include "game/actors/StatusDefinition.h"
#include "game/commands/ICommandActor.h"
#include "game/objects/IGameObj.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGameObjManager;
class Condition;
class FloatCondition;
class IActorController;
class IActorImpl;
class IItemImpl;
class CInventory;

namespace Kavra {
class CTexCache;
}
namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// Bank keys of the sheets every actor holds besides its own.
inline constexpr std::int32_t kShadowSheet = 0;
inline constexpr std::int32_t kDecoySheet = 131;
inline constexpr std::int32_t kYukkuriSheet = 178;
inline constexpr std::int32_t kGapPicture = 0; // of the item bank

class CActor : public IGameObj, public ICommandActor {
public:
    using ControllerFactory = std::unique_ptr<IActorController> (*)(std::int32_t category, CActor& actor);
    using BehaviourFactory = std::unique_ptr<IActorImpl> (*)(std::int32_t type, CActor& actor);

    /// Installs other makers of controllers and behaviours (tests); null puts back the game's
    /// own (CreateActorController, CreateActorImpl).
    static void SetControllerFactory(ControllerFactory factory);
    static void SetBehaviourFactory(BehaviourFactory factory);

    /// A new actor of the manager with default status, empty conditions and the built-in motions.
    CActor(CGameObjManager& manager, std::uint32_t& idCounter);
    ~CActor() override;

    /// Reads and applies the status definition at the current level (full), binds the
    /// condition record and the pop-ups to this actor. False when the actor's status script is
    /// there but refused (the actor must then not be used).
    bool Setup(std::int32_t texType);
    /// A new controller for the category (nothing when it is unchanged and one exists); a
    /// changed category re-applies the status definition.
    void SetCategory(std::int32_t category);
    /// A new behaviour for the character kind (nothing when unchanged, one exists and not
    /// forced); a change or force re-reads the status, clears the conditions and restarts the
    /// motion. Enemies get their carried items unless `giveItems` is false (a loaded actor).
    void SetActorType(std::int32_t type, bool force, bool giveItems = true);
    /// Turns the actor into another kind at a rank that kind has (clamped by its own rank
    /// count, not the old kind's) and a level of 0..99; the turn order learns the new kind.
    void ChangeKind(std::int32_t type, std::int32_t rank, std::int32_t level);
    /// The standing motion of a facing (row 24 asleep; the leader's own rows unless Yukkuri).
    void PlayMotion(std::int32_t facing) override;
    /// The walking motion of a facing; a sleeper stays in (or goes to) row 24.
    void PlayWalkMotion(std::int32_t facing);
    /// Seconds of one loop of a row at the current playback rates; 0 outside the table.
    float GetMotionDuration(std::int32_t row) const;
    /// The row the clock plays, or null.
    const MotionRow* CurrentRow() const { return motionRow_; }

    /// The actor's record after the floor-object record: status (with the equipped items'
    /// serials), inventory, behaviour and conditions.
    void Save(Serializer& out) const override;
    /// Reads the record back onto an actor just made from its head; re-equips the saved
    /// serials that name an item of the slot's category, and restarts the current motion.
    /// Formats before 0x10001 hold no inventory and equip nothing.
    void Load(Deserializer& in) override;
    /// Re-applies the status definition at the level, clamped to 1..99.
    void ApplyLevel(std::int32_t level);
    /// The rank (clamped to the definition's ranks) at level 0: the status is read and applied
    /// again, the conditions end, the attacks are rebuilt and the rank's sheet is taken.
    void ChangeRank(std::int32_t rank);

    // IGameObj
    std::int32_t GetGameObjType() const override { return kGameObjActor; }
    /// "？？？" for a hidden non-leader, the look's name, else the status name.
    const char* GetName() const override;
    void Update(float seconds) override;
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    bool HandleMessage(const GameObjMessage& message) override;
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const override;
    bool IsStopAnim() const override;
    void SetAnim(std::int32_t row) override;
    /// 200 under Quick, else 50 under Slow, else 100.
    std::int32_t GetSpeed() const override;
    /// Decides a hit on this actor: the curse redirect, the conditions (admitted, removed or
    /// converted into damage), the conditions' rewrite of the loss, item properties, the
    /// behaviour's part, counters and drops to react with, and the TakeDamage event.
    void ReceiveHit(DamageResult& out, const DamageRequest& request) override;
    /// Applies a decided hit: a miss pop-up, or the change of the request's stat; then the
    /// behaviour hears of it.
    void ApplyHitResult(const DamageResult& result) override;
    /// Loses HP with the pop-ups (Masochist heals back); partners grow fond by being hit.
    void ApplyHpLoss(const DamageResult& result, bool showPopup, float delay);

    // ICommandActor
    std::int32_t GetFacing() const override { return status.facing; }
    void SetFacing(std::int32_t facing) override { status.facing = static_cast<std::uint8_t>(facing & 7); }
    std::int32_t GetCategory() const override { return status.category; }
    std::int32_t GetHP() const override { return status.hp; }
    bool IsAsleep() const override { return conditions.IsAsleep(); }
    bool IsBound() const override { return conditions.IsActive(Bind); }
    bool PlaySystemVoice(std::int32_t group) override;

    // Equipment (the items stay in the inventory; the run's item host answers for them).
    /// 0 when already the weapon; the current weapon goes first; refused (the unequip's
    /// answer) for null, an item outside this actor's inventory or not a weapon.
    std::int32_t EquipWeapon(IItemImpl* item);
    /// 0 without weapon; else unequipped.
    std::int32_t UnequipWeapon();
    std::int32_t EquipShield(IItemImpl* item);
    std::int32_t UnequipShield();
    /// 0 when already the amulet; the current amulet goes first; null ends there; 2 for an
    /// item outside this actor's inventory or not an amulet.
    std::int32_t EquipAmulet(IItemImpl* item);
    std::int32_t UnequipAmulet();
    /// Takes the equipment off and destroys every carried item (one with Restoration goes to
    /// storage), as a change of kind does.
    void DestroyCarriedItems();
    /// The held weapon's and shield's pictures for the controllers' draw hooks, or null.
    Kavra::CTexCache* GetWeaponSprite() const { return weaponSprite_; }
    Kavra::CTexCache* GetWeaponEffect() const { return weaponEffect_; }
    Kavra::CTexCache* GetShieldSprite() const { return shieldSprite_; }
    /// Holds the weapon bank's picture `key` in the weapon slot without a weapon item (a
    /// partner's own weapon); a negative key only lets the held picture go.
    void HoldWeaponSheet(std::int32_t key);
    IItemImpl* GetWeapon() const { return weapon_; }
    IItemImpl* GetShield() const { return shield_; }
    IItemImpl* GetAmulet() const { return amulet_; }

    /// The times the item lists the ability for this wearer: 0 for null, under Yukkuri, an
    /// ability above 202, without item host, or a character-reserved ability on another kind.
    std::int32_t ItemOrbCount(std::int32_t ability, const IItemImpl* item) const;
    /// The item's fixed count of the ability; 0 for null or under Yukkuri.
    std::int32_t FixedOrbCount(std::int32_t ability, const IItemImpl* item) const;
    /// Own plus fixed counts over slot 0 weapon, 1 shield, 2 amulet, or -1 all three.
    std::int32_t CountOrb(std::int32_t ability, std::int32_t slot = -1) const;
    /// (own >= 1 ? base + step (own - 1) : 0) + (fixed >= 1 ? base + step (fixed - 1) : 0).
    float OrbBonus(std::int32_t ability, float base, float step, std::int32_t slot = -1) const;

    /// Base attack plus the weapon's growth (at most 99) and correction for the leader; for
    /// a partner with an amulet the faith and attack-up abilities; else the base attack.
    std::int32_t GetAttackPower() const;
    /// The same with the shield, the base defence and the defence abilities.
    std::int32_t GetDefencePower() const;
    /// The shield's growth, at most 99; 0 without shield.
    std::int32_t GetShieldStrength() const;
    /// 1 while Flaccid holds and nothing equipped carries Antibody or Healthy; else the status's.
    std::int32_t GetStrength() const;
    /// Antibody or Healthy keep strength from dropping; then the status's clamps.
    void SetStrength(std::int32_t value);
    /// GuardVampire or Healthy keep the maximum from dropping below the present ceiling.
    void SetMaxStrength(std::int32_t value);
    void SetHp(std::int32_t value) { status.SetHp(value); }
    void SetMaxHpBonus(std::int32_t value);
    void SetMaxHpRate(float value);
    void SetSatiety(std::int32_t value);
    void SetMaxSatiety(std::int32_t value);
    void SetBaseAttack(std::int32_t value);

    // Turn hooks.
    /// The leader collects the power items on and next to its cell (concurrent actions).
    void OnTurnStart();
    /// The controller's action begin.
    void BeginAction();
    /// The controller's upkeep and action end, then the equipment's effects (Weakening,
    /// Danger, Burnout, Happiness and Misery) while alive and off a stronghold floor.
    void EndAction();
    /// Tells the controller about entering and leaving rooms; remembers the room.
    void UpdateRoom();
    /// The behaviour's reaction to a finished step; an actor left on ground it cannot stand
    /// on is warped to a random room cell.
    void AfterMove();
    /// A living actor on ground it cannot stand on (it stepped there, or became a kind that
    /// cannot) is warped to a random room cell.
    void LeaveGroundItCannotStandOn();
    /// A new floor: events, voice memory, gauge, target, room, facing and motion start over;
    /// Autopurification restores strength and FullCare HP.
    void ResetForFloor(std::int32_t oldFloor, std::int32_t newFloor, std::int32_t turnNumber) override;
    /// Changes a partner's friendship by an event (0 level-based, 1-12 the table) and factor.
    void AddFriendship(std::int32_t event, CActor& partner, float factor);

    /// An enemy's items from its creation: a rare pick of the first enemy-item table (with the
    /// curse roll), a common one of the second, and the character's unique drop. Nothing where
    /// the floor allows no enemy items.
    void GiveCarriedItems();
    /// The item moved into the inventory (detached from its holder, appended, held by this
    /// actor); null, item untouched, for null, a full inventory or a run without item host.
    IItemImpl* PutInInventory(IItemImpl* item);
    /// The carried item at an inventory place, or null outside 0..count-1.
    IItemImpl* GetItemAt(std::int32_t index) const;
    /// The inventory's items plus the contents of every container carried.
    std::int32_t CountCarriedItems() const;
    /// Fills `out` (cleared first) with the unequipped carried items whose category bit
    /// (1 << category) is in the mask; true when any.
    bool CollectItemsByCategory(std::vector<IItemImpl*>& out, std::uint32_t categoryMask) const;
    /// An item that lists Apotropaic turns into a dangerous talisman: the amulet is taken off,
    /// the new talisman takes the item's place, the item is destroyed and the talisman worn.
    /// The talisman, or null when the item lacks the ability or none could be made.
    IItemImpl* ReplaceApotropaicAmulet(IItemImpl* item);
    /// The leader talks with another actor (its controller's talk); false for anyone else.
    bool Talk(CActor& other);

    /// The live condition of a kind, or null.
    Condition* FindCondition(std::int32_t kind) const { return conditions.FindLive(kind); }
    /// The live Float condition (for its hover height), or null.
    const FloatCondition* FindFloatCondition() const;
    /// Inflicts a condition (turns -1 its default); refusals are silent.
    void AddCondition(std::int32_t kind, std::int32_t turns) { conditions.SetCondition(kind, turns); }
    /// Ends a condition when active.
    void RemoveCondition(std::int32_t kind) { conditions.RemoveCondition(kind); }

    /// The party's leader among the manager's actors, or null.
    const CActor* FindLeader() const;
    bool IsPartyMember() const { return status.category == kActorPlayer || status.category == kActorFriend; }
    IActorController* GetController() const { return controller_.get(); }
    IActorImpl* GetBehaviour() const { return behaviour_.get(); }
    CGameObjManager& Manager() const { return manager_; }

    /// Takes the sheets from the manager's banks (own sheet of the status's texture type and
    /// the shared ones); Release gives them back. Nothing without banks.
    void AcquireSheets();
    void ReleaseSheets();
    /// Draws from another sheet of the actor bank (texture type 0-255): the current sheet is
    /// let go and the new one taken and kept in the status; nothing when it is the current one
    /// or outside that range.
    void ChangeSheet(std::int32_t texType);

    StatusDefinition statusDef;
    ActorStatus status;
    ConditionController conditions;
    VoiceState voice;
    NumberPopups popups;
    MotionTable motions;
    bool weaponShown = true;
    /// Whether the leader's last attack chose at least one target (set by the attack action).
    bool struckTarget = false;
    bool alternatePose = false;
    /// What the run's actors share; set at creation, never null for a created actor.
    const ActorRunContext* run = nullptr;
    /// The actor's route through mazes and toward its target.
    RouteSearch route{nullptr, this};
    /// The items it carries; made by the item library on first use (InventoryOf).
    std::shared_ptr<CInventory> inventory;

private:
    /// Reads the status script again and applies it at the current level; a script that
    /// fails changes nothing.
    bool ReloadStatus(ApplyFlags flags, std::int32_t texType);
    /// The sheet the status's look draws from.
    Kavra::CTexCache* LookSheet() const;
    /// Each live condition's overlay at the screen point, then the colour back to opaque white.
    void DrawConditionOverlays(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at);
    void DrawGapPicture(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at);

    bool AnyEquipped(std::int32_t ability) const { return CountOrb(ability) > 0; }
    std::int32_t PowerFromAbilities(std::int32_t leaderPower, std::int32_t firstFaith, std::int32_t firstUp) const;
    void EquipmentEffectsAtActionEnd();
    void ReleaseWeaponSprites();
    void ReleaseShieldSprite();
    void ReequipFromStatus();

    CGameObjManager& manager_;
    IItemImpl* weapon_ = nullptr;
    IItemImpl* shield_ = nullptr;
    IItemImpl* amulet_ = nullptr;
    std::unique_ptr<IActorController> controller_;
    std::unique_ptr<IActorImpl> behaviour_;
    const MotionRow* motionRow_ = nullptr;
    Kavra::CTexCache* ownSheet_ = nullptr;
    Kavra::CTexCache* yukkuriSheet_ = nullptr;
    Kavra::CTexCache* decoySheet_ = nullptr;
    Kavra::CTexCache* gapSprite_ = nullptr;
    Kavra::CTexCache* shadowSprite_ = nullptr;
    std::int32_t ownSheetKey_ = -1;
    Kavra::CTexCache* weaponSprite_ = nullptr;
    Kavra::CTexCache* weaponEffect_ = nullptr;
    Kavra::CTexCache* shieldSprite_ = nullptr;
    std::int32_t weaponSpriteKey_ = -1, weaponEffectKey_ = -1, shieldSpriteKey_ = -1;
};
