/*
 * Owns the floor's objects in linked lists, one per kind, plus a retired list, and an object's
 * listIndex_ tells which one holds it. Objects enter through CreateEffect or Adopt, move to the
 * retired list through Retire, and are deleted only when that list is emptied, so code walking the
 * floor can retire objects without freeing them. Kind handlers supply what differs between kinds:
 * save heads, creation, release and visibility. The same lists feed updating, layered drawing,
 * saving and loading, and the turn-keyed message queue finds its targets by searching them.
 */
#include "game/objects/CGameObjManager.h"

#include "app/Deserializer.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "app/Serializer.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/ScriptEnumTable.h"
#include "game/objects/CEffect.h"
#include "game/objects/EffectRecord.h"
#include "game/objects/GameObjDrawView.h"
#include "game/objects/GameObjHead.h"
#include "game/objects/IGameObjKindHandler.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <iterator>

CGameObjManager* CGameObjManager::instance_ = nullptr;

namespace {

using Kavra::Graphics::IKavraSpriteDraw;
using Kavra::Graphics::KaRectF;

// The status scripts' enumerations, in the order they are published.
const char* const kStatusScriptEnums[] = {
    "eGV", "eGF", "eDirectionType", "eActorCategory", "eActorRank", /* eActorScaling */ "eActorType",
    "eActorRace", "eConditionType", "eStableState", "eGrowthType", "eActorTexType", "eItemCategory",
    "eItemFlags", "eWeaponType", "eShieldType", "eAmuletType", "eFoodType", "eDrugType", "eCardType",
    "eTagType", "eSukimaType", "eOrbType", "eOtherType", "eTrapType", "ePowerType", "eNewspaperType",
};

// The actor sizes the status scripts name: scale factors, with the count of sizes.
void RegisterActorScaling(lua_State* state)
{
    // The new table stays on top of the stack while it is filled, so each value pushed above it
    // leaves the table at index -2.
    lua_newtable(state);
    const struct { const char* name; lua_Number value; } kScales[] = {{"Small", 0.6}, {"Middle", 1.0}, {"Large", 1.4}};
    for (const auto& scale : kScales) {
        lua_pushnumber(state, scale.value);
        lua_setfield(state, -2, scale.name);
    }
    lua_pushinteger(state, static_cast<lua_Integer>(std::size(kScales)));
    lua_setfield(state, -2, "MaxScaling");
    // Setting the global pops the table, which leaves the stack as it was on entry.
    lua_setfield(state, LUA_GLOBALSINDEX, "eActorScaling");
}

void RegisterStatusScriptEnums(lua_State* state)
{
    for (const char* name : kStatusScriptEnums) {
        // A name without a table is skipped. The scaling table is built by hand, so it is slotted
        // in right after eActorRank to keep the published order.
        if (const ScriptEnumTable* table = ScriptEnumTable::Find(name))
            table->Register(state);
        if (std::string_view(name) == "eActorRank")
            RegisterActorScaling(state);
    }
}

constexpr float kGameObjManagerCellPixels = 100.0f;
constexpr float kGroundDepthOffset = 85.0f; // objects other than actors sort by their cell's foot

float Depth(const IGameObj& object)
{
    // Example: an object in cell row 3 has depth 385, so an actor at y = 390 is drawn over it and
    // one at y = 380 behind it.
    if (object.GetGameObjType() == kGameObjActor)
        return object.position.y;
    return static_cast<float>(object.cell.y) * kGameObjManagerCellPixels + kGroundDepthOffset;
}

// True when a is drawn after b.
bool DrawsAfter(const IGameObj& a, const IGameObj& b)
{
    const float depthA = Depth(a);
    const float depthB = Depth(b);
    if (depthA != depthB)
        return depthA > depthB;
    // Depths are equal here, so for two actors the y terms match and the larger x is drawn later.
    // For other pairs neither comes after the other, and the heap promises no order between them.
    if (a.GetGameObjType() == kGameObjActor && b.GetGameObjType() == kGameObjActor)
        return a.position.x + a.position.y > b.position.x + b.position.y;
    return false;
}

bool InView(const IGameObj& object, const KaRectF& view)
{
    KaRectF rect;
    object.GetSpriteRect(rect, object.position);
    // The edges are half open: a sprite that ends exactly at the view's left or top edge is out,
    // while one that starts at its right or bottom edge still counts as in.
    return rect.left <= view.right && rect.right > view.left && rect.top <= view.bottom && rect.bottom > view.top;
}

bool Shown(const IGameObj& object) { return object.visible && object.alpha > 0; }

// A 1-based binary heap ordered by depth: popping gives the top of the screen first. It
// grows past its first 1023 places, so a crowded floor still draws every object in order.
class DrawHeap {
public:
    // The heap works in a vector borrowed from the caller and clears it first, which keeps its
    // capacity between frames. Two heaps over the same vector must not be alive together.
    explicit DrawHeap(std::vector<IGameObj*>& slots) : slots_(slots)
    {
        slots_.clear();
        slots_.push_back(nullptr); // slot 0 unused
    }
    void Push(IGameObj* object)
    {
        slots_.push_back(object);
        // Sifts the new object up while its parent should be drawn after it; the parent of slot 5
        // is slot 2.
        std::size_t child = slots_.size() - 1;
        while (child > 1 && DrawsAfter(*slots_[child / 2], *slots_[child])) {
            std::swap(slots_[child / 2], slots_[child]);
            child /= 2;
        }
    }
    IGameObj* Pop()
    {
        if (slots_.size() <= 1)
            return nullptr;
        IGameObj* top = slots_[1];
        // The last object fills the root and then sinks. With a single object this is a
        // self-assignment, and the loop below ends at once because no child is in range.
        slots_[1] = slots_.back();
        slots_.pop_back();
        const std::size_t count = slots_.size() - 1;
        std::size_t parent = 1;
        for (;;) {
            std::size_t smallest = parent;
            // Picks the earliest drawn of the parent and its one or two children. The test against
            // count keeps a missing right child from being read.
            for (std::size_t child = parent * 2; child <= parent * 2 + 1 && child <= count; ++child)
                if (DrawsAfter(*slots_[smallest], *slots_[child]))
                    smallest = child;
            if (smallest == parent)
                break;
            std::swap(slots_[parent], slots_[smallest]);
            parent = smallest;
        }
        return top;
    }

private:
    std::vector<IGameObj*>& slots_;
};

// Effects need no kind-specific rules: the head is the effect id, the texture its own.
class EffectKindHandler : public IGameObjKindHandler {
public:
    void WriteHead(const IGameObj& object, GameObjHead& head) const override
    {
        head.words[0] = static_cast<const CEffect&>(object).GetEffectId();
    }
    IGameObj* CreateFromHead(CGameObjManager& manager, const GameObjHead& head) override
    {
        return manager.CreateEffect(head.words[0]);
    }
    void Release(CGameObjManager& manager, IGameObj& object) override
    {
        auto& effect = static_cast<CEffect&>(object);
        // Gives back the entry that CreateEffect acquired. The release goes by the effect's
        // present id, so after SetEffectId the bank entry must have been swapped to match.
        if (Kavra::CTexCacheContainer* bank = manager.GetBank(CGameObjManager::kEffectBank); bank && effect.GetTexture())
            bank->Release(effect.GetEffectId());
        effect.SetTextureEntry(nullptr);
    }
};

} // namespace

CGameObjManager::CGameObjManager(std::uint32_t& idCounter)
    : idCounter_(idCounter), effectHandler_(std::make_unique<EffectKindHandler>())
{
    // Only effects have a handler from the start; objects of another kind are refused by Adopt
    // until SetKindHandler has named one.
    handlers_[kGameObjEffect] = effectHandler_.get();
    drawHeap_.reserve(kDrawHeapCapacity);
}

CGameObjManager::~CGameObjManager()
{
    // Runs while the banks and handlers still exist, because destroying an object calls its
    // handler, which may release a texture into a bank.
    DestroyEverything();
    if (instance_ == this)
        instance_ = nullptr;
}

bool CGameObjManager::LoadResources(std::int32_t actorTexType, CDungeonMap* map,
                                    const std::function<void(ScriptManager&)>& addCommands)
{
    // The order of the names must match the bank constants, since those index the same array.
    const char* const kBankNames[kBankCount] = {
        actorTexType == 0 ? "actor_dds.cat" : "actor_tga.cat", "item_weapon.cat", "item_shield.cat",
        "effect.cat", "dungeon_items.cat", "landform.cat",
    };
    for (std::int32_t bank = 0; bank < kBankCount; ++bank)
        if (!banks_[bank]) // an actor's bank entry holds every sheet of the actor
            banks_[bank] = std::make_unique<Kavra::CTexCacheContainer>(kBankNames[bank], bank == kActorBank);

    map_ = map;
    if (!actorPack_) {
        // The pack is stored only after it has opened, so a failure leaves the member null and a
        // later call tries again. The script state below follows the same pattern.
        auto pack = std::make_unique<Kavra::FileArchiver::KaArchiveManager>();
        if (!OpenScriptPack(*pack, "actor.spk"))
            return false;
        actorPack_ = std::move(pack);
    }
    if (!scripts_) {
        auto scripts = std::make_unique<ScriptManager>();
        if (addCommands)
            addCommands(*scripts);
        if (!scripts->Init()) {
            LuaReportError("actor.spk", "the status-script state cannot be made");
            return false;
        }
        RegisterStatusScriptEnums(scripts->GetState());
        scripts_ = std::move(scripts);
    }
    return true;
}

bool CGameObjManager::HasActorScript(std::int32_t actorType) const
{
    // The actor type is used directly as the entry index in the pack; the sign is tested before
    // the cast, which would turn -1 into a huge index.
    return actorPack_ && actorType >= 0 && static_cast<std::uint32_t>(actorType) < actorPack_->GetEntryCount();
}

bool CGameObjManager::IsStatusRefused(std::int32_t actorType, std::int32_t category, std::int32_t rank) const
{
    // Matches the exact triple: refusing type 5, category 3, rank 1 says nothing about rank 2.
    return refusedStatus_.count({actorType, category, rank}) > 0;
}

void CGameObjManager::KeepStatusRefused(std::int32_t actorType, std::int32_t category, std::int32_t rank)
{
    refusedStatus_.insert({actorType, category, rank});
}

bool CGameObjManager::RunActorScript(std::int32_t actorType, std::string* why)
{
    // The reason goes to the caller when it passed a string, and to the error report otherwise,
    // never to both.
    auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        else
            LuaReportError("actor.spk", reason);
        return false;
    };
    if (!actorPack_ || !scripts_ || actorType < 0 || static_cast<std::uint32_t>(actorType) >= actorPack_->GetEntryCount())
        return fail("no status script for that actor type");
    const auto index = static_cast<std::uint32_t>(actorType);
    std::uint32_t size = 0;
    // A preloaded pack lends its block; a pack read entry by entry hands over a copy.
    if (const std::uint8_t* lent = actorPack_->GetEntryData(index, &size))
        return LuaRunChunk(scripts_->GetState(), lent, size, why);
    // The copy comes from the C allocator, so it is released with free, after the chunk has run.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> owned(actorPack_->ReadEntry(index, &size), &std::free);
    if (!owned)
        return fail("the status script cannot be read");
    return LuaRunChunk(scripts_->GetState(), owned.get(), size, why);
}

void CGameObjManager::SetKindHandler(std::int32_t kind, IGameObjKindHandler* handler)
{
    // Keeps the pointer without taking ownership, so the handler must outlive the objects of its
    // kind. A kind out of range is ignored.
    if (kind >= 0 && kind < kKindCount)
        handlers_[kind] = handler;
}

IGameObjKindHandler* CGameObjManager::GetKindHandler(std::int32_t kind) const
{
    return kind >= 0 && kind < kKindCount ? handlers_[kind] : nullptr;
}

CEffect* CGameObjManager::CreateEffect(std::int32_t effectId)
{
    // An unknown id is turned away before the constructor runs, so no object id is used up for it.
    if (!EffectRecord::Find(effectId))
        return nullptr;
    auto* effect = new CEffect(*this, idCounter_, effectId);
    effect->SetPriority(kPrioritySorted);
    effect->SetCentre(0, 0);
    effect->SetAnchor(0.5f, 0.5f);
    // Without a bank the effect still lives and plays its clock, but has no texture and draws
    // nothing.
    if (Kavra::CTexCacheContainer* bank = banks_[kEffectBank].get())
        effect->SetTextureEntry(bank->Acquire(effectId, true));
    Append(kGameObjEffect, effect);
    return effect;
}

bool CGameObjManager::Adopt(IGameObj* object)
{
    // On success the manager owns the object; on false it stays with the caller. An object already
    // in a list is refused, since linking it twice would break both chains.
    if (!object || object->listIndex_ != IGameObj::kNoList)
        return false;
    const std::int32_t kind = object->GetGameObjType();
    // Save calls the handler of each listed object without testing it, so a kind without a handler
    // must not get in.
    if (kind < 0 || kind >= kKindCount || !handlers_[kind])
        return false;
    Append(static_cast<std::int8_t>(kind), object);
    return true;
}

CGameObjManager::ObjectList* CGameObjManager::ListOf(std::int8_t index)
{
    // Maps a list index to its list; an index that is neither the retired list nor a valid kind,
    // such as that of an unlisted object, gives null.
    if (index == IGameObj::kRetiredList)
        return &retired_;
    if (index >= 0 && index < kKindCount)
        return &lists_[static_cast<std::size_t>(index)];
    return nullptr;
}

void CGameObjManager::Append(std::int8_t index, IGameObj* object)
{
    // The index must name a list and the object must be in none, as its links are overwritten.
    // Adding at the tail keeps the order of arrival, which updates and saves follow.
    ObjectList& list = *ListOf(index);
    object->prev_ = list.tail;
    object->next_ = nullptr;
    if (list.tail)
        list.tail->next_ = object;
    else
        list.head = object;
    list.tail = object;
    ++list.count;
    object->listIndex_ = index;
}

void CGameObjManager::Unlink(IGameObj* object)
{
    ObjectList* list = ListOf(object->listIndex_);
    // An object in no list is left alone, so unlinking it again does no harm.
    if (!list)
        return;
    if (object->prev_)
        object->prev_->next_ = object->next_;
    else
        list->head = object->next_;
    if (object->next_)
        object->next_->prev_ = object->prev_;
    else
        list->tail = object->prev_;
    --list->count;
    object->prev_ = object->next_ = nullptr;
    object->listIndex_ = IGameObj::kNoList;
}

IGameObj* CGameObjManager::FindById(std::int32_t id) const
{
    // Searches the kind lists but not the retired one, so an object can no longer be found from
    // the moment it is retired.
    for (const ObjectList& list : lists_)
        for (IGameObj* object = list.head; object; object = object->next_)
            if (object->id == id)
                return object;
    return nullptr;
}

void CGameObjManager::Retire(IGameObj* object)
{
    // Only a listed object moves: a second retire, or one of an object never listed, would
    // tear the lists apart.
    if (!object || object->listIndex_ < 0 || object->listIndex_ >= kKindCount)
        return;
    // Unlinking must come first: Append overwrites the very links needed to close the gap in the
    // old list.
    Unlink(object);
    Append(IGameObj::kRetiredList, object);
}

void CGameObjManager::RetireAll(bool keepParty)
{
    for (std::int32_t kind = 0; kind < kKindCount; ++kind) {
        const IGameObjKindHandler* handler = handlers_[kind];
        IGameObj* object = lists_[kind].head;
        while (object) {
            // Read before Retire, which appends the object to the retired list and so sets its
            // next link to null; the walk would otherwise stop there.
            IGameObj* next = object->next_;
            // An object stays only when its kind has a handler that says so; kinds without a
            // handler are retired even when the party is kept.
            if (!(keepParty && handler && handler->StaysWithParty(*object)))
                Retire(object);
            object = next;
        }
    }
}

void CGameObjManager::Destroy(IGameObj* object)
{
    Unlink(object);
    // Queued messages die with their target, whatever its kind.
    CancelMessages(object->id, -1);
    // Removes any reference to the object from the drawing hand-ins. This step and the handler's
    // release both need the object, so they precede the delete.
    ForgetTransientDraw(object);
    if (IGameObjKindHandler* handler = GetKindHandler(object->GetGameObjType()))
        handler->Release(*this, *object);
    delete object;
}

void CGameObjManager::DestroyRetired(ITurnHooks*)
{
    // Starts again from the head each time, because Destroy unlinks the object it is given;
    // objects retired by a release on the way are caught too.
    while (retired_.head)
        Destroy(retired_.head);
}

void CGameObjManager::ClearAll(bool keepParty)
{
    // Pending jobs are dropped and running ones waited for, so no worker is busy while objects are
    // deleted and their textures released.
    WorkerThreadPool::CancelPending();
    WorkerThreadPool::WaitIdle();
    RetireAll(keepParty);
    DestroyRetired(nullptr);
}

void CGameObjManager::DestroyEverything()
{
    RetireAll(false);
    DestroyRetired(nullptr);
    // These containers only refer to objects, so they are emptied without deleting anything.
    transientDraws_.clear();
    transientListed_.clear();
    handedInUpdate_.clear();
}

void CGameObjManager::UpdateAll(float seconds)
{
    // Updates may retire objects (an effect its own end, an actor another): each list is
    // taken as it stands, and an object that left it before its turn is skipped.
    handedInUpdate_.clear();
    for (std::int32_t kind = 0; kind < kKindCount; ++kind) {
        // The copy stays valid because retired objects are not freed until DestroyRetired, which
        // must not run during this pass. An object added to the kind being updated waits for the
        // next call, while one added to a later kind is updated in this one.
        updateList_.clear();
        for (IGameObj* object = lists_[kind].head; object; object = object->next_)
            updateList_.push_back(object);
        for (IGameObj* object : updateList_)
            if (object->listIndex_ == kind)
                object->Update(seconds);
    }
}

void CGameObjManager::DrawObjects(IKavraSpriteDraw& drawer, const GameObjDrawView& view)
{
    const FloatPoint& camera = view.camera;
    // A kind without a handler counts as shown, but has no floor sprite to draw.
    auto isShown = [&](const IGameObj& object) {
        const IGameObjKindHandler* handler = handlers_[object.GetGameObjType()];
        return !handler || handler->IsShown(object, view);
    };
    auto floorSprite = [&](IGameObj& object) {
        IGameObjKindHandler* handler = handlers_[object.GetGameObjType()];
        return handler && handler->DrawFloorSprite(object, drawer, camera);
    };
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.Begin();

    // Lays down the ground layer first: landform and item floor sprites, then ground effects, then
    // the objects handed in for this frame. A blind leader sees none of it.
    if (!view.leaderBlind) {
        for (IGameObj* object = lists_[kGameObjLandform].head; object; object = object->next_)
            if (object->visible && InView(*object, view.view))
                floorSprite(*object);
        for (IGameObj* object = lists_[kGameObjItem].head; object; object = object->next_)
            if (object->priority == kPrioritySorted && Shown(*object) && InView(*object, view.view) &&
                view.SeesCell(object->cell) && isShown(*object))
                floorSprite(*object);
        for (IGameObj* object = lists_[kGameObjEffect].head; object; object = object->next_)
            if (object->priority == kPriorityGround && Shown(*object))
                object->Draw(drawer, camera);
        for (IGameObj* object : transientDraws_)
            if (Shown(*object) && InView(*object, view.view))
                object->Draw(drawer, camera);
    }
    // Emptied even when a blind leader kept them from being drawn, so a hand-in never lasts beyond
    // one frame.
    transientDraws_.clear();
    transientListed_.clear();

    DrawHeap heap(drawHeap_);
    if (view.leaderBlind) {
        // The leader goes in without the visibility and view tests the others must pass, and is
        // the only object in the heap.
        if (view.leader)
            heap.Push(view.leader);
    } else {
        for (IGameObj* object = lists_[kGameObjActor].head; object; object = object->next_)
            if (object->visible && InView(*object, view.view) && view.SeesCell(object->cell) && isShown(*object))
                heap.Push(object);
        for (IGameObj* object = lists_[kGameObjEffect].head; object; object = object->next_)
            if (object->priority == kPrioritySorted && Shown(*object) && InView(*object, view.view))
                heap.Push(object);
        for (IGameObj* object = lists_[kGameObjItem].head; object; object = object->next_)
            if (object->priority == kPrioritySorted && Shown(*object) && InView(*object, view.view) &&
                view.SeesCell(object->cell) && isShown(*object))
                heap.Push(object);
        for (IGameObj* object = lists_[kGameObjLandform].head; object; object = object->next_)
            if (object->visible && InView(*object, view.view) && view.SeesCell(object->cell) && isShown(*object))
                heap.Push(object);
    }
    // Objects come out from the top of the screen down, so those nearer the bottom cover the ones
    // behind them.
    while (IGameObj* object = heap.Pop())
        object->Draw(drawer, camera);

    if (!view.leaderBlind) {
        // Raised items skip the sorted pass and the test for cells in sight. Their floor sprite is
        // drawn here, just before the item itself, since the ground layer took only sorted items.
        for (IGameObj* object = lists_[kGameObjItem].head; object; object = object->next_)
            if (object->priority == kPriorityAboveSorted && Shown(*object) && InView(*object, view.view) &&
                isShown(*object)) {
                floorSprite(*object);
                object->Draw(drawer, camera);
            }
        for (IGameObj* object = lists_[kGameObjEffect].head; object; object = object->next_)
            if (object->priority == kPriorityAboveSorted && Shown(*object) && InView(*object, view.view))
                object->Draw(drawer, camera);
    }
    drawer.End();
}

void CGameObjManager::DrawPopups(IKavraSpriteDraw& drawer, const GameObjDrawView& view)
{
    IGameObjKindHandler* handler = handlers_[kGameObjActor];
    if (!handler)
        return;
    // Reuses the slots of DrawObjects' heap, which is finished by now. Popups follow the same
    // depth order as the actors, but the handler's IsShown is not asked.
    DrawHeap heap(drawHeap_);
    if (view.leaderBlind) {
        if (view.leader)
            heap.Push(view.leader);
    } else {
        for (IGameObj* object = lists_[kGameObjActor].head; object; object = object->next_)
            if (object->visible && InView(*object, view.view) && view.SeesCell(object->cell))
                heap.Push(object);
    }
    drawer.Begin();
    while (IGameObj* object = heap.Pop())
        handler->DrawPopups(*object, drawer, view.camera);
    drawer.End();
}

void CGameObjManager::DrawTopEffects(IKavraSpriteDraw& drawer, const GameObjDrawView& view)
{
    drawer.Begin();
    // The top layer has neither a view test nor a blindness test, so these effects show even when
    // the leader is blind.
    for (IGameObj* object = lists_[kGameObjEffect].head; object; object = object->next_)
        if (object->priority == kPriorityTop && Shown(*object))
            object->Draw(drawer, view.camera);
    drawer.End();
}

IGameObj* CGameObjManager::First(std::int32_t kind) const
{
    return kind >= 0 && kind < kKindCount ? lists_[kind].head : nullptr;
}

// Follows the live link, so a caller that retires objects during a walk must fetch the next one
// first.
IGameObj* CGameObjManager::Next(const IGameObj* object) { return object ? object->next_ : nullptr; }

std::int32_t CGameObjManager::Count(std::int32_t kind) const
{
    return kind >= 0 && kind < kKindCount ? lists_[kind].count : 0;
}

void CGameObjManager::Save(Serializer& out) const
{
    for (std::int32_t kind = 0; kind < kKindCount; ++kind) {
        // Each kind writes its count even when it is zero, because Load reads the sections by
        // position. Retired objects are not saved.
        out.WriteDword(static_cast<std::uint32_t>(lists_[kind].count));
        const IGameObjKindHandler* handler = handlers_[kind];
        for (const IGameObj* object = lists_[kind].head; object; object = object->next_) {
            GameObjHead head;
            // The head goes before the object's own record, since loading needs it to create the
            // object that then reads the rest.
            handler->WriteHead(*object, head);
            for (std::size_t word = 0; word < GameObjHead::WordsOf(kind); ++word)
                out.WriteDword(static_cast<std::uint32_t>(head.words[word]));
            object->Save(out);
        }
    }
}

void CGameObjManager::Load(Deserializer& in)
{
    // Every creation below takes a fresh id that the loaded one replaces: the counter must
    // not move.
    const std::uint32_t counter = idCounter_;
    bool loaded = true;
    // Stops at the first section that fails, as the reader's position means nothing after that.
    // Nothing is cleared beforehand, so loaded objects join whatever the lists hold.
    for (std::int32_t kind = 0; kind < kKindCount && loaded; ++kind)
        loaded = LoadList(in, kind);
    idCounter_ = counter;
    // A load is all or nothing: any failure empties the whole floor, including objects that were
    // read well.
    if (!loaded || in.Failed()) {
        in.MarkFailed();
        DestroyEverything();
        return;
    }
    // Runs once all kinds are in place, so a handler can look up objects of another kind.
    for (IGameObjKindHandler* handler : handlers_)
        if (handler)
            handler->AfterLoad(*this);
}

bool CGameObjManager::LoadList(Deserializer& in, std::int32_t kind)
{
    const std::uint32_t stored = in.ReadDword();
    if (in.Failed())
        return false;
    // A count with the empty-list bit set means no entries, whatever its other bits say.
    const std::uint32_t count = (stored & kEmptyListBit) ? 0 : stored;
    // Each entry holds at least its head and the shortest floor-object record.
    const std::size_t leastEntry = GameObjHead::WordsOf(kind) * 4 + IGameObj::kLegacyRecordBytes;
    // Rejects a damaged count before anything is created. Dividing avoids the overflow a product
    // could have: if the least entry were 40 bytes, 100 remaining bytes would allow 2 entries and
    // refuse 3.
    if (count > in.Remaining() / leastEntry)
        return false;
    bool stairsRead = false;
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        std::int32_t category = -1;
        if (!LoadEntry(in, kind, category))
            return false;
        // For other kinds this value is just the first head word, an effect id for instance; it
        // matters only for items, as the next test returns for the rest.
        stairsRead = stairsRead || category == kStairCategory;
    }
    if (kind != kGameObjItem || floorType_ != kNormalFloor)
        return true;
    // A Normal floor's item section goes on past its count until the stairs have been read.
    // The format has no end marker, so only a stairs entry is taken past the count: anything
    // else there is the next section.
    while (!stairsRead && in.Remaining() >= leastEntry) {
        // Peeks at the next entry's first head word and steps back, so LoadEntry or the next
        // section reads it again from the start.
        const std::int32_t mark = in.Position;
        const std::int32_t nextCategory = in.ReadInt();
        in.Position = mark;
        if (nextCategory != kStairCategory)
            break;
        std::int32_t category = -1;
        if (!LoadEntry(in, kind, category))
            return false;
        // Ends the loop, so at most one entry is taken beyond the count.
        stairsRead = true;
    }
    return true;
}

bool CGameObjManager::LoadEntry(Deserializer& in, std::int32_t kind, std::int32_t& itemCategory)
{
    GameObjHead head;
    for (std::size_t word = 0; word < GameObjHead::WordsOf(kind); ++word)
        head.words[word] = in.ReadInt();
    IGameObjKindHandler* handler = handlers_[kind];
    if (in.Failed() || !handler)
        return false;
    // For an effect this both creates and lists the object, so if its record then fails to load,
    // the cleanup in Load finds and deletes it.
    IGameObj* object = handler->CreateFromHead(*this, head);
    if (!object)
        return false;
    object->Load(in);
    itemCategory = head.words[0];
    return !in.Failed();
}

void CGameObjManager::CreateMessageQueue()
{
    // An existing queue is kept with its messages.
    if (!messages_)
        messages_ = std::make_unique<std::multimap<std::int32_t, GameObjMessage>>();
}

void CGameObjManager::ClearMessageQueue()
{
    if (messages_)
        messages_->clear();
}

// Without a queue, delayed messages are refused while immediate ones still reach their object.
void CGameObjManager::DestroyMessageQueue() { messages_.reset(); }

std::int32_t CGameObjManager::SendMessage(std::int32_t objectId, std::int16_t sender, std::int32_t kind,
                                          std::int32_t dueTurn, std::int32_t value)
{
    IGameObj* object = FindById(objectId);
    if (!object)
        return 0;
    const GameObjMessage message{sender, objectId, kind, dueTurn, value};
    // A due turn below 1 means now: the queue is bypassed and the result is the handler's own
    // answer. For a queued message, 1 only says that it was stored.
    if (dueTurn < 1)
        return object->HandleMessage(message) ? 1 : 0;
    if (!messages_)
        return 0;
    messages_->emplace(dueTurn, message); // after the messages already due that turn
    return 1;
}

void CGameObjManager::DeliverDueMessages(std::int32_t turnNumber)
{
    while (messages_ && !messages_->empty()) {
        // The earliest message is fetched afresh each time, so one sent during delivery and
        // already due goes out in this call. At turn 12, messages due at 10 and 12 are delivered
        // and one due at 15 stays.
        auto first = messages_->begin();
        if (first->first > turnNumber || first->first <= 0)
            break;
        // Copied, because erasing the entry destroys the original.
        const GameObjMessage message = first->second;
        messages_->erase(first); // before delivery: the handler may send or cancel messages
        // A message whose target has since been retired is dropped without notice.
        if (IGameObj* object = FindById(message.target))
            object->HandleMessage(message);
    }
}

void CGameObjManager::CancelMessages(std::int32_t objectId, std::int32_t kind)
{
    if (!messages_)
        return;
    // Kind -1 matches all kinds, which is how Destroy clears everything addressed to an object.
    std::erase_if(*messages_, [&](const auto& entry) {
        return entry.second.target == objectId && (kind == -1 || entry.second.kind == kind);
    });
}
