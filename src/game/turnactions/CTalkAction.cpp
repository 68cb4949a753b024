/*
 * Plays a conversation script for as long as the action lasts. Begin creates a coroutine and tries
 * to start the script on it, Update polls the player's state, and End releases the coroutine and
 * clears the pointer, so the destructor releases it only when End has not run.
 */
#include "game/turnactions/CTalkAction.h"

#include "game/actors/CActor.h"
#include "game/turnactions/FaceEachOther.h"
#include "game/turnactions/IConversationPlayer.h"

CTalkAction::CTalkAction(CActor* actor, CActor* partner, IConversationPlayer* player,
                         std::optional<std::string> functionName)
    : ActAction(actor), self_(actor), partner_(partner), player_(player), functionName_(std::move(functionName))
{
}

CTalkAction::~CTalkAction()
{
    if (coroutine_ && player_)
        player_->ReleaseCoroutine(coroutine_);
}

std::string CTalkAction::ScriptName() const
{
    // A given name wins even when it is empty; Begin then starts no script and the talk ends on
    // its first update.
    if (functionName_)
        return *functionName_;
    switch (partner_->GetCategory()) {
    case kActorNonPlayer:
        return partner_->statusDef.npcTalkScript;
    case kActorFriend:
        return partner_->statusDef.friendTalkScript;
    default:
        return {};
    }
}

void CTalkAction::Begin()
{
    running = true;
    FaceEachOther(*self_, *partner_);
    if (!player_)
        return;
    coroutine_ = player_->CreateCoroutine();
    const std::string name = ScriptName();
    if (!name.empty())
        started_ = player_->StartScript(coroutine_, name, partner_->GetId());
}

bool CTalkAction::Update(float)
{
    // A talk that started nothing is over on its first frame.
    return !started_ || !player_ || player_->GetState() < 2;
}

void CTalkAction::End()
{
    if (coroutine_ && player_)
        player_->ReleaseCoroutine(coroutine_);
    coroutine_ = nullptr;
    running = false;
}
