// Groups, frames and ends of command lists played on the frame pump.

#include "CommandPump.h"

#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayVoice.h"
#include "game/commands/CCmdWait.h"
#include "support/RecordingActor.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the update on which it started and lasts a number of updates.
class ProbeCommand : public ICommand {
public:
    ProbeCommand(std::string name, bool blocking, int updates, const std::int64_t& clock, std::vector<std::string>& log)
        : name_(std::move(name)), blocking_(blocking), left_(updates), clock_(clock), log_(log)
    {
    }
    std::int32_t GetType() const override { return 0; }
    bool IsBlocking() const override { return blocking_; }
    void Start() override { log_.push_back(name_ + "@" + std::to_string(clock_)); }
    bool Update(float) override { return --left_ <= 0; }

private:
    std::string name_;
    bool blocking_;
    int left_;
    const std::int64_t& clock_;
    std::vector<std::string>& log_;
};

TEST(CommandController, GroupsEndAtBlockingCommandsAndStartOncePerFrame)
{
    CommandPump pump;
    std::vector<std::string> log;
    std::int64_t clock = 0;
    pump.game.Frame().AddPart("clock", [&](float) { ++clock; });
    // Parts run in order: the controller's update sees the clock of the frame before.
    pump.controller.AddCommand(new ProbeCommand("A", true, 3, clock, log));
    pump.controller.AddCommand(new ProbeCommand("B", false, 1, clock, log));
    pump.controller.AddCommand(new ProbeCommand("C", true, 2, clock, log));
    pump.controller.AddCommand(new ProbeCommand("D", false, 1, clock, log));
    EXPECT_EQ(pump.Play(), 4);
    // A alone (updates 1-3); B and C start in A's last frame (3-4); D in C's last frame (4).
    EXPECT_EQ(log, (std::vector<std::string>{"A@0", "B@2", "C@2", "D@3"}));
}

TEST(CommandController, AListThatFinishesAtOnceTakesTwoGroupsInItsFirstFrameThenOnePerFrame)
{
    CommandPump pump;
    std::vector<std::string> log;
    std::int64_t clock = 0;
    for (const char* name : {"A", "B", "C", "D"})
        pump.controller.AddCommand(new ProbeCommand(name, true, 1, clock, log));
    pump.game.Frame().AddPart("clock", [&](float) { ++clock; });
    // The first frame starts A and B; every later frame one further group.
    EXPECT_EQ(pump.Play(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"A@0", "B@0", "C@1", "D@2"}));
}

TEST(CommandController, AnEmptyListFinishesOnItsFirstUpdate)
{
    CommandPump pump;
    EXPECT_EQ(pump.Play(), 1);
    EXPECT_EQ(pump.controller.GetState(), CCommandController::Finished);
}

TEST(CommandController, WaitsEndWhenAtMostOneFrameIsLeft)
{
    const struct {
        float seconds;
        std::int64_t updates;
    } cases[] = {{0.03f, 1}, {0.125f, 7}, {2 * CommandPump::kDt, 1}};
    for (const auto& c : cases) {
        CommandPump pump;
        pump.controller.AddCommand(new CCmdWait(true, c.seconds));
        EXPECT_EQ(pump.Play(), c.updates) << c.seconds;
    }
}

TEST(CommandController, AVoiceNeverEndsItsGroup)
{
    CommandPump pump;
    pump.controller.AddCommand(new CCmdPlayVoice(nullptr, 7, 0.0f));
    pump.controller.AddCommand(new CCmdWait(false, 0.125f));
    pump.controller.Update(CommandPump::kDt);
    EXPECT_EQ(pump.controller.GetRunningCount(), 1u); // the voice played and ended, the wait runs
    EXPECT_EQ(pump.controller.GetCount(), 2u);
}

TEST(CommandController, TheWatchdogFailsAListThatNeverEnds)
{
    // A wait-for-stop on an animation that never stops.
    std::uint32_t ids = 0;
    RecordingActor actor(ids, 0);
    CommandPump pump;
    pump.game.SetWatchdog(30);
    pump.controller.AddCommand(new CCmdPlayAnim(&actor, 3, true, 0.0f));
    std::int64_t result = 0;
    EXPECT_NONFATAL_FAILURE(result = pump.Play(), "not settled after 30 frames");
    EXPECT_EQ(result, -1);
    // Once the animation stops the list ends on the next update.
    actor.AnimStopped = true;
    EXPECT_EQ(pump.Play(), 31);
    EXPECT_EQ(actor.Anims, std::vector<std::int32_t>{3});
}

} // namespace
