// The actor's equipment, the abilities it carries, its derived numbers and its turn hooks.
#include "dungeon/DropRow.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Abilities (eOrbType) the actor rules read.
enum : std::int32_t {
    // Each of the four Low ids opens a run of three neighbouring ids, weakest first, which
    // PowerFromAbilities walks by adding 0 to 2: kFaithWeaponLow covers 188, 189 and 190.
    // kLastAbility is the highest id ItemOrbCount accepts.
    kAntibody = 35, kDanger = 38, kHappiness = 43, kBurnout = 47, kGuardVampire = 65, kMisery = 69,
    kWeakening = 70, kDearFriend = 112, kEstranging = 113, kAutopurification = 129, kFullCare = 130,
    kActorEquipmentHealthy = 132, kHeartfulFamilyK = 161, kHeartfulFamilyS = 165, kFaithWeaponLow = 188,
    kFaithShieldLow = 191, kAttackUpLow = 194, kDefenseUpLow = 197, kLastAbility = 202,
};

// A death caused by an equipped ability.
constexpr std::int32_t kCauseAbility = 15;

// Character kinds some abilities are reserved for, by the ability table's flag.
struct Reserved {
    std::uint32_t flag;
    std::int32_t kind;
};
// An ability whose flags hold one of these bits counts only for an actor whose status.type equals
// the kind beside it. An ability with none of the bits counts for everyone.
constexpr Reserved kReserved[] = {{0x200, 58}, {0x400, 18}, {0x800, 30}, {0x1000, 45}};

constexpr std::int32_t kSuwako = 58, kKanako = 18;

// Friendship changes of events 1-12.
constexpr std::int32_t kFriendshipEvents[12] = {3, 10, 1, 2, 2, 15, -1, -2, -20, -5, -40, -40};

// Searches the four friend types for the one that maps to this kind, and gives -1 for a kind that
// is no friend. Callers must test for -1 before using the result as an index.
std::int32_t FriendTypeOf(std::int32_t kind)
{
    for (std::int32_t type = 0; type < 4; ++type)
        if (FriendTypeToActorType(type) == kind)
            return type;
    return -1;
}

} // namespace

// The keys are needed to release the sheets, so they are cleared last. Clearing the pointers as
// well makes a second call release nothing, which keeps acquires and releases paired.
void CActor::ReleaseWeaponSprites()
{
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kWeaponBank); bank && weaponSprite_)
        bank->Release(weaponSpriteKey_);
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kEffectBank); bank && weaponEffect_)
        bank->Release(weaponEffectKey_);
    weaponSprite_ = weaponEffect_ = nullptr;
    weaponSpriteKey_ = weaponEffectKey_ = -1;
}

// Shows a weapon sheet without touching weapon_ or telling the item host. A negative key just
// drops the sheets now held.
void CActor::HoldWeaponSheet(std::int32_t key)
{
    ReleaseWeaponSprites();
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kWeaponBank); bank && key >= 0) {
        weaponSpriteKey_ = key;
        weaponSprite_ = bank->Acquire(key, true);
    }
}

void CActor::ReleaseShieldSprite()
{
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kShieldBank); bank && shieldSprite_)
        bank->Release(shieldSpriteKey_);
    shieldSprite_ = nullptr;
    shieldSpriteKey_ = -1;
}

// Empties the slot even when there is no item host to tell. The host is told before weapon_ is
// cleared because the call needs the pointer.
std::int32_t CActor::UnequipWeapon()
{
    if (!weapon_)
        return 0;
    ReleaseWeaponSprites();
    if (run && run->items)
        run->items->Unequip(weapon_);
    weapon_ = nullptr;
    return 0;
}

// The old weapon comes off before the new one is checked, so null or a refused item leaves the
// slot empty and still returns 0. Equipping the weapon already held changes nothing and keeps its
// sheets.
std::int32_t CActor::EquipWeapon(IItemImpl* item)
{
    if (item && item == weapon_)
        return 0;
    const std::int32_t result = UnequipWeapon();
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || !items->IsInInventoryOf(item, *this) || items->Category(item) != kItemWeapon)
        return result;
    weapon_ = item;
    items->Equip(item);
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kWeaponBank)) {
        weaponSpriteKey_ = items->WeaponTexType(item);
        weaponSprite_ = bank->Acquire(weaponSpriteKey_, true);
    }
    // A weapon with a negative effect id has no effect sheet; weaponEffectKey_ then stays at the
    // -1 set while unequipping.
    const std::int32_t effect = items->WeaponEffectId(item);
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kEffectBank); bank && effect >= 0) {
        weaponEffectKey_ = effect;
        weaponEffect_ = bank->Acquire(effect, true);
    }
    return 0;
}

std::int32_t CActor::UnequipShield()
{
    if (!shield_)
        return 0;
    ReleaseShieldSprite();
    if (run && run->items)
        run->items->Unequip(shield_);
    shield_ = nullptr;
    return 0;
}

// Follows the same order as EquipWeapon: the old shield is off before the new one is checked, so a
// refusal ends with an empty slot and 0.
std::int32_t CActor::EquipShield(IItemImpl* item)
{
    if (item && item == shield_)
        return 0;
    const std::int32_t result = UnequipShield();
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || !items->IsInInventoryOf(item, *this) || items->Category(item) != kItemShield)
        return result;
    shield_ = item;
    items->Equip(item);
    if (Kavra::CTexCacheContainer* bank = manager_.GetBank(CGameObjManager::kShieldBank)) {
        shieldSpriteKey_ = items->ShieldTexType(item);
        shieldSprite_ = bank->Acquire(shieldSpriteKey_, true);
    }
    return 0;
}

std::int32_t CActor::UnequipAmulet()
{
    if (!amulet_)
        return 0;
    if (run && run->items)
        run->items->Unequip(amulet_);
    amulet_ = nullptr;
    return 0;
}

// Null only takes the amulet off and returns 0. An item that is not carried or not an amulet
// returns 2, unlike the weapon and shield calls, and by then the old amulet is already off.
std::int32_t CActor::EquipAmulet(IItemImpl* item)
{
    if (item && item == amulet_)
        return 0;
    UnequipAmulet();
    if (!item)
        return 0;
    IActorItemHost* items = run ? run->items : nullptr;
    if (!items || !items->IsInInventoryOf(item, *this) || items->Category(item) != kItemAmulet)
        return 2;
    amulet_ = item;
    items->Equip(item);
    return 0;
}

// Gives 0 while Yukkuri is active, for an id outside 0 to kLastAbility, and for an ability
// reserved for another kind. Otherwise the item host does the counting.
std::int32_t CActor::ItemOrbCount(std::int32_t ability, const IItemImpl* item) const
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || conditions.IsActive(Yukkuri) || ability < 0 || ability > kLastAbility)
        return 0;
    const std::uint32_t flags = items->AbilityFlags(ability);
    for (const Reserved& reserved : kReserved)
        if ((flags & reserved.flag) && status.type != reserved.kind)
            return 0;
    return items->CountAbility(item, ability);
}

// Fixed abilities skip the range and reserved-kind tests of ItemOrbCount, so they count for an
// actor of whatever kind. Yukkuri still silences them.
std::int32_t CActor::FixedOrbCount(std::int32_t ability, const IItemImpl* item) const
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || conditions.IsActive(Yukkuri))
        return 0;
    return items->CountFixedAbility(item, ability);
}

// Slot 0 is the weapon, 1 the shield, 2 the amulet, and -1 adds up all three. Empty slots add 0
// because both counters accept null.
std::int32_t CActor::CountOrb(std::int32_t ability, std::int32_t slot) const
{
    const std::array<IItemImpl*, 3> slots{weapon_, shield_, amulet_};
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < 3; ++i)
        if (slot == -1 || slot == i)
            count += ItemOrbCount(ability, slots[static_cast<std::size_t>(i)]) +
                     FixedOrbCount(ability, slots[static_cast<std::size_t>(i)]);
    return count;
}

// Ordinary and fixed abilities form two separate series, and the first of each earns the full
// base. With base 10 and step 5, three ordinary and one fixed give (10 + 2 * 5) + 10 = 30, not the
// 25 of a single series of four.
float CActor::OrbBonus(std::int32_t ability, float base, float step, std::int32_t slot) const
{
    const std::array<IItemImpl*, 3> slots{weapon_, shield_, amulet_};
    std::int32_t own = 0, fixed = 0;
    for (std::int32_t i = 0; i < 3; ++i)
        if (slot == -1 || slot == i) {
            own += ItemOrbCount(ability, slots[static_cast<std::size_t>(i)]);
            fixed += FixedOrbCount(ability, slots[static_cast<std::size_t>(i)]);
        }
    return (own >= 1 ? base + step * static_cast<float>(own - 1) : 0.0f) +
           (fixed >= 1 ? base + step * static_cast<float>(fixed - 1) : 0.0f);
}

// Faith abilities give a share of the leader's power and the Up abilities a flat amount. The
// shares are summed as floats and truncated once: with leader power 50, one low and two middle
// faith abilities give 2.5 + 10 = 12.5, so 12, and one low Up ability makes it 17.
std::int32_t CActor::PowerFromAbilities(std::int32_t leaderPower, std::int32_t firstFaith, std::int32_t firstUp) const
{
    constexpr float kFaith[3] = {0.05f, 0.10f, 0.20f};
    constexpr std::int32_t kUp[3] = {5, 10, 20};
    float faith = 0;
    std::int32_t up = 0;
    for (std::int32_t i = 0; i < 3; ++i) {
        faith += static_cast<float>(leaderPower) * static_cast<float>(CountOrb(firstFaith + i)) * kFaith[i];
        up += CountOrb(firstUp + i) * kUp[i];
    }
    return static_cast<std::int32_t>(faith) + up;
}

// A player adds weapon growth, capped at 99, and then the correction outside that cap: base 20,
// growth 120 and correction 3 give 122. A friend wearing an amulet gains from its leader's power
// through its abilities, and its own weapon is not counted. Everyone else has the base alone.
std::int32_t CActor::GetAttackPower() const
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (status.category == kActorPlayer) {
        if (!weapon_ || !items)
            return status.baseAttack;
        return status.baseAttack + std::min(items->Growth(weapon_), 99) + items->Correction(weapon_);
    }
    if (status.category == kActorFriend && amulet_) {
        const CActor* leader = FindLeader();
        return status.baseAttack + PowerFromAbilities(leader ? leader->GetAttackPower() : 0, kFaithWeaponLow, kAttackUpLow);
    }
    return status.baseAttack;
}

std::int32_t CActor::GetDefencePower() const
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (status.category == kActorPlayer) {
        if (!shield_ || !items)
            return status.baseDefence;
        return status.baseDefence + std::min(items->Growth(shield_), 99) + items->Correction(shield_);
    }
    // The leader's own defence is computed by this same method. A leader of the player category is
    // answered by the branch above, so the recursion stops there. Without a leader the faith part
    // is 0 but the flat part remains.
    if (status.category == kActorFriend && amulet_) {
        const CActor* leader = FindLeader();
        return status.baseDefence +
               PowerFromAbilities(leader ? leader->GetDefencePower() : 0, kFaithShieldLow, kDefenseUpLow);
    }
    return status.baseDefence;
}

// Only the capped growth: base defence and correction are left out, and the actor's category does
// not matter.
std::int32_t CActor::GetShieldStrength() const
{
    if (!shield_ || !run || !run->items)
        return 0;
    return std::min(run->items->Growth(shield_), 99);
}

// Flaccid hides the stored strength behind a 1 without changing it, so the old value shows again
// once the condition ends. Either protecting ability makes the actor ignore Flaccid here.
std::int32_t CActor::GetStrength() const
{
    if (conditions.IsActive(Flaccid) && !AnyEquipped(kAntibody) && !AnyEquipped(kActorEquipmentHealthy))
        return 1;
    return status.strength;
}

// With a protecting ability equipped strength can rise but not fall: at 8, a request for 5 stores
// 8 again, while 9 passes. GetStrength returns the stored value in that case, since the same
// abilities switch off the Flaccid reading.
void CActor::SetStrength(std::int32_t value)
{
    if ((AnyEquipped(kAntibody) || AnyEquipped(kActorEquipmentHealthy)) && value < GetStrength())
        value = GetStrength();
    status.SetStrength(value);
}

// While either ability is equipped, a value below the strength ceiling is raised to it before it
// is stored.
void CActor::SetMaxStrength(std::int32_t value)
{
    if (AnyEquipped(kGuardVampire) || AnyEquipped(kActorEquipmentHealthy))
        value = std::max(value, status.StrengthCeiling());
    status.SetMaxStrength(value);
}

// HP is set to its own value afterwards so that the status's setter runs again with the new bonus
// in place. SetMaxHpRate does the same.
void CActor::SetMaxHpBonus(std::int32_t value)
{
    status.maxHpBonus = static_cast<std::uint16_t>(std::clamp(value, 0, 999));
    status.SetHp(status.hp);
}

void CActor::SetMaxHpRate(float value)
{
    status.maxHpRate = std::max(value, 0.0f);
    status.SetHp(status.hp);
}

// Clamps against the present maximum, so when both are to be raised, SetMaxSatiety must come
// first.
void CActor::SetSatiety(std::int32_t value)
{
    status.satiety = static_cast<std::uint16_t>(std::clamp(value, 0, static_cast<std::int32_t>(status.maxSatiety)));
}

void CActor::SetMaxSatiety(std::int32_t value) { status.maxSatiety = static_cast<std::uint16_t>(std::clamp(value, 0, 200)); }

// Base attack stays at 1 or more, and the upper bound is the largest value the 16-bit field can
// hold.
void CActor::SetBaseAttack(std::int32_t value) { status.baseAttack = static_cast<std::uint16_t>(std::clamp(value, 1, 65535)); }

void CActor::BeginAction()
{
    if (controller_)
        controller_->BeginAction(behaviour_.get());
    conditions.NotifyActionBegin();
}

// Upkeep runs before the controller's EndAction, and the conditions follow. HP is tested only
// after them, so an actor they brought to 0 gets no equipment effects. The stronghold floor has
// none either.
void CActor::EndAction()
{
    if (controller_) {
        controller_->Upkeep();
        controller_->EndAction(behaviour_.get());
    }
    conditions.NotifyActionEnd();
    if (status.hp > 0 && run && run->floorType != kStrongholdFloor)
        EquipmentEffectsAtActionEnd();
}

// Relies on EndAction having checked that run is set. The effects come in a fixed order, and a
// death or very low HP ends the method before the later ones.
void CActor::EquipmentEffectsAtActionEnd()
{
    if (!run->random)
        return;
    Kavra::Random::IKavraRandomGenerator& random = *run->random;
    IActorItemHost* items = run->items;

    // Weakening wears a weapon or shield that is not blessed.
    const std::int32_t roll = random.NextIntRange(1, 100);
    // A 10 percent chance. The roll is drawn whether or not Weakening is equipped, so moving it
    // behind the ability test would shift every later random number.
    if (roll <= 10 && CountOrb(kWeakening) > 0 && items) {
        IItemImpl* weaponCandidate = weapon_ && !items->IsBlessed(weapon_) ? weapon_ : nullptr;
        IItemImpl* shieldCandidate = shield_ && !items->IsBlessed(shield_) ? shield_ : nullptr;
        IItemImpl* worn = weaponCandidate ? weaponCandidate : shieldCandidate;
        // A random number is drawn here only when both pieces can wear; with a single candidate
        // the choice is already made.
        if (weaponCandidate && shieldCandidate)
            worn = (random.Next() & 1) ? weaponCandidate : shieldCandidate;
        if (worn)
            items->SetCorrection(worn, items->Correction(worn) - 1);
    }

    // Danger costs a point of HP each action, and may kill.
    if (CountOrb(kDanger) > 0) {
        SetHp(status.hp - 1);
        if (status.hp == 0) {
            PlayWalkMotion(status.facing);
            // The death is queued with the ability as its cause instead of being carried out here.
            // Without a map it counts as visible.
            DeadInfo death;
            death.victim = this;
            const CDungeonMap* map = manager_.GetMap();
            death.visible = map ? map->IsTileVisible(FindLeader(), cell) : 1;
            death.causeKind = kCauseAbility;
            death.causeId = kDanger;
            death.givesExperience = 1;
            if (run->turns)
                run->turns->AddDeadInfo(death);
            return;
        }
    }

    // A 20 percent chance, rolled only by an actor that has Burnout. HP is read again afterwards,
    // and an actor left with 0 or 1 gets no level change below.
    if (CountOrb(kBurnout) > 0 && random.NextIntRange(1, 100) <= 20) {
        if (run->actions)
            run->actions->burnout(this);
        if (status.hp < 2)
            return;
    }

    // Only presence matters: three Happiness abilities still give +1, and Happiness together with
    // Misery cancel to 0.
    const std::int32_t change = (CountOrb(kHappiness) > 0 ? 1 : 0) - (CountOrb(kMisery) > 0 ? 1 : 0);
    if (change != 0 && run->actions)
        run->actions->levelUp(this, change);
}

// Tells the controller about a room change, leaving before entering. lastRoom is stored after both
// calls, and 255 stands for no room, which is -1 here.
void CActor::UpdateRoom()
{
    const CDungeonMap* map = manager_.GetMap();
    const std::int32_t now = map ? map->GetRoomIndexAt(cell.x, cell.y) : -1;
    const std::int32_t before = status.lastRoom == 255 ? -1 : static_cast<std::int8_t>(status.lastRoom);
    if (now == before)
        return;
    if (controller_) {
        if (before >= 0)
            controller_->LeaveRoom(behaviour_.get(), before);
        if (now >= 0)
            controller_->EnterRoom(behaviour_.get(), now, before);
    }
    status.lastRoom = static_cast<std::uint8_t>(now < 0 ? 255 : now);
}

// Makes three independent draws, so one actor can receive up to three items. A draw that finds no
// row or creates no item gives nothing.
void CActor::GiveCarriedItems()
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!items || !run->random || !items->EnemyItemsAllowed())
        return;
    Kavra::Random::IKavraRandomGenerator& random = *run->random;
    // The item goes into the inventory before its curse is rolled. Only the first and the last
    // draw ask for that roll.
    auto give = [&](const DropRow* row, bool curseRoll) {
        IItemImpl* item = row ? items->CreateFromDropRow(*row) : nullptr;
        if (!item)
            return;
        items->PutInInventory(*this, item);
        if (curseRoll)
            items->RollEquipmentCurse(item);
    };
    // A 2.5 percent chance, as 25 of the 1000 remainders pass; the next draw passes for 500 of
    // them, or 50 percent.
    if (random.Next() % 1000 < 25) {
        const std::vector<const DropRow*> rows = items->EnemyItemRows(0);
        give(PickWeightedEntry(rows, random), true);
    }
    if (random.Next() % 1000 < 500) {
        const std::vector<const DropRow*> rows = items->EnemyItemRows(1);
        give(PickWeightedEntry(rows, random), false);
    }
    give(PickUniqueDrop(statusDef, items->FloorIndex(), random), true);
}

// Conditions hear of the turn for every actor, but only a player goes on to gather kItemPower
// items from its own cell and the cells around it.
void CActor::OnTurnStart()
{
    conditions.NotifyTurnStart();
    const CDungeonMap* map = manager_.GetMap();
    if (status.category != kActorPlayer || !map || !run || !run->items || !run->actions)
        return;
    const CCell* here = map->GetCell(cell.x, cell.y);
    if (!here)
        return;
    auto collect = [this](IGameObj* item) {
        if (item && run->items->FloorItemCategory(item) == kItemPower)
            run->actions->collectPower(this, item);
    };
    collect(here->Occupant(kGameObjItem));
    // Starts out all null, so an entry the map leaves unset is skipped by the null test in
    // collect.
    std::array<IGameObj*, kDirectionCount> around{};
    map->GetNeighbourOccupants(here, around, kGameObjItem);
    for (IGameObj* item : around)
        collect(item);
}

// The behaviour hook runs first because the ground check may warp the actor away from the cell it
// moved to.
void CActor::AfterMove()
{
    if (behaviour_)
        behaviour_->AfterMove();
    LeaveGroundItCannotStandOn();
}

// The cell's terrain class picks an entry of the passability table, and one matching stand bit is
// enough to stay. Otherwise the actor is warped to a random room position, or stays put when none
// is found. Dead actors are left alone.
void CActor::LeaveGroundItCannotStandOn()
{
    const CDungeonMap* map = manager_.GetMap();
    const CCell* here = map ? map->GetCell(cell.x, cell.y) : nullptr;
    if (status.hp == 0 || !here || !run || !run->actions)
        return;
    const std::int32_t entry = passability[static_cast<std::size_t>(here->GetTerrainClass())];
    if ((static_cast<std::uint32_t>(entry) & kStandBits) != 0)
        return;
    GridPoint destination;
    if (map->FindRandomRoomPosition(destination, this, 0))
        run->actions->warp(this, destination);
}

void CActor::ResetForFloor(std::int32_t oldFloor, std::int32_t newFloor, std::int32_t turnNumber)
{
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(kEventSlots); ++slot)
        SetEvent(slot, nullptr);
    voice.Forget();
    gauge = 0;
    status.rememberedTarget = -1;
    // Forgets the room of the old floor, so the next UpdateRoom reports only an entry and no
    // leaving.
    status.lastRoom = 255;
    status.facing = 4;
    PlayMotion(4);
    if (controller_)
        controller_->OnFloorChanged();
    if (behaviour_)
        behaviour_->ResetForFloor();
    conditions.NotifyFloorChange();
    if (IActorItemHost* items = run ? run->items : nullptr)
        for (IItemImpl* item : items->InventoryItems(*this))
            items->FloorChanged(item, oldFloor, newFloor, turnNumber);
    // The abilities are counted after the conditions have handled the floor change: if Yukkuri is
    // still active, both counts are 0 and neither strength nor HP is restored.
    if (CountOrb(kAutopurification) > 0)
        SetStrength(status.StrengthCeiling());
    if (CountOrb(kFullCare) > 0)
        SetHp(status.GetMaxHp());
}

// Friendship is kept in the partner's satiety. Event 0 scales with level: level 50 gives
// round(6.06) + 1 = 7, level 99 gives 13. Events outside 0 to 12 change nothing, and neither does
// the stronghold floor.
void CActor::AddFriendship(std::int32_t event, CActor& partner, float factor)
{
    std::int32_t amount = 0;
    if (event == 0)
        amount = static_cast<std::int32_t>(std::round(partner.status.level * 0.01010101f * 12.0f)) + 1;
    else if (event >= 1 && event <= 12)
        amount = kFriendshipEvents[event - 1];
    if (run && run->floorType == kStrongholdFloor)
        return;

    const CActor* leader = FindLeader();
    auto either = [&](std::int32_t condition) {
        return (leader && leader->conditions.IsActive(condition)) || partner.conditions.IsActive(condition);
    };
    // Starts from the doubled factor, and the branches below take the doubling back unless
    // something earns it: Estranging for losses, Buddy or Dear Friend for gains. At factor 1,
    // event 2 gives 10, or 20 with Buddy.
    float f = factor * 2.0f;
    if (amount < 1) {
        if (partner.CountOrb(kEstranging) == 0)
            f = factor;
        if (either(Dear))
            amount = 0;
        // A loss is also cancelled when the living friends are of exactly the two family kinds,
        // with at least one of each. One living friend of another kind breaks this, while dead
        // friends are ignored.
        if ((partner.CountOrb(kHeartfulFamilyK) > 0 || partner.CountOrb(kHeartfulFamilyS) > 0) && leader &&
            leader->status.hp > 0) {
            bool suwako = false, kanako = false, other = false;
            for (IGameObj* object = manager_.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
                const auto* actor = dynamic_cast<const CActor*>(object);
                if (!actor || actor->status.category != kActorFriend || actor->status.hp == 0)
                    continue;
                suwako |= actor->status.type == kSuwako;
                kanako |= actor->status.type == kKanako;
                other |= actor->status.type != kSuwako && actor->status.type != kKanako;
            }
            if (suwako && kanako && !other)
                amount = 0;
        }
    } else if (!either(Buddy) && partner.CountOrb(kDearFriend) == 0) {
        f = factor;
    }
    partner.SetSatiety(partner.status.satiety + static_cast<std::int32_t>(std::round(amount * f)));
    const std::int32_t friendType = FriendTypeOf(partner.status.type);
    // Copies the value after SetSatiety has clamped it, so the run's record matches what the
    // partner really holds.
    if (friendType >= 0 && run && run->friendship)
        run->friendship[friendType] = static_cast<std::int16_t>(partner.status.satiety);
}
