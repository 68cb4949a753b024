/*
 * Turns the plain object pointers given to the slots into actors and pushes the matching action
 * onto the manager. The lambdas capture the manager by reference, so it must outlive every use of
 * the slots. A slot answers with the manager's result, or false when an actor or event it needs is
 * missing.
 */
#include "game/turnactions/TurnActionSlots.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "game/turnactions/CDetonateAction.h"
#include "game/turnactions/CEventAction.h"
#include "game/turnactions/CSwapAction.h"
#include "game/turnactions/CTalkAction.h"

namespace {

CActor* TurnActionSlotsAsActor(IGameObj* object)
{
    // The type tag is checked before the static_cast. Null and objects of another type both come
    // out as null, so callers need a single test.
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

} // namespace

void InstallTurnActionSlots(ActionMakers& makers, CActionManager& manager, IConversationPlayer* conversations,
                            EventImplFactory events)
{
    makers.swap.Set([&manager](IGameObj* actor, IGameObj* other) {
        CActor* self = TurnActionSlotsAsActor(actor);
        CActor* partner = TurnActionSlotsAsActor(other);
        return self && partner && manager.PushAction(new CSwapAction(self, partner));
    });
    makers.talk.Set([&manager, conversations](IGameObj* actor, IGameObj* partner, const char* functionName) {
        CActor* self = TurnActionSlotsAsActor(actor);
        CActor* other = TurnActionSlotsAsActor(partner);
        if (!self || !other)
            return false;
        // A null function name stays an empty optional: a std::string cannot be built from null,
        // and an empty name would be a different value.
        std::optional<std::string> name;
        if (functionName)
            name = functionName;
        return manager.PushAction(new CTalkAction(self, other, conversations, std::move(name)));
    });
    makers.detonate.Set([&manager](IGameObj* actor, GridPoint centre, std::int32_t radius, std::int32_t causeId,
                                   IItemImpl* item, IGameObj* effect) {
        // No actor is required here: a missing or non-actor object goes on as null, and so does an
        // effect that is not a CEffect.
        return manager.PushAction(
            new CDetonateAction(TurnActionSlotsAsActor(actor), centre, radius, causeId, item, dynamic_cast<CEffect*>(effect)));
    });
    makers.event.Set([&manager, events = std::move(events)](IGameObj* actor, IGameObj* object,
                                                            const EventRecord& record) {
        // An empty factory cannot be called, so it is tested first.
        std::unique_ptr<IEventImpl> event = events ? events(record, actor) : nullptr;
        return event && manager.PushAction(new CEventAction(actor, TurnActionSlotsAsActor(object), std::move(event)));
    });
}
