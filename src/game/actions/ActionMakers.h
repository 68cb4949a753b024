#pragma once
// Where the action classes built beside this queue hand their make-and-push step to the
// code that needs them before they exist here: one slot per action class. A slot that
// nothing filled makes nothing, says so once, and answers false, so its caller takes the
// path of an action the queue refused.

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CAttackMethod;
class IGameObj;
class IItemImpl;
struct EventRecord;

/// One make-and-push slot.
template <class... Args>
class ActionSlot {
public:
    using Maker = std::function<bool(Args...)>;

    explicit ActionSlot(const char* name) : name_(name) {}

    /// Installs the maker (an empty one empties the slot).
    void Set(Maker maker) { maker_ = std::move(maker); }
    bool IsSet() const { return static_cast<bool>(maker_); }
    /// The maker's answer (true when the action was queued or started); false for an empty
    /// slot, said once per slot.
    bool operator()(Args... args) const
    {
        if (maker_)
            return maker_(args...);
        if (!reported_) {
            reported_ = true;
            ReportEmpty(name_);
        }
        return false;
    }

private:
    static void ReportEmpty(const char* name);

    const char* name_;
    Maker maker_;
    mutable bool reported_ = false;
};

struct ActionMakers {
    /// An attack of an actor with one of its methods; `reaction` marks a counter.
    ActionSlot<IGameObj* /*attacker*/, IGameObj* /*target*/, CAttackMethod* /*method*/, bool /*reaction*/> attack{
        "attack"};
    /// The leader collects a power item on or next to its cell (concurrent).
    ActionSlot<IGameObj* /*actor*/, IGameObj* /*power item*/> collectPower{"collect-power"};
    /// An actor's burnout at the end of its action.
    ActionSlot<IGameObj* /*actor*/> burnout{"burnout"};
    /// Experience points (party) or levels (others) given to an actor.
    ActionSlot<IGameObj* /*actor*/, std::int32_t /*amount*/> levelUp{"level-up"};
    /// A revival of a victim, by another actor or none. Mode bits: kReviveFlag faces the
    /// reviver (or, with kReviveNearCompanion, reappears near the other actor as a companion,
    /// with the value as the share of HP restored); kReviveSwapped tells the swap line.
    ActionSlot<IGameObj* /*victim*/, IGameObj* /*other*/, std::int32_t /*mode*/, float /*value*/> revive{"revive"};
    static constexpr std::int32_t kReviveFlag = 0x1, kReviveSwapped = 0x2, kReviveNearCompanion = 0x4;
    /// Mode bits that replace the revival's two effects (where it fell, where it reappears;
    /// kinds 0 none, 1, 2), which otherwise are kind 1 both.
    static constexpr std::int32_t kRevivePresented = 0x100;
    static constexpr std::int32_t RevivePresentation(std::int32_t vanish, std::int32_t appear)
    {
        return kRevivePresented | (vanish & 3) << 4 | (appear & 3) << 6;
    }
    /// An object event of an actor, with an object or none.
    ActionSlot<IGameObj* /*actor*/, IGameObj* /*object*/, const EventRecord&> event{"event"};
    /// An item dropped at a cell after a delay (concurrent).
    ActionSlot<GridPoint /*cell*/, IItemImpl* /*item*/, float /*delay*/> dropItem{"drop-item"};
    /// Actors blown away from an attacker standing on a cell.
    ActionSlot<IGameObj* /*attacker*/, GridPoint /*cell*/, const std::vector<IGameObj*>& /*victims*/> blowOut{
        "blow-out"};
    /// An actor blown away in a direction by a trap (no blower): the hits carry the hit kind and
    /// cause id, a stop against terrain hurts, and turbulent air sweeps a floating actor away.
    ActionSlot<IGameObj* /*actor*/, std::int32_t /*direction*/, std::int32_t /*hit kind*/, std::int32_t /*cause id*/>
        trapBlowOut{"trap-blow-out"};
    /// The leader trades places with a partner (runs with the walks).
    ActionSlot<IGameObj* /*actor*/, IGameObj* /*other*/> swap{"swap"};
    /// A conversation with an actor; a null function name runs the partner's own talk script.
    ActionSlot<IGameObj* /*actor*/, IGameObj* /*partner*/, const char* /*function name*/> talk{"talk"};
    /// The player talks to a shopkeeper: the shop dialogue.
    ActionSlot<IGameObj* /*player*/, IGameObj* /*keeper*/> shop{"shop"};
    /// An explosion on a cell caused by an actor (or none), of an item (or none), with its
    /// effect (or none: one is made).
    ActionSlot<IGameObj* /*actor*/, GridPoint /*centre*/, std::int32_t /*radius*/, std::int32_t /*cause id*/,
               IItemImpl* /*item*/, IGameObj* /*effect*/>
        detonate{"detonate"};
    /// An actor warped to a cell.
    ActionSlot<IGameObj* /*actor*/, GridPoint /*destination*/> warp{"warp"};
    /// A caution shown to the player (the message's value).
    ActionSlot<std::int32_t /*value*/> caution{"caution"};
    /// An actor equips, throws, uses an item, or puts another into a container item.
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/> equip{"equip"};
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/, std::int32_t /*direction*/, std::int32_t /*throw motion*/>
        throwItem{"throw"};
    /// An item knocked out of an actor flies off in a direction while the turn goes on (concurrent).
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/, std::int32_t /*direction*/> knockAway{"knock-away"};
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/> useItem{"use-item"};
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*container*/, IItemImpl* /*item*/> insertItem{"insert-item"};
    /// An actor sticks a tag to the floor under it, acting from a spare container or none.
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*tag*/, IItemImpl* /*spare*/> putTag{"put-tag"};
    /// The item screen's moves, each acting from a spare container or none: an item used on a
    /// target item (or none); thrown with the thrower's motion; put down; swapped with the item
    /// underfoot; taken out of containers; put into a container.
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/, IItemImpl* /*target*/, IItemImpl* /*spare*/> useItemOn{
        "use-item-on"};
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/, std::int32_t /*direction*/, std::int32_t /*throw motion*/,
               IItemImpl* /*spare*/>
        throwItemFrom{"throw-from"};
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*item*/, IItemImpl* /*spare*/> putItem{"put-item"};
    ActionSlot<IGameObj* /*actor*/, IItemImpl* /*carried*/, IItemImpl* /*underfoot*/, IItemImpl* /*spare*/>
        exchangeItem{"exchange-item"};
    ActionSlot<IGameObj* /*actor*/, const std::vector<IItemImpl*>& /*items*/, IItemImpl* /*spare*/> retrieveItems{
        "retrieve-items"};
    ActionSlot<IGameObj* /*actor*/, const std::vector<IItemImpl*>& /*items*/, IItemImpl* /*container*/,
               IItemImpl* /*spare*/>
        insertItems{"insert-items"};
};

void ReportEmptyActionSlot(const char* name);

template <class... Args>
void ActionSlot<Args...>::ReportEmpty(const char* name)
{
    ReportEmptyActionSlot(name);
}
