/*
 * Drives KaSceneController with scripted scenes and checks both what it calls and in which order.
 * A Fixture gives the controller a factory whose scenes write each call into one Log, and
 * listeners can write to the same one. A test files a request, runs Frame and compares the log,
 * the return value and the stack. A request does nothing by itself; it is carried out inside
 * Update.
 */
#include "app/KaSceneController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using Kavra::SceneController::IKavraSceneEventListener;
using Kavra::SceneController::IKavraSceneFactory;
using Kavra::SceneController::KaSceneBase;
using Kavra::SceneController::KaSceneController;

namespace {

using Log = std::vector<std::string>;

// What one scene number does when the factory makes it.
struct Behaviour {
    // The defaults describe a scene that succeeds at everything, so {} is enough for a plain scene
    // in the tables below.
    bool initOk = true;
    bool exitOk = true;
    // Runs on the scene's first update, with the controller that holds it.
    std::function<void(KaSceneController&)> onFirstUpdate;
};

// Logs each call before giving the scripted answer, so an Init or Exit that fails still appears in
// the log.
class ScriptedScene : public KaSceneBase {
public:
    ScriptedScene(int number, Behaviour behaviour, Log& log) : number_(number), behaviour_(std::move(behaviour)), log_(log) {}

    bool Init() override
    {
        log_.push_back("init " + std::to_string(number_));
        return behaviour_.initOk;
    }
    bool Update(float dt) override
    {
        // Logs the time step in whole milliseconds, which keeps floating-point digits out of the
        // expected text: 0.016f becomes 16.
        log_.push_back("update " + std::to_string(number_) + " " + std::to_string(static_cast<int>(dt * 1000)));
        // Limited to the first update because a scene is updated again after it resumes. A scene
        // that pushes another one would otherwise push it again on each return.
        if (updates_++ == 0 && behaviour_.onFirstUpdate)
            behaviour_.onFirstUpdate(*GetController());
        return true;
    }
    bool Exit() override
    {
        log_.push_back("exit " + std::to_string(number_));
        return behaviour_.exitOk;
    }
    bool Resume(std::int32_t popped) override
    {
        log_.push_back("resume " + std::to_string(number_) + " from " + std::to_string(popped));
        return true;
    }

private:
    int number_;
    Behaviour behaviour_;
    Log& log_;
    int updates_ = 0;
};

class ScriptedFactory : public IKavraSceneFactory {
public:
    ScriptedFactory(std::map<int, Behaviour> known, Log& log) : known_(std::move(known)), log_(log) {}
    // Makes a new scene on every call, so a scene reloaded after unloading starts with its update
    // count at zero. An unlisted number gives null, which is how the tests provide an unknown
    // scene.
    std::shared_ptr<KaSceneBase> Create(std::int32_t number) override
    {
        const auto found = known_.find(number);
        if (found == known_.end())
            return nullptr;
        return std::make_shared<ScriptedScene>(number, found->second, log_);
    }

private:
    std::map<int, Behaviour> known_;
    Log& log_;
};

class RecordingListener : public IKavraSceneEventListener {
public:
    RecordingListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void OnSceneChanged(const std::shared_ptr<KaSceneBase>&) override { log_.push_back("told " + name_); }

private:
    std::string name_;
    Log& log_;
};

Behaviour FailingInit()
{
    Behaviour behaviour;
    behaviour.initOk = false;
    return behaviour;
}

Behaviour FailingExit()
{
    Behaviour behaviour;
    behaviour.exitOk = false;
    return behaviour;
}

// The log is declared before the controller and is therefore destroyed after it. Scenes hold a
// reference to the log, so this order must stay.
struct Fixture {
    Log log;
    KaSceneController controller;

    explicit Fixture(std::map<int, Behaviour> known = {{1, {}}, {2, {}}, {6, {}}})
    {
        controller.SetFactory(std::make_shared<ScriptedFactory>(std::move(known), log));
    }
    bool Frame(float dt = 0.016f) { return controller.Update(dt); }
    // "depth:top number"
    std::string Shape() { return std::to_string(controller.GetDepth()) + ":" + std::to_string(controller.GetTopSceneNumber()); }
};

} // namespace

TEST(KaSceneController, RequestTable)
{
    using K = KaSceneController;
    struct Case {
        const char* name;
        // Each request needs a frame of its own, since a later request replaces one that is still
        // waiting.
        std::vector<std::pair<K::RequestKind, int>> setup; // one frame each
        std::map<int, Behaviour> known;
        K::RequestKind kind;
        int number;
        // What Update returns: false when the stack has run empty, but also when a scene fails to
        // start or exit while others remain.
        bool result;
        Log log;
        std::string shape; // depth:top number
    };
    const std::map<int, Behaviour> plain{{1, {}}, {2, {}}};
    // In a shape such as "2:2" an unloaded scene still counts towards the depth; popping back to
    // it runs Init again before Resume. A change exits the old scene before the new one is made,
    // so an unknown number leaves "0:-1". A push leaves the scene below alone until the new one
    // has started, so a failing init leaves "1:1". A failing exit stops the change before scene 2
    // is created.
    const Case cases[] = {
        {"change", {{K::kChange, 1}}, plain, K::kChange, 2, true, {"exit 1", "init 2", "update 2 16"}, "1:2"},
        {"change on an empty stack", {}, plain, K::kChange, 1, true, {"init 1", "update 1 16"}, "1:1"},
        {"push keeps the scene below loaded", {{K::kChange, 1}}, plain, K::kPush, 2, true, {"init 2", "update 2 16"}, "2:2"},
        {"push unloading", {{K::kChange, 1}}, plain, K::kPushUnloading, 2, true, {"exit 1", "init 2", "update 2 16"}, "2:2"},
        {"pop resumes the scene below", {{K::kChange, 1}, {K::kPush, 2}}, plain, K::kPop, -1, true,
         {"exit 2", "resume 1 from 2", "update 1 16"}, "1:1"},
        {"pop reloads an unloaded scene", {{K::kChange, 1}, {K::kPushUnloading, 2}}, plain, K::kPop, -1, true,
         {"exit 2", "init 1", "resume 1 from 2", "update 1 16"}, "1:1"},
        {"pop of the last scene ends", {{K::kChange, 1}}, plain, K::kPop, -1, false, {"exit 1"}, "0:-1"},
        {"pop of an empty stack ends", {}, plain, K::kPop, -1, false, {}, "0:-1"},
        {"exit all, top first", {{K::kChange, 1}, {K::kPush, 2}}, plain, K::kExitAll, -1, false, {"exit 2", "exit 1"}, "0:-1"},
        {"change to an unknown scene ends", {{K::kChange, 1}}, plain, K::kChange, 3, false, {"exit 1"}, "0:-1"},
        {"failing exit keeps the scene", {{K::kChange, 1}}, {{1, FailingExit()}, {2, {}}}, K::kChange, 2, false, {"exit 1"}, "1:1"},
        {"failing init pushes nothing", {{K::kChange, 1}}, {{1, {}}, {2, FailingInit()}}, K::kPush, 2, false, {"init 2"}, "1:1"},
        {"no request only updates", {{K::kChange, 1}}, plain, K::kNoRequest, -1, true, {"update 1 16"}, "1:1"},
    };
    for (const auto& c : cases) {
        Fixture f(c.known);
        for (const auto& [kind, number] : c.setup) {
            f.controller.Request(kind, number);
            ASSERT_TRUE(f.Frame()) << c.name;
        }
        // Drops the entries of the setup frames, so that the comparison covers the tested request
        // alone.
        f.log.clear();
        f.controller.Request(c.kind, c.number);
        EXPECT_EQ(f.Frame(), c.result) << c.name;
        EXPECT_EQ(f.log, c.log) << c.name;
        EXPECT_EQ(f.Shape(), c.shape) << c.name;
    }
}

TEST(KaSceneController, OnlyTheLastRequestBeforeAnUpdateCounts)
{
    Fixture f;
    f.controller.RequestScene(2);
    f.controller.RequestScene(6);
    ASSERT_TRUE(f.Frame());
    EXPECT_EQ(f.log, (Log{"init 6", "update 6 16"}));
}

TEST(KaSceneController, ChangeDuringUpdateWaitsForTheNextFrame)
{
    Behaviour asksForTwo;
    asksForTwo.onFirstUpdate = [](KaSceneController& c) { c.RequestScene(2); };
    Fixture f({{1, asksForTwo}, {2, {}}});
    f.controller.RequestScene(1);
    ASSERT_TRUE(f.Frame());
    EXPECT_EQ(f.log, (Log{"init 1", "update 1 16"}));
    EXPECT_EQ(f.controller.GetTopSceneNumber(), 1) << "the asking scene is still drawn this frame";

    f.log.clear();
    // A different time step shows that the new scene's first update belongs to this second frame.
    ASSERT_TRUE(f.Frame(0.032f));
    EXPECT_EQ(f.log, (Log{"exit 1", "init 2", "update 2 32"}));
}

TEST(KaSceneController, PushAndPopDuringUpdateHappenInTheSameFrame)
{
    Behaviour pushesSix;
    pushesSix.onFirstUpdate = [](KaSceneController& c) { c.Request(KaSceneController::kPush, 6); };
    Behaviour popsItself;
    popsItself.onFirstUpdate = [](KaSceneController& c) { c.Request(KaSceneController::kPop); };
    Fixture f({{1, pushesSix}, {6, popsItself}});
    f.controller.RequestScene(1);
    ASSERT_TRUE(f.Frame(0.02f));
    // All of this happens in one Update: scene 1 pushes 6, which starts, updates and pops itself,
    // and scene 1 then resumes. Scene 1 is thus updated twice, both times with the full 20 ms.
    EXPECT_EQ(f.log, (Log{"init 1", "update 1 20", "init 6", "update 6 20", "exit 6", "resume 1 from 6", "update 1 20"}));
    EXPECT_EQ(f.controller.GetDepth(), 1u);
}

TEST(KaSceneController, ListenersAreToldInOrderAfterInit)
{
    Fixture f;
    RecordingListener a("A", f.log), b("B", f.log);
    f.controller.AddListener(&a);
    f.controller.AddListener(&b);
    f.controller.RequestScene(1);
    ASSERT_TRUE(f.Frame());
    // Listeners hear of a scene once it is initialised but before its first update.
    EXPECT_EQ(f.log, (Log{"init 1", "told A", "told B", "update 1 16"}));
}

TEST(KaSceneController, ClearExitsEverySceneAndForgetsTheFactory)
{
    // With an ordinary request a failing exit would keep the scene on the stack, so these two
    // scenes show that Clear goes on regardless.
    Fixture f({{1, FailingExit()}, {2, FailingExit()}});
    f.controller.RequestScene(1);
    ASSERT_TRUE(f.Frame());
    f.controller.Request(KaSceneController::kPush, 2);
    ASSERT_TRUE(f.Frame());
    f.log.clear();

    f.controller.Clear();
    EXPECT_EQ(f.log, (Log{"exit 2", "exit 1"})) << "failing exits are ignored";
    EXPECT_EQ(f.controller.GetDepth(), 0u);
    EXPECT_FALSE(f.controller.GetTopScene());

    f.controller.RequestScene(1);
    EXPECT_FALSE(f.Frame()) << "no factory is left to make the scene";
}
