/*
 * Ties floor scripts to a dungeon run: it keeps a command object in the Lua registry, hands it
 * back to script functions, and queues the three scripted miasma attacks. Lookups of the run's
 * objects and queues go through Parts(), which reads them afresh from the run or returns the fixed
 * set. An attack has two stages: QueueRoute11Event checks its arguments and pushes an action
 * carrying the actor's handle, then BuildEvent finds actor and leader again, works out the damage
 * and queues the hit. FromState finds a command only in a state where Publish has already run.
 */
#include "dungeon/run/DungeonCommand.h"

#include "app/IGameServices.h"
#include "app/ScriptManager.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonEffect.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/MiasmaBurst.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

#include <lua.hpp>

#include <limits>

namespace {

// The registry key: the address of this byte, which no script can name.
const char kRegistryKey = 0;

constexpr std::int32_t kStarsRitual = 38;      // eCardType
constexpr std::int32_t kKamikaze = 39;         // eCardType
constexpr std::int32_t kYasakasKamikaze = 40;  // eCardType
constexpr std::int32_t kElixirOfYagokoro = 23; // eDrugType
constexpr std::int32_t kEnigmaticFever = 13;   // eOtherType

// Destroys the first item of the pair lying directly in the inventory (not in a container).
void DestroyFirstDirect(CInventory& inventory, std::int32_t category, std::int32_t kind)
{
    const auto& items = inventory.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->GetCategory() == category && items[i]->GetKind() == kind) {
            // One call destroys at most one item, and the loop does not touch the list again after
            // DestroyAt has changed the inventory.
            inventory.DestroyAt(static_cast<std::int32_t>(i));
            return;
        }
}

// The miasma's damage to a leader at `hp` for event 1-3, destroying what shields it.
std::int32_t Route11Damage(CInventory& inventory, std::int32_t hp, std::int32_t event)
{
    if (event == 3) {
        const bool survives = inventory.Contains(Drug, kElixirOfYagokoro, true) &&
                              inventory.Contains(Card, kYasakasKamikaze, true) &&
                              !inventory.Contains(Other, kEnigmaticFever, true);
        // Without the full set, the damage equals all of the leader's hp and no item is spent.
        if (!survives)
            return hp;
        DestroyFirstDirect(inventory, Drug, kElixirOfYagokoro);
        DestroyFirstDirect(inventory, Card, kYasakasKamikaze);
        // One point is left over: 20 hp gives 19 damage. At 1 hp the damage is the whole 1.
        return hp > 1 ? hp - 1 : hp;
    }
    const std::int32_t card = event == 1 ? kStarsRitual : kKamikaze;
    if (!inventory.Contains(Card, card, true))
        return hp;
    DestroyFirstDirect(inventory, Card, card);
    // For example, 7 hp gives 3 + 1 = 4 damage and 8 hp gives 4.
    return hp < 2 ? hp : hp / 2 + hp % 2; // half, rounded up
}

} // namespace

DungeonCommand::DungeonCommand(CDungeon* run, std::uint32_t* exitFlags) : run_(run)
{
    parts_.exitFlags = exitFlags;
}

// run_ stays null here, which is what makes Parts() return these parts unchanged.
DungeonCommand::DungeonCommand(const DungeonCommandParts& parts) : parts_(parts) {}

bool DungeonCommand::Publish(lua_State* state)
{
    Kavra::Thread::KaCriticalLock lock(Lock());
    lua_pushlightuserdata(state, const_cast<char*>(&kRegistryKey));
    lua_pushlightuserdata(state, this);
    lua_settable(state, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(state, this);
    lua_setfield(state, LUA_GLOBALSINDEX, GetName());
    return true;
}

DungeonCommand* DungeonCommand::FromState(lua_State* state)
{
    Kavra::Thread::KaCriticalLock lock(Lock());
    lua_pushlightuserdata(state, const_cast<char*>(&kRegistryKey));
    lua_gettable(state, LUA_REGISTRYINDEX);
    // An unset key reads as nil, so an unpublished state gives null. The pop below restores the
    // stack, which the script functions rely on when they count their arguments.
    void* object = lua_islightuserdata(state, -1) ? lua_touserdata(state, -1) : nullptr;
    lua_pop(state, 1);
    return static_cast<DungeonCommand*>(static_cast<ScriptCommandBase<DungeonCommand>*>(object));
}

DungeonCommandParts DungeonCommand::Parts() const
{
    if (!run_)
        return parts_;
    DungeonCommandParts parts;
    IGameServices* services = run_->GetServices();
    parts.progress = services ? services->GetProgressData() : nullptr;
    parts.map = run_->GetMap();
    parts.objects = run_->GetObjects();
    parts.actions = run_->GetActions();
    parts.effect = run_->GetEffect();
    parts.overlay = run_->GetOverlay();
    // The flag word comes from the constructor, not from the run, so it is carried over by hand.
    parts.exitFlags = parts_.exitFlags;
    return parts;
}

IGameObj* DungeonCommand::FindObject(long long handle) const
{
    CGameObjManager* objects = Parts().objects;
    // The range is checked before narrowing: 4294967301 would otherwise be cut to 5 and name a
    // different object.
    if (!objects || handle < std::numeric_limits<std::int32_t>::min() || handle > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return objects->FindById(static_cast<std::int32_t>(handle));
}

bool DungeonCommand::QueueRoute11Event(long long handle, std::int32_t event)
{
    static constexpr CCmdAction<DungeonCommand>::Builder kBuilders[] = {
        &DungeonCommand::BuildEvent1, &DungeonCommand::BuildEvent2, &DungeonCommand::BuildEvent3};
    CActionManager* actions = Parts().actions;
    auto* actor = dynamic_cast<CActor*>(FindObject(handle));
    // The event range must hold before kBuilders is indexed with event - 1.
    if (!actions || !actor || event < 1 || event > 3)
        return false;
    // The actor is found again by its handle when the action prepares: it may be gone by then.
    return actions->PushAction(new CCmdAction<DungeonCommand>(this, kBuilders[event - 1], actor->GetId()));
}

bool DungeonCommand::BuildEvent1(CCommandController& commands, std::intptr_t handle)
{
    return BuildEvent(commands, handle, 1);
}

bool DungeonCommand::BuildEvent2(CCommandController& commands, std::intptr_t handle)
{
    return BuildEvent(commands, handle, 2);
}

bool DungeonCommand::BuildEvent3(CCommandController& commands, std::intptr_t handle)
{
    return BuildEvent(commands, handle, 3);
}

bool DungeonCommand::BuildEvent(CCommandController& commands, std::intptr_t handle, std::int32_t event)
{
    const DungeonCommandParts parts = Parts();
    auto* actor = dynamic_cast<CActor*>(FindObject(handle));
    auto* leader = parts.map ? dynamic_cast<CActor*>(parts.map->Leader) : nullptr;
    if (!actor || !leader)
        return false;
    const float lands = MiasmaBurst(commands, *actor, 0.0f, event - 1);
    // Computing the damage also destroys the shielding items, so this runs once per event and only
    // after both actors are known to exist.
    const std::int32_t damage = Route11Damage(InventoryOf(*leader), leader->status.hp, event);
    if (MiasmaBurstHit(commands, *actor, *leader, lands, damage))
        QueueVoiceReaction(commands, *leader, lands, event - 1, parts.effect);
    return true;
}

bool AddDungeonCommand(ScriptManager& scripts, CDungeon* run, std::uint32_t* exitFlags)
{
    auto* command = new DungeonCommand(run, exitFlags);
    if (scripts.AddCommand(command))
        return true;
    // A refused command still belongs to this function, so it is deleted here.
    delete command;
    return false;
}
