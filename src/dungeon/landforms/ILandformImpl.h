#pragma once
// The behaviour of one landform kind. Its queries answer the map and the attacks (may an
// actor enter, may an item lie, ...); its event hooks fill the command list of the action
// the landform queued for the event and answer true when something was added, so the action
// plays. Rule changes are made by deferred calls inside that list, never while a hook runs.

#include <cstdint>

class CActor;
class CCommandController;
class CDungeonMap;
class CLandform;
class Deserializer;
class IGameObj;
class Serializer;
struct DamageRequest;
struct DamageResult;

class ILandformImpl {
public:
    explicit ILandformImpl(CLandform* owner) : owner_(owner) {}
    virtual ~ILandformImpl() = default;
    ILandformImpl(const ILandformImpl&) = delete;
    ILandformImpl& operator=(const ILandformImpl&) = delete;

    /// Sets the kind's draw size and fresh state.
    virtual void Setup() = 0;
    /// The kind's display name (Shift-JIS).
    virtual const char* GetName() const;
    /// The kind's own record; the base writes and reads nothing.
    virtual void Save(Serializer& out) const;
    virtual void Load(Deserializer& in);
    /// A landform takes no hits: the base does nothing.
    virtual void OnReceiveHit(DamageResult& out, const DamageRequest& request);
    virtual void OnApplyHitResult(const DamageResult& result);
    /// True; nothing asks otherwise.
    virtual bool IsAvailable(std::int32_t a, std::int32_t b, std::int32_t c);

    // Event hooks: true when commands were added.
    virtual bool OnEnter(CCommandController& commands, IGameObj* arriving);
    virtual bool OnLeave(CCommandController& commands, IGameObj* leaving);
    virtual bool OnTurn(CCommandController& commands, CLandform* self);
    virtual bool OnInteract(CCommandController& commands, CActor* actor);
    virtual bool OnStruck(CCommandController& commands, CActor* striker);
    virtual bool OnDig(CCommandController& commands, CActor* digger);

    // Queries.
    virtual bool LetsActorsEnter() const { return true; }
    virtual bool LetsProjectilesPass() const { return true; }
    virtual bool LetsItemsLie() const { return true; }
    virtual bool LetsWalkersPass() const { return true; }
    virtual bool AcceptsThrownItems() const { return false; }
    virtual bool IsBreakable() const { return false; }
    virtual bool CanOpen() const { return false; }
    virtual bool LetsSlidersPass() const { return true; }
    virtual bool AffectsFloatingActors() const { return false; }
    virtual bool CanDig() const { return false; }

    // The queued action's entry points: the argument is the hook's object.
    bool RunEnter(CCommandController& commands, std::intptr_t object);
    bool RunLeave(CCommandController& commands, std::intptr_t object);
    bool RunTurn(CCommandController& commands, std::intptr_t landform);
    bool RunInteract(CCommandController& commands, std::intptr_t actor);
    bool RunStruck(CCommandController& commands, std::intptr_t actor);
    bool RunDig(CCommandController& commands, std::intptr_t actor);

    CLandform* Owner() const { return owner_; }

protected:
    CLandform* owner_;
};

/// The kind object for the landform's kind; null for a number that is no kind.
ILandformImpl* CreateLandformImpl(CLandform* landform);
