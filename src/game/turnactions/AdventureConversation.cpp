/*
 * Forwards a talk's requests: coroutines go to the script manager, while starting a script and
 * asking for its state go to the story player.
 */
#include "game/turnactions/AdventureConversation.h"

#include "adventure/AdventurePlayer.h"
#include "app/ScriptArgument.h"
#include "app/ScriptManager.h"

#include <vector>

CoroutineHandle* AdventureConversation::CreateCoroutine() { return scripts_.CreateCoroutine(); }

void AdventureConversation::ReleaseCoroutine(CoroutineHandle* handle) { scripts_.ReleaseCoroutine(handle); }

bool AdventureConversation::StartScript(CoroutineHandle* handle, const std::string& name, std::int32_t objectId)
{
    // The script receives the object id as its single argument.
    const std::vector<ScriptArgument> arguments{ScriptArgument::Integer(objectId)};
    return player_.StartScript(&arguments, handle, name.c_str());
}

std::int32_t AdventureConversation::GetState() const { return player_.GetState(); }
