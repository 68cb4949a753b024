#pragma once
// A story player that records the coroutines and scripts a talk asks for; its state is what
// the test sets (2 while a scene runs).

#include "app/ScriptManager.h"
#include "game/turnactions/IConversationPlayer.h"

#include <string>
#include <utility>
#include <vector>

class RecordingConversationPlayer final : public IConversationPlayer {
public:
    CoroutineHandle* CreateCoroutine() override
    {
        ++created;
        return &handle;
    }
    void ReleaseCoroutine(CoroutineHandle*) override { ++released; }
    bool StartScript(CoroutineHandle*, const std::string& name, std::int32_t objectId) override
    {
        started.emplace_back(name, objectId);
        state = sceneRuns ? 2 : 1;
        return sceneRuns;
    }
    std::int32_t GetState() const override { return state; }

    CoroutineHandle handle;
    std::int32_t created = 0;
    std::int32_t released = 0;
    std::vector<std::pair<std::string, std::int32_t>> started;
    std::int32_t state = 1;
    bool sceneRuns = true;
};
