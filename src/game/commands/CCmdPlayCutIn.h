#pragma once
// Starts a cut-in and may wait until the cut-in player has finished it.

#include "game/commands/ICommand.h"

class ICutInPlayer;

class CCmdPlayCutIn : public ICommand {
public:
    CCmdPlayCutIn(ICutInPlayer* player, std::int32_t cutInId, bool waitForEnd)
        : player_(player), cutInId_(cutInId), waitForEnd_(waitForEnd)
    {
    }
    std::int32_t GetType() const override { return 23; }
    bool IsBlocking() const override { return waitForEnd_; }
    /// Starts the cut-in.
    void Start() override;
    /// Done at once, or with wait-for-end when the player has finished.
    bool Update(float dt) override;

private:
    ICutInPlayer* player_;
    std::int32_t cutInId_;
    bool waitForEnd_;
};
