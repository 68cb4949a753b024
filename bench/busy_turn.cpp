// A busy turn of floor play: 60 actors walk one step each in one batch while 40 actions
// play lists of 25 presentation commands beside the queue. Reports the CPU time of one
// frame of the turn (median and worst) and of queueing the turn.

#include "engine/thread/Delegator.h"
#include "game/actions/ActAction.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCellMoveAction.h"
#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdWait.h"
#include "support/AsciiFloor.h"
#include "support/BenchReport.h"
#include "support/CpuClock.h"
#include "support/RecordingActor.h"
#include "support/RecordingMapHost.h"
#include "support/ScriptedRandom.h"

#include <algorithm>
#include <string>
#include <vector>

#include <time.h>

namespace {

// Over the run this makes 40 x 60 = 2400 steps and 40 x 40 = 1600 lists, and the frame times of
// all the turns go into one sample.
constexpr int kTurns = 40;
constexpr int kWalkers = 60;
constexpr int kLists = 40;
constexpr int kCommandsPerList = 25;
// Both updates get this fixed step, so game time moves on by 1/60 s a frame however long the frame
// took to compute.
constexpr float kDt = 1.0f / 60.0f;

// Grows by one per call command that runs. A list holds five of them (i = 2, 7, 12, 17, 22), so 40
// turns of 40 lists come to 8000, and the exit code is 1 if none ran.
int touched = 0;
void Touch(int amount)
{
    touched += amount;
}

// An action presenting something on an object with a mixed list of 25 commands.
class ListAction : public ActAction {
public:
    explicit ListAction(IGameObj* target) : target_(target) {}
    std::int32_t GetType() const override { return 5; }
    bool Prepare() override
    {
        // Starts from an empty list, so that preparing the action twice does not leave it with 50
        // commands.
        commands.Clear();
        for (int i = 0; i < kCommandsPerList; ++i) {
            // Starts lie 0.02 s apart while the timed commands last 0.3 s, so many overlap:
            // command 5 runs from 0.10 to 0.40 and command 20 from 0.40 to 0.70.
            const float at = 0.02f * static_cast<float>(i);
            switch (i % 5) {
            case 0:
                commands.AddCommand(new CCmdSetAlpha(target_, 0, 255, at, at + 0.3f));
                break;
            case 1:
                commands.AddCommand(new CCmdMoveLocation(target_, {0, 0}, {100, 50}, at, at + 0.3f,
                                                         CCmdMoveLocation::Smooth));
                break;
            case 2:
                commands.AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&Touch, 1), at));
                break;
            case 3: {
                auto* anim = new CCmdAnim(target_, at);
                anim->AddKey({CCmdAnim::X, CCmdAnim::EaseOut, 40, 1, 0, 0.3f, 0});
                anim->AddKey({CCmdAnim::Alpha, CCmdAnim::Wave, 1, 0.1f, 0, 0.3f, 0});
                commands.AddCommand(anim);
                break;
            }
            default:
                // The flag is true only for i = 24, which lands here because 24 % 5 is 4. With a
                // count that is not a multiple of five, no wait would get it.
                commands.AddCommand(new CCmdWait(i == kCommandsPerList - 1, 0.3f));
                break;
            }
        }
        return true;
    }

private:
    // Borrowed: the action does not free it, so the target has to outlive the action.
    IGameObj* target_;
};

std::vector<std::string> Floor()
{
    // Sixty columns for the walkers and one border cell at either end, 62 in all. Rows 0 and 5
    // become border too, which leaves rows 1 to 4 open.
    std::vector<std::string> rows(6, std::string(kWalkers + 2, '.'));
    for (auto& row : rows)
        row.front() = row.back() = 'H';
    rows.front() = rows.back() = std::string(kWalkers + 2, 'H');
    return rows;
}

} // namespace

int main()
{
    RecordingMapHost host;
    ScriptedRandom random;
    CDungeonMap map(host, random);
    AsciiFloor floor(map);
    host.InstallMakers(floor);
    floor.SetMaker('e', [&](CDungeonMap&, GridPoint) -> IGameObj* {
        return &host.Adopt(std::make_unique<RecordingActor>(host.IdCounter, 3, "walker"));
    });
    std::vector<std::string> objects(6);
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    objects[2] = " " + std::string(kWalkers, 'e');
#pragma GCC diagnostic pop
    if (!floor.Build(Floor(), {}, objects))
        return 1;
    const std::vector<IGameObj*> walkers = floor.Objects('e');
    std::vector<IGameObj*> targets;
    for (int i = 0; i < kLists; ++i)
        targets.push_back(&host.Make(kGameObjEffect, "target"));

    CActionManager actions(&map);
    std::vector<double> frames;
    std::vector<double> queueing;
    for (int turn = 0; turn < kTurns; ++turn) {
        const double start = bench::CpuMicroseconds();
        // The walkers are built in row 2, so even turns send them to row 3 and odd turns back
        // again. The other way round, the first turn would have no distance to cover.
        const std::int32_t row = turn % 2 == 0 ? 3 : 2;
        for (IGameObj* walker : walkers)
            actions.PushAction(new CCellMoveAction(walker, {walker->cell.x, row}));
        for (IGameObj* target : targets)
            actions.PushConcurrentAction(new ListAction(target));
        // Covers making and pushing 100 actions. A list's commands are made in Prepare, not in its
        // constructor, so their cost falls wherever Prepare is called.
        queueing.push_back(bench::CpuMicroseconds() - start);
        // A turn ends only when Update has returned true and no concurrent action is left, so the
        // next one starts with nothing left over. As idle begins false, each turn records at least
        // one frame, which the indexing below relies on.
        for (bool idle = false; !idle || actions.ConcurrentCount() != 0;) {
            const double frameStart = bench::CpuMicroseconds();
            idle = actions.Update(kDt);
            actions.UpdateConcurrent(kDt);
            frames.push_back(bench::CpuMicroseconds() - frameStart);
        }
    }
    // Sorted so that a percentile is an index: of 1000 frames, the median is number 500 and the
    // 95th percentile number 950.
    std::sort(frames.begin(), frames.end());
    std::sort(queueing.begin(), queueing.end());
    bench::Report("busy turn (60 walks, 40 lists of 25 commands), CPU per frame, median", frames[frames.size() / 2], "us");
    bench::Report("busy turn, CPU per frame, 95th percentile", frames[frames.size() * 95 / 100], "us");
    bench::Report("busy turn, CPU per frame, worst", frames.back(), "us");
    bench::Report("busy turn, frames per turn", static_cast<double>(frames.size()) / kTurns, "frames");
    bench::Report("busy turn, queueing the turn, median", queueing[queueing.size() / 2], "us");
    return touched > 0 ? 0 : 1;
}
