/*
 * Adapts the script manager and the story player to IConversationPlayer, so that a talk depends on
 * that interface alone.
 */
#pragma once
// The run's script manager and story player as a talk sees them.

#include "game/turnactions/IConversationPlayer.h"

class AdventurePlayer;
class ScriptManager;

class AdventureConversation final : public IConversationPlayer {
public:
    AdventureConversation(ScriptManager& scripts, AdventurePlayer& player) : scripts_(scripts), player_(player) {}
    CoroutineHandle* CreateCoroutine() override;
    void ReleaseCoroutine(CoroutineHandle* handle) override;
    bool StartScript(CoroutineHandle* handle, const std::string& name, std::int32_t objectId) override;
    std::int32_t GetState() const override;

private:
    // Neither object is owned; both must outlive this adapter.
    ScriptManager& scripts_;
    AdventurePlayer& player_;
};
