#pragma once
// The owner of every floor object of the running dungeon: it opens the sprite banks and the
// character script pack the objects need, creates objects into four lists by kind, moves
// objects that leave the floor to a list of retired objects and destroys those at the end of
// the turn, updates and draws every object each frame in painter's order by depth, keeps the
// delayed messages to objects, and writes and reads the object lists inside the save file.
// Effects are its own kind; actors, items and landforms are made by their kinds' creation,
// listed with Adopt, and described to the manager by their kind handlers (save head,
// release, draw rules).

#include "app/SerializeObject.h"
#include "game/objects/FloatPoint.h"
#include "game/objects/GameObjMessage.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

class ActorKindHandler;
class CActor;
class CDungeonMap;
class CEffect;
class CItem;
class CLandform;
class IGameObjKindHandler;
class IItemImpl;
class ITurnHooks;
class ScriptManager;
struct GameObjDrawView;

namespace Kavra {
class CTexCacheContainer;
}
namespace Kavra::FileArchiver {
class KaArchiveManager;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class CGameObjManager : public SerializeObject {
public:
    static constexpr std::int32_t kKindCount = 4;
    /// The draw heap's first places (1-based: 1023 objects); it grows when a pass sorts more,
    /// so every object of a crowded floor is drawn, in depth order.
    static constexpr std::int32_t kDrawHeapCapacity = 1024;
    /// A saved list count with this bit is an empty list.
    static constexpr std::uint32_t kEmptyListBit = 0x80000000;
    /// The floor type whose item section reads on until the stairs.
    static constexpr std::int32_t kNormalFloor = 0;
    static constexpr std::int32_t kStairCategory = 13;

    /// The six sprite banks, in the order LoadResources opens them.
    enum Bank : std::int32_t { kActorBank, kWeaponBank, kShieldBank, kEffectBank, kItemBank, kLandformBank, kBankCount };

    /// A manager over the run's object-id counter (which must outlive it), with the effect
    /// kind's handler installed and no resources.
    explicit CGameObjManager(std::uint32_t& idCounter);
    CGameObjManager(const CGameObjManager&) = delete;
    CGameObjManager& operator=(const CGameObjManager&) = delete;
    /// Destroys every object (listed and retired) and lets go of the resources.
    ~CGameObjManager() override;

    /// The manager the run made, or null.
    static CGameObjManager* GetInstance() { return instance_; }
    static void SetInstance(CGameObjManager* manager) { instance_ = manager; }

    /// Opens the six banks (the actor bank from "actor_dds.cat" for actorTexType 0, else
    /// "actor_tga.cat"), opens "actor.spk" from the data archive (preloaded unless its entries
    /// are compressed one by one), makes the status-script state with its commands and its
    /// enumerations, and takes the map. `addCommands` (may be empty) hands the run's commands
    /// to the state's manager before the state is made, after its Lua command. False
    /// (reported) when the pack cannot be opened or the state cannot be made; what was opened
    /// stays until the manager ends.
    bool LoadResources(std::int32_t actorTexType, CDungeonMap* map,
                       const std::function<void(ScriptManager&)>& addCommands = {});
    /// Runs chunk `actorType` of "actor.spk" in the status-script state, protected and bounded;
    /// false when there is no pack, the chunk is missing, does not load, fails or never returns
    /// (the reason in `why` when given, else reported).
    bool RunActorScript(std::int32_t actorType, std::string* why = nullptr);
    /// Whether "actor.spk" is loaded and holds a chunk for the actor type.
    bool HasActorScript(std::int32_t actorType) const;
    /// Whether the status of the actor type in that category and rank was refused before.
    bool IsStatusRefused(std::int32_t actorType, std::int32_t category, std::int32_t rank) const;
    /// Keeps a refused status: it is not read again while the manager lasts.
    void KeepStatusRefused(std::int32_t actorType, std::int32_t category, std::int32_t rank);
    /// The status-script state's manager, or null before LoadResources.
    ScriptManager* GetScriptManager() const { return scripts_.get(); }
    /// A bank, or null before LoadResources.
    Kavra::CTexCacheContainer* GetBank(Bank bank) const { return banks_[bank].get(); }
    CDungeonMap* GetMap() const { return map_; }
    void SetMap(CDungeonMap* map) { map_ = map; }
    /// The run's object-id counter.
    std::uint32_t& IdCounter() { return idCounter_; }

    /// Installs the handler of an object kind (0-3; not owned, must outlive the manager).
    /// Nothing for another kind.
    void SetKindHandler(std::int32_t kind, IGameObjKindHandler* handler);
    IGameObjKindHandler* GetKindHandler(std::int32_t kind) const;

    /// A new effect playing record `effectId` at priority 1, centre (0, 0), anchor (0.5, 0.5),
    /// with its texture acquired from the effect bank; listed. Null for an id outside 0-338.
    CEffect* CreateEffect(std::int32_t effectId);
    /// A new actor listed at the tail of the actor list: level clamped to 0..99, rank to 0..6,
    /// facing south, its status read from its script, its controller, behaviour, sheets and
    /// standing motion set. `giveItems` false skips an enemy's carried items (a loaded actor).
    CActor* CreateActor(std::int32_t level, std::int32_t rank, std::int32_t category, std::int32_t type,
                        std::int32_t texType, bool giveItems = true);
    /// The actor kind's handler, installed for kind 0 unless another handler is there.
    ActorKindHandler& ActorKind();
    /// Appends an object made by its kind's creation (actors, items, landforms) to the tail
    /// of its kind list. False (nothing changes) for null, an object already listed or retired,
    /// a kind outside 0-3, or a kind without a handler.
    bool Adopt(IGameObj* object);

    /// The listed object with that id, searching actors, effects, items, landforms in that
    /// order; null when absent (retired objects are not found).
    IGameObj* FindById(std::int32_t id) const;
    /// Moves a listed object to the retired list; it stays alive until DestroyRetired.
    /// Nothing for null or an object not listed (retiring twice changes nothing).
    void Retire(IGameObj* object);
    /// Retires every listed object; with keepParty the kinds' party members stay listed.
    void RetireAll(bool keepParty);
    /// Destroys the retired objects in order: their queued messages go, their kind lets go
    /// of what they hold, they are deleted. The turn loop passes itself; ClearAll passes null.
    void DestroyRetired(ITurnHooks* turns);
    /// Cancels the worker pool's waiting jobs and waits until none runs (bank loads must not
    /// touch objects being destroyed), then RetireAll(keepParty) and DestroyRetired(null).
    void ClearAll(bool keepParty);

    /// Updates every listed object, list by list in kind order. Objects retired during the
    /// pass are not updated afterwards.
    void UpdateAll(float seconds);
    /// The object pass: ground sprites, the depth-sorted pass, the pass above it.
    void DrawObjects(Kavra::Graphics::IKavraSpriteDraw& drawer, const GameObjDrawView& view);
    /// The actors' number pop-ups in depth order.
    void DrawPopups(Kavra::Graphics::IKavraSpriteDraw& drawer, const GameObjDrawView& view);
    /// The visible effects of priority 3, in list order.
    void DrawTopEffects(Kavra::Graphics::IKavraSpriteDraw& drawer, const GameObjDrawView& view);
    /// Draws the object with the floor objects of the next object pass only (when shown and
    /// in view); a boss's markers are handed in this way every frame. An object waits once
    /// however many frames pass before the pass (a headless run may draw none).
    void AddTransientDraw(IGameObj* object)
    {
        if (transientListed_.insert(object).second)
            transientDraws_.push_back(object);
        handedInUpdate_.push_back(object);
    }
    /// Takes an object out of the transient draws still waiting for a pass (its owner is
    /// deleting it; a headless run may update many frames between two passes).
    void ForgetTransientDraw(const IGameObj* object)
    {
        if (transientListed_.erase(object) > 0)
            std::erase(transientDraws_, object);
        std::erase(handedInUpdate_, object);
    }
    /// The transient draws handed in during the last UpdateAll (what a boss marks on screen
    /// now), drawn or not: a headless run draws no pass, yet what the screen would show is
    /// still asked.
    const std::vector<IGameObj*>& TransientDrawsOfLastUpdate() const { return handedInUpdate_; }

    /// First object of a kind list (then IGameObj::Next), or null; null for another kind.
    IGameObj* First(std::int32_t kind) const;
    /// The object after this one in its list, or null.
    static IGameObj* Next(const IGameObj* object);
    /// Objects in a kind list; 0 for another kind.
    std::int32_t Count(std::int32_t kind) const;
    /// The first retired object (then Next), or null, and how many wait.
    IGameObj* FirstRetired() const { return retired_.head; }
    std::int32_t RetiredCount() const { return retired_.count; }

    /// The floor's type (eFloorType), which the item section of a load depends on.
    void SetFloorType(std::int32_t floorType) { floorType_ = floorType; }
    /// Writes the four lists: per kind its count, then per object its head and its record.
    void Save(Serializer& out) const override;
    /// Reads the four lists into the (empty) manager. Every count, head and effect id is
    /// checked; a damaged list fails the reader and leaves the manager with no objects. On a
    /// Normal floor a stairs item right after the item section still belongs to it. The
    /// object-id counter keeps its value from before the load.
    void Load(Deserializer& in) override;

    // Delayed messages.
    /// Creates the queue unless it exists.
    void CreateMessageQueue();
    /// Empties the queue (floor end).
    void ClearMessageQueue();
    /// Ends the queue (run end).
    void DestroyMessageQueue();
    bool HasMessageQueue() const { return messages_ != nullptr; }
    /// Sends a message to the listed object with that id: due turn below 1 delivers it at once
    /// and answers the object's HandleMessage; otherwise it is queued under the due turn (in
    /// sending order among equal turns) and 1 comes back. 0 when the object is not listed, or
    /// the message is delayed and there is no queue.
    std::int32_t SendMessage(std::int32_t objectId, std::int16_t sender, std::int32_t kind, std::int32_t dueTurn,
                             std::int32_t value);
    /// Delivers, in due order, every queued message whose due turn has come (1 .. turnNumber);
    /// a message whose target is no longer listed is dropped.
    void DeliverDueMessages(std::int32_t turnNumber);
    /// Removes the queued messages to the object of that kind, or of every kind for -1.
    void CancelMessages(std::int32_t objectId, std::int32_t kind);
    /// Queued messages.
    std::size_t QueuedMessageCount() const { return messages_ ? messages_->size() : 0; }

private:
    struct ObjectList {
        IGameObj* head = nullptr;
        IGameObj* tail = nullptr;
        std::int32_t count = 0;
    };

    ObjectList* ListOf(std::int8_t index);
    void Append(std::int8_t index, IGameObj* object);
    void Unlink(IGameObj* object);
    void Destroy(IGameObj* object);
    void DestroyEverything();
    bool LoadList(Deserializer& in, std::int32_t kind);
    bool LoadEntry(Deserializer& in, std::int32_t kind, std::int32_t& itemCategory);

    static CGameObjManager* instance_;

    std::uint32_t& idCounter_;
    std::array<std::unique_ptr<Kavra::CTexCacheContainer>, kBankCount> banks_;
    std::unique_ptr<Kavra::FileArchiver::KaArchiveManager> actorPack_;
    std::unique_ptr<ScriptManager> scripts_;
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> refusedStatus_; // type, category, rank
    CDungeonMap* map_ = nullptr;
    std::array<ObjectList, kKindCount> lists_{};
    ObjectList retired_{};
    std::array<IGameObjKindHandler*, kKindCount> handlers_{};
    std::unique_ptr<IGameObjKindHandler> effectHandler_;
    std::unique_ptr<IGameObjKindHandler> actorHandler_; // an ActorKindHandler, made by ActorKind
    std::vector<IGameObj*> drawHeap_; // slot 0 unused
    std::vector<IGameObj*> transientDraws_;
    std::unordered_set<const IGameObj*> transientListed_; // what transientDraws_ holds (a crowd's markers are thousands)
    std::vector<IGameObj*> handedInUpdate_;
    std::vector<IGameObj*> updateList_; // the list being updated, as it stood
    std::unique_ptr<std::multimap<std::int32_t, GameObjMessage>> messages_;
    std::int32_t floorType_ = kNormalFloor;
};
