#pragma once
// Starts a conversation script with the one talked to: both turn to each other, and the
// action lasts while the story scene runs.

#include "game/actions/ActAction.h"

#include <optional>
#include <string>

class CActor;
class IConversationPlayer;
struct CoroutineHandle;

class CTalkAction : public ActAction {
public:
    /// Without a function name the partner's own talk script is used (a non-player's or a
    /// friend's; none for other categories).
    CTalkAction(CActor* actor, CActor* partner, IConversationPlayer* player,
                std::optional<std::string> functionName = std::nullopt);
    ~CTalkAction() override;
    std::int32_t GetType() const override { return 2; }
    bool Prepare() override { return true; }
    /// Both turn, a coroutine is made and the script (if any) starts with the partner's id.
    void Begin() override;
    /// Done once no scene runs.
    bool Update(float dt) override;
    /// Releases the coroutine.
    void End() override;

private:
    std::string ScriptName() const;

    CActor* self_;
    CActor* partner_;
    IConversationPlayer* player_;
    std::optional<std::string> functionName_;
    CoroutineHandle* coroutine_ = nullptr;
    bool started_ = false;
};
