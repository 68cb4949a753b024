#include "items/CTrapImpl.h"

#include "game/actors/CActor.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCommandController.h"

#include <string>

namespace {

void Log(CCommandController* commands, CActor* actor, const std::string& text)
{
    if (!commands)
        return;
    IMessageWindow* window = actor && actor->run ? actor->run->messages : nullptr;
    commands->AddCommand(new CCmdLogMessage(window, text, 0.0f));
}

} // namespace

bool CTrapImpl::LoadParams()
{
    revealed = GetKind() == kWarpTrap || GetKind() == kSukimaTrap ? 1 : 0;
    forced = 0;
    return true;
}

bool CTrapImpl::Trigger(CCommandController* commands, CActor* actor)
{
    Log(commands, actor, std::string(GetName()) + "を、ふんでしまった！");
    return true;
}

bool CTrapImpl::Miss(CCommandController* commands, CActor* actor)
{
    Log(commands, actor, std::string(GetName()) + "は、作動しなかった。");
    return true;
}

bool CTrapImpl::TriggerStep(CCommandController& commands, std::intptr_t actor)
{
    return Trigger(&commands, reinterpret_cast<CActor*>(actor));
}

bool CTrapImpl::MissStep(CCommandController& commands, std::intptr_t actor)
{
    return Miss(&commands, reinterpret_cast<CActor*>(actor));
}

bool RollTrigger(CTrapImpl* trap, CActor*)
{
    return trap != nullptr;
}
