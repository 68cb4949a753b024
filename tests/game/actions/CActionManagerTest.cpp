// Queueing, merging, batching and concurrent actions.

#include "ActionFloor.h"

#include "game/actions/ActAction.h"
#include "game/actions/CCellMoveAction.h"
#include "game/actions/CCmdAction.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/eDrawPriority.h"
#include "support/RecordingSpriteDrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells are (column, row) from the top left, so the dots span x 1 to 6 and y 1 to 3. The object
// rows given to Build count the same way: " @" as the second row puts the leader on (1, 1).
const std::vector<std::string> kActionManagerTestRoom = {
    "HHHHHHHH",
    "H......H",
    "H......H",
    "H......H",
    "HHHHHHHH",
};

// An action that keeps a log of what the queue does with it.
struct ProbeLog {
    std::vector<std::string> events;
    int deleted = 0;
};

// Its arguments script the answers the queue gets: prepares is what Prepare returns, and updates
// is how many Update calls it takes to finish.
class ProbeAction : public ActAction {
public:
    ProbeAction(std::string name, ProbeLog& log, IGameObj* actor = nullptr, bool prepares = true, int updates = 1)
        : ActAction(actor), name_(std::move(name)), log_(log), prepares_(prepares), updates_(updates)
    {
    }
    ~ProbeAction() override { ++log_.deleted; }
    std::int32_t GetType() const override { return 5; }
    bool Prepare() override { return prepares_; }
    void Begin() override
    {
        ActAction::Begin();
        log_.events.push_back("begin " + name_);
    }
    bool Update(float) override
    {
        log_.events.push_back("update " + name_);
        // Runs after the log entry, so a hook can tell from the log's size which update it is in,
        // and while the manager is still in the middle of its pass.
        if (onUpdate)
            onUpdate();
        // True means finished. With updates at 2 the first call leaves 1 and returns false, the
        // second leaves 0 and returns true.
        return --updates_ <= 0;
    }

    void Draw(Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&) override { log_.events.push_back("draw " + name_); }
    std::int32_t DrawPriority() const override { return drawPriority; }

    std::function<void()> onUpdate;
    std::int32_t drawPriority = -1;

private:
    std::string name_;
    ProbeLog& log_;
    bool prepares_;
    int updates_;
};

TEST(ActionManager, TwoStepsOfOneActorBecomeOneWalkOccupyingTheLastCellAtOnce)
{
    ActionFloor f;
    ASSERT_TRUE(f.floor.Build(kActionManagerTestRoom, {}, {"", " @", "", ""}));
    RecordingActor& leader = f.Actor('@');
    EXPECT_FALSE(f.actions.IsLastConcurrent()); // an empty queue
    auto* walk = new CCellMoveAction(&leader, {2, 1});
    ASSERT_TRUE(f.actions.PushAction(walk));
    // The second step is folded into the walk already queued, so the count stays at 1 and walk
    // remains the pointer to look at.
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {3, 1})));
    EXPECT_EQ(f.actions.QueuedCount(), 1u);
    EXPECT_EQ(walk->GetPath(), (std::vector<GridPoint>{{1, 1}, {2, 1}, {3, 1}}));
    // No Update has run yet: the push itself moves the actor to the end of its path and frees the
    // cells on the way.
    EXPECT_EQ(leader.cell, (GridPoint{3, 1}));
    EXPECT_EQ(f.map.GetCell(3, 1)->Occupants[kGameObjActor], &leader);
    EXPECT_EQ(f.map.GetCell(2, 1)->Occupants[kGameObjActor], nullptr);
    EXPECT_TRUE(f.actions.IsLastConcurrent());
    // An attack in between keeps the steps apart.
    ProbeLog log;
    ASSERT_TRUE(f.actions.PushAction(new ProbeAction("attack", log, &leader)));
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {4, 1})));
    // Walk, attack, walk. Had the last step looked past the attack and joined the first walk, the
    // count would be 2.
    EXPECT_EQ(f.actions.QueuedCount(), 3u);
}

TEST(ActionManager, WalksJoinTheBatchOfTheActionBeforeThem)
{
    // In order, a is an attack and w a walk; batches are the sizes expected in turn. In "waw" the
    // first walk is a batch of 1, the attack opens a new one and the last walk joins it, giving 1
    // and 2.
    const struct {
        const char* order;
        std::vector<std::size_t> batches;
    } cases[] = {{"aww", {3}}, {"waw", {1, 2}}, {"wwa", {2, 1}}};
    for (const auto& c : cases) {
        ActionFloor f;
        ASSERT_TRUE(f.floor.Build(kActionManagerTestRoom, {}, {"", " eee", "", ""}));
        ProbeLog log;
        std::size_t walker = 0;
        for (const char* kind = c.order; *kind; ++kind) {
            if (*kind == 'a') {
                ASSERT_TRUE(f.actions.PushAction(new ProbeAction("attack", log, nullptr, true, 2)));
            } else {
                RecordingActor& enemy = f.Actor('e', walker++);
                // Each walk gets an enemy of its own, since two steps of one actor would merge
                // into a single action and make the batch smaller.
                ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&enemy, {enemy.cell.x, 2})));
            }
        }
        // Every action lasts more than one frame, so a new batch is seen when it is taken.
        std::vector<std::size_t> batches;
        for (int frame = 0; frame < 200; ++frame) {
            // The phase has to be read before Update: a change from 0 to 1 within one call marks a
            // batch just taken, and BatchCount then gives its size.
            const std::int32_t phase = f.actions.GetPhase();
            const bool idle = f.actions.Update(ActionFloor::kDt);
            if (phase == 0 && f.actions.GetPhase() == 1)
                batches.push_back(f.actions.BatchCount());
            if (idle)
                break;
        }
        EXPECT_EQ(batches, c.batches) << c.order;
    }
}

TEST(ActionManager, ARefusedActionIsDeletedAndNeverBegun)
{
    ActionFloor f;
    ProbeLog log;
    EXPECT_FALSE(f.actions.PushAction(new ProbeAction("queued", log, nullptr, false)));
    EXPECT_FALSE(f.actions.PushConcurrentAction(new ProbeAction("concurrent", log, nullptr, false)));
    // Both pushes take ownership even when they return false, so a caller must not touch or delete
    // a refused action.
    EXPECT_EQ(log.deleted, 2);
    EXPECT_EQ(f.actions.QueuedCount(), 0u);
    EXPECT_EQ(f.actions.ConcurrentCount(), 0u);
    f.actions.UpdateConcurrent(ActionFloor::kDt);
    EXPECT_TRUE(log.events.empty());
}

struct Landform {
    bool Build(CCommandController& /*commands*/, std::intptr_t argument)
    {
        asked = argument;
        return builds;
    }
    bool builds = false;
    std::intptr_t asked = 0;
};

TEST(ActionManager, ACommandListActionPlaysOnlyWhatItsBuilderKeeps)
{
    ActionFloor f;
    Landform landform;
    EXPECT_FALSE(f.actions.PushAction(new CCmdAction<Landform>(&landform, &Landform::Build, 42)));
    // The argument has arrived although no Update has run: the builder is called during the push,
    // and its false answer is what refuses the action.
    EXPECT_EQ(landform.asked, 42);
    EXPECT_EQ(f.actions.QueuedCount(), 0u);
    landform.builds = true;
    auto* action = new CCmdAction<Landform>(&landform, &Landform::Build);
    EXPECT_EQ(action->GetActorId(), -1);
    ASSERT_TRUE(f.actions.PushAction(action));
    EXPECT_EQ(f.PlayQueue(), 1); // an empty list plays in one frame
}

TEST(ActionManager, AnActionPushedWhileConcurrentActionsRunIsUpdatedInTheSamePass)
{
    ActionFloor f;
    ProbeLog log;
    auto* first = new ProbeAction("first", log, nullptr, true, 2);
    first->onUpdate = [&] {
        // The log then holds "begin first" and "update first". By the next update of first it
        // holds five entries, so second is pushed just once.
        if (log.events.size() == 2) // the first update
            f.actions.PushConcurrentAction(new ProbeAction("second", log));
    };
    ASSERT_TRUE(f.actions.PushConcurrentAction(first));
    f.actions.UpdateConcurrent(ActionFloor::kDt);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"begin first", "update first", "begin second", "update second"}));
    // Only second is gone, as it needed one update; first needed two and ends in the next pass.
    EXPECT_EQ(log.deleted, 1);
    f.actions.UpdateConcurrent(ActionFloor::kDt);
    EXPECT_EQ(f.actions.ConcurrentCount(), 0u);
}

TEST(ActionManager, AConcurrentActionWhoseObjectLeftTheFloorEndsUnplayed)
{
    ActionFloor f;
    ASSERT_TRUE(f.floor.Build(kActionManagerTestRoom, {}, {"", " e", "", ""}));
    ProbeLog log;
    RecordingActor& enemy = f.Actor('e');
    // Five updates are asked for, so the action cannot have finished by itself when it disappears
    // after one.
    ASSERT_TRUE(f.actions.PushConcurrentAction(new ProbeAction("drop", log, &enemy, true, 5)));
    f.actions.UpdateConcurrent(ActionFloor::kDt);
    f.host.Retire(&enemy);
    f.actions.UpdateConcurrent(ActionFloor::kDt);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin drop", "update drop"}));
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(f.actions.ConcurrentCount(), 0u);
}

TEST(ActionManager, ClearKeepsConcurrentActionsAndClearAllDeletesEverything)
{
    ActionFloor f;
    ProbeLog log;
    f.actions.PushAction(new ProbeAction("a", log));
    f.actions.PushAction(new ProbeAction("b", log));
    f.actions.Update(0); // a plays (and ends); b waits
    f.actions.PushConcurrentAction(new ProbeAction("c", log, nullptr, true, 9));
    f.actions.Clear();
    EXPECT_EQ(f.actions.QueuedCount(), 0u);
    EXPECT_EQ(f.actions.ConcurrentCount(), 1u);
    // The queue reports idle while c is still running: concurrent actions do not keep it busy.
    EXPECT_TRUE(f.actions.Update(0));
    f.actions.ClearAll();
    // One deletion for each of a, b and c. Clear has left c alone, so its deletion comes from
    // ClearAll.
    EXPECT_EQ(log.deleted, 3);
    EXPECT_EQ(f.actions.ConcurrentCount(), 0u);
}

} // namespace

#include "game/actions/ActionMakers.h"

namespace {

TEST(ActionMakers, AnEmptySlotMakesNothingAndAFilledOneAnswersForItsAction)
{
    ActionMakers makers;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(makers.levelUp(nullptr, 3));
    EXPECT_FALSE(makers.levelUp(nullptr, 4));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("level-up"), std::string::npos);
    // The first and last places found are the same, so two calls on the empty slot gave one
    // message. The check before it is needed, because two failed searches would compare equal as
    // well.
    EXPECT_EQ(said.find("level-up"), said.rfind("level-up")) << "said once";

    std::int32_t given = 0;
    makers.levelUp.Set([&](IGameObj*, std::int32_t amount) {
        given = amount;
        return true;
    });
    EXPECT_TRUE(makers.levelUp(nullptr, 5));
    EXPECT_EQ(given, 5);
}

TEST(ActionManager, PlayingActionsAreDrawnInTheirLayersWhenTheFrameQueueRuns)
{
    ActionFloor f;
    ASSERT_TRUE(f.floor.Build(kActionManagerTestRoom));
    ProbeLog log;
    auto* picture = new ProbeAction("picture", log, nullptr, true, 100);
    picture->drawPriority = Kavra::HeadupDisplay;
    auto* flight = new ProbeAction("flight", log, nullptr, true, 100);
    flight->drawPriority = Kavra::GameObj;
    ASSERT_TRUE(f.actions.PushConcurrentAction(flight));
    ASSERT_TRUE(f.actions.PushAction(picture));
    // Keeps the default priority of -1 and adds no draw call, which is why the queue holds 2 and
    // not 3.
    ASSERT_TRUE(f.actions.PushAction(new ProbeAction("unseen", log, nullptr, true, 100)));
    // One update of each kind gets the actions playing, and 100 updates apiece keep them from
    // ending. The log is then emptied so that only draws can show up in it.
    f.actions.UpdateConcurrent(ActionFloor::kDt);
    f.actions.Update(ActionFloor::kDt);
    log.events.clear();

    Kavra::KaRenderQueue queue;
    Kavra::Testing::RecordingSpriteDrawer drawer;
    // This only files calls by layer; the actions' Draw is reached in Run, so they must still
    // exist then. Sort has to come before Run for the layers to be drawn in order.
    f.actions.QueueDraws(queue, drawer, {0, 0});
    EXPECT_EQ(queue.Size(), 2u) << "one call for each layer a playing action draws in";
    EXPECT_TRUE(log.events.empty()) << "nothing is drawn while the frame is being built";
    queue.Sort();
    queue.Run();
    EXPECT_EQ(log.events, (std::vector<std::string>{"draw flight", "draw picture"}))
        << "the floor's objects' layer first, the head-up display's over it";
}

} // namespace
