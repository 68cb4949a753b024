// The object manager's actor parts: making an actor and the actor kind's handler.
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>

ActorKindHandler& CGameObjManager::ActorKind()
{
    if (!actorHandler_)
        actorHandler_ = std::make_unique<ActorKindHandler>();
    if (!handlers_[kGameObjActor])
        handlers_[kGameObjActor] = actorHandler_.get();
    return static_cast<ActorKindHandler&>(*actorHandler_);
}

CActor* CGameObjManager::CreateActor(std::int32_t level, std::int32_t rank, std::int32_t category,
                                     std::int32_t type, std::int32_t texType, bool giveItems)
{
    ActorKindHandler& kind = ActorKind();
    auto* actor = new CActor(*this, idCounter_);
    actor->run = &kind.run;
    actor->SetCentre(50, 80);
    actor->SetAnchor(0.5f, 1.0f);
    actor->SetPriority(kPrioritySorted);
    ActorStatus& status = actor->status;
    status.category = static_cast<std::uint8_t>(category);
    status.type = static_cast<std::uint8_t>(type);
    // The still empty definition counts 7 ranks: rank 6 (boss) is the highest.
    status.rank = static_cast<std::uint8_t>(std::clamp(rank, 0, StatusDefinition::kDefaultRankCount - 1));
    status.level = static_cast<std::uint8_t>(std::clamp(level, 0, 99));
    status.facing = 4;
    if (!actor->Setup(texType)) {
        delete actor; // its script was refused, and reported: no character of made-up numbers
        return nullptr;
    }
    actor->SetCategory(category);
    actor->SetActorType(type, false, giveItems);
    actor->PlayMotion(4);
    actor->AcquireSheets();
    Adopt(actor);
    return actor;
}
