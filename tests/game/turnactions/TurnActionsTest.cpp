// The small actions of the queue on a lit floor: the swap, the talk, the event, the cut-in
// and the spawn.

#include "game/actions/CActionManager.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/CPlayerController.h"
#include "game/actors/CounterCondition.h"
#include "game/attacks/AttackFloor.h"
#include "game/turnactions/CCutInAction.h"
#include "game/turnactions/CDetonateAction.h"
#include "game/turnactions/CEventAction.h"
#include "game/turnactions/CJudgementAction.h"
#include "game/turnactions/CSpawnEnemyAction.h"
#include "game/turnactions/CSwapAction.h"
#include "game/turnactions/TurnActionSlots.h"
#include "support/RecordingConversationPlayer.h"
#include "support/RecordingCutInPlayer.h"

namespace {

// Runs the queue's small actions on a floor with placed actors and steps time by hand to see when
// their effects land. SetUp connects the swap, talk and event slots to the queue; other actions
// are pushed directly or prepared without a queue. Some effects happen as soon as an action is
// prepared, others only after enough updates, so tests compare the state before and after Play.
// The recorders and the floor's turn records show what was started, classified or killed.
// Detonation adds free-running damage rolls on the same base.
class TurnActions : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        queue.SetMap(&map);
        // Moving the event out empties nextEvent, so a second call without a refill gets null, as
        // from a factory that made nothing.
        InstallTurnActionSlots(actions, queue, &conversations, [this](const EventRecord&, IGameObj*) {
            return std::move(nextEvent);
        });
    }
    void TearDown() override
    {
        // Queued actions refer to actors and recorders, so they are dropped while the floor and
        // the fixture's members still exist.
        queue.ClearAll();
        AttackFloor::TearDown();
    }
    void Play(float seconds)
    {
        // Starts at 0 and goes a hair past the end, so it runs one frame more than the time holds:
        // Play(0.1f) makes 7 updates. Time limits in the tests allow for that extra frame.
        for (float t = 0; t < seconds + 1e-4f; t += 1.0f / 60)
            queue.Update(1.0f / 60);
    }

    CActionManager queue;
    RecordingConversationPlayer conversations;
    std::unique_ptr<IEventImpl> nextEvent;
};

TEST_F(TurnActions, SwapExchangesCellsAndSlidesWithTheWalksFor026Seconds)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    CActor& partner = Place(kActorFriend, {3, 2});
    partner.gauge = 60;
    // The cells change hands inside this call; only the drawn positions take time to follow.
    ASSERT_TRUE(actions.swap(&leader, &partner));
    EXPECT_TRUE(queue.IsLastConcurrent()); // walks queued next join its batch
    EXPECT_EQ(leader.cell, (GridPoint{3, 2}));
    EXPECT_EQ(partner.cell, (GridPoint{2, 2}));
    EXPECT_EQ(partner.gauge, 0); // 60 - 100, not below 0
    ASSERT_EQ(turns.classified.size(), 1u);
    EXPECT_EQ(turns.classified[0], &partner);

    // Half of the 0.26 seconds: a cell is 100 wide, so the leader is midway between 200 and 300.
    queue.Update(0.13f);
    EXPECT_NEAR(leader.position.x, 250 + leader.centre.x, 1.0f); // half way
    EXPECT_EQ(leader.GetFacing(), 2); // east, towards the partner's old cell
    EXPECT_EQ(partner.GetFacing(), 6);
    Play(0.2f);
    EXPECT_EQ(queue.BatchCount(), 0u);
    EXPECT_FLOAT_EQ(leader.position.x, 300 + leader.centre.x);
    EXPECT_FLOAT_EQ(partner.position.x, 200 + partner.centre.x);
}

TEST_F(TurnActions, ASwapOntoAnItemKeepsTheDashGoingAndElsewhereEndsIt)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    CActor& partner = Place(kActorFriend, {3, 2});
    // The item lies on the partner's cell, so the first swap carries the dashing leader onto it
    // and the second takes him back to a bare cell.
    map.PutObject(3, 2, &host.MakeFloorItem({}));
    auto* controller = dynamic_cast<CPlayerController*>(leader.GetController());
    ASSERT_NE(controller, nullptr);
    controller->StartDash(2);
    ASSERT_TRUE(actions.swap(&leader, &partner));
    Play(0.3f);
    EXPECT_TRUE(controller->IsDashing());
    ASSERT_TRUE(actions.swap(&leader, &partner)); // back onto the bare cell
    Play(0.3f);
    EXPECT_FALSE(controller->IsDashing());
    // This flag lives outside the fixture, so it is put back for the tests that follow.
    PlayerDashing = false;
}

TEST_F(TurnActions, ABoundLeaderOnlyTurns)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    CActor& partner = Place(kActorFriend, {2, 3});
    // Above 100 on purpose: a swap's charge of 100 would show as 50 instead of being hidden by the
    // floor at 0.
    partner.gauge = 150;
    leader.AddCondition(Bind, 5);
    ASSERT_TRUE(leader.conditions.IsActive(Bind));
    EXPECT_FALSE(actions.swap(&leader, &partner));
    EXPECT_EQ(leader.GetFacing(), 4); // south
    EXPECT_EQ(leader.cell, (GridPoint{2, 2}));
    EXPECT_EQ(partner.gauge, 150);
    EXPECT_TRUE(turns.classified.empty());
}

TEST_F(TurnActions, ANamelessTalkRunsThePartnersOwnScriptWithItsId)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    CActor& partner = Place(kActorFriend, {2, 1});
    // Both scripts are set, so the name that was started tells which one was chosen for a partner
    // when the talk names none.
    partner.statusDef.friendTalkScript = "talk_partner";
    partner.statusDef.npcTalkScript = "talk_stranger";
    ASSERT_TRUE(actions.talk(&leader, &partner, nullptr));
    queue.Update(1.0f / 60);
    ASSERT_EQ(conversations.started.size(), 1u);
    EXPECT_EQ(conversations.started[0].first, "talk_partner");
    EXPECT_EQ(conversations.started[0].second, partner.GetId());
    EXPECT_EQ(leader.GetFacing(), 0);
    EXPECT_EQ(partner.GetFacing(), 4);
    Play(0.5f);
    EXPECT_EQ(queue.BatchCount(), 1u); // the scene still runs
    // State 0 tells the talk that the scene is over; the batch then ends and the coroutine is
    // released.
    conversations.state = 0;
    Play(0.05f);
    EXPECT_EQ(queue.BatchCount(), 0u);
    EXPECT_EQ(conversations.released, 1);

    // An enemy has no talk script: nothing starts, the coroutine still comes and goes.
    CActor& enemy = Place(kActorEnemy, {1, 2});
    // A stranger's script is present and still must not start, so the refusal comes from the actor
    // being an enemy, not from an empty name.
    enemy.statusDef.npcTalkScript = "talk_stranger";
    ASSERT_TRUE(actions.talk(&leader, &enemy, nullptr));
    Play(0.05f);
    EXPECT_EQ(conversations.started.size(), 1u);
    EXPECT_EQ(conversations.created, 2);
    EXPECT_EQ(conversations.released, 2);
    EXPECT_EQ(queue.BatchCount(), 0u);
}

// Logs the steps it is taken through into a list owned by the test, which must outlive it. Begin
// answers with the given acceptance, and Update reports the end on its second call.
class ScriptedEvent : public IEventImpl {
public:
    explicit ScriptedEvent(std::vector<std::string>& calls, bool accept) : calls_(calls), accept_(accept) {}
    void BeforeBegin() override { calls_.push_back("before"); }
    bool Begin() override
    {
        calls_.push_back("begin");
        return accept_;
    }
    void Start() override { calls_.push_back("start"); }
    bool Update(float) override
    {
        calls_.push_back("update");
        return ++frames_ == 2;
    }
    void End() override { calls_.push_back("end"); }

private:
    std::vector<std::string>& calls_;
    bool accept_;
    int frames_ = 0;
};

TEST_F(TurnActions, EventsRunTheirStepsInOrderAndARefusedOrMissingOneIsDropped)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    CActor& keeper = Place(kActorNonPlayer, {3, 3});
    std::vector<std::string> calls;
    nextEvent = std::make_unique<ScriptedEvent>(calls, true);
    ASSERT_TRUE(actions.event(&leader, &keeper, EventRecord{}));
    Play(0.1f);
    // Play makes 7 updates, yet the event sees two: once Update returns true, End follows and the
    // event is not stepped again.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "begin", "start", "update", "update", "end"}));
    EXPECT_EQ(leader.GetFacing(), 3);
    // Facings count clockwise in eighths from north at 0, so south-east is 3 and the keeper looks
    // back at 7.
    EXPECT_EQ(keeper.GetFacing(), 7);

    calls.clear();
    nextEvent = std::make_unique<ScriptedEvent>(calls, false);
    EXPECT_FALSE(actions.event(&leader, nullptr, EventRecord{}));
    // A refusal in Begin stops everything after it, End included.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "begin"}));
    EXPECT_FALSE(actions.event(&leader, nullptr, EventRecord{})); // the factory made none
    EXPECT_FALSE(CEventAction(&leader, nullptr, nullptr).Prepare());
}

TEST_F(TurnActions, CutInActionPlaysAtOnceWithOneOfThreeVoicesAndEndsWithTheCutIn)
{
    RecordingCutInPlayer player;
    random.Queue({7}); // the second alarm voice: 7 mod 3
    EXPECT_TRUE(queue.PushAction(new CCutInAction(&player, 5, 0, nullptr, &random)));
    // The cut-in has started although the queue has not been updated: pushing the action is
    // enough.
    EXPECT_EQ(player.played, (std::vector<std::int32_t>{5}));
    random.ExpectAllDrawn();
    Play(0.1f);
    EXPECT_EQ(queue.BatchCount(), 1u);
    player.finished = true;
    Play(0.02f);
    EXPECT_EQ(queue.BatchCount(), 0u);

    // No voice: no draw; a negative id is refused.
    player.finished = false;
    // The scripted draws are used up by now, and -1 for the voice asks for no new one.
    EXPECT_TRUE(queue.PushAction(new CCutInAction(&player, 5, -1, nullptr, &random)));
    EXPECT_FALSE(queue.PushAction(new CCutInAction(&player, -1, 0, nullptr, &random)));
    // One entry for each accepted push; the refused id never reached the player.
    EXPECT_EQ(player.played.size(), 2u);
}

TEST_F(TurnActions, ASpawnShowsTheEnemyAfterTheEffectUnlessItsCellIsUnseen)
{
    auto* seen = new CSpawnEnemyAction(9, 1, 3, {4, 2}, nullptr);
    ASSERT_TRUE(queue.PushAction(seen));
    // The enemy exists as soon as the action is pushed, only hidden. Its pointer is taken now,
    // while the action is sure to be still queued.
    IGameObj* enemy = seen->Spawned();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->visible);
    Play(0.25f);
    EXPECT_TRUE(enemy->visible);

    LookAway();
    auto* unseen = new CSpawnEnemyAction(9, 1, 3, {1, 1}, nullptr);
    // This action never enters the queue, so the test supplies the map itself and deletes the
    // action at the end.
    unseen->SetMap(&map);
    // False means there is nothing to play, not that the spawn failed: the enemy is already placed
    // and visible.
    EXPECT_FALSE(unseen->Prepare());
    ASSERT_NE(unseen->Spawned(), nullptr);
    EXPECT_TRUE(unseen->Spawned()->visible);
    EXPECT_EQ(unseen->Spawned()->cell, (GridPoint{1, 1}));
    delete unseen;
}

TEST_F(TurnActions, JudgementKillsAtTheStrikeWithACertainDeathWhateverTheHp)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    leader.status.maxHpBase = 999;
    leader.SetHp(999);
    auto* judgement = new CJudgementAction(&leader, nullptr);
    ASSERT_TRUE(queue.PushAction(judgement));
    // About 106 updates, or 1.77 seconds, pass without harm. The next 7 bring it to 1.88, so the
    // strike falls between the two.
    Play(1.75f);
    EXPECT_EQ(leader.GetHP(), 999);
    EXPECT_TRUE(turns.deaths.empty());
    Play(0.1f);
    EXPECT_EQ(leader.GetHP(), 0);
    ASSERT_EQ(turns.deaths.size(), 1u);
    const DeadInfo& death = turns.deaths[0];
    EXPECT_EQ(death.victim, &leader);
    EXPECT_EQ(death.killer, nullptr);
    EXPECT_EQ(death.causeKind, 15);
    EXPECT_EQ(death.causeId, 66);
    EXPECT_EQ(death.certain, 1);
    EXPECT_EQ(death.givesExperience, 1);
    // The second picture has slid in to x 829; the action lasts until it has faded.
    EXPECT_NEAR(judgement->Parts()[1].sums[CCmdAnim::X], 829, 0.5f);
    // Brings the total to about 4.9 seconds with the action still running; the further 0.3 takes
    // it to about 5.2, by which time it has ended.
    Play(3.0f);
    EXPECT_EQ(queue.BatchCount(), 1u);
    Play(0.3f);
    EXPECT_EQ(queue.BatchCount(), 0u);
}

class Detonation : public TurnActions {
protected:
    void SetUp() override
    {
        TurnActions::SetUp();
        // A separate source for the rolls spares these tests from scripting them. Damage amounts
        // are therefore not fixed, and the checks ask only whether HP fell or reached 0.
        Run().random = &setupRandom; // the damage rolls are not what these tests look at
    }
    CActor& Victim(std::int32_t category, GridPoint at, std::int32_t hp)
    {
        CActor& actor = Place(category, at);
        actor.SetHp(hp);
        return actor;
    }
};

TEST_F(Detonation, OffScreenEverythingHappensAtOnceAndNothingPlays)
{
    // At (1,1) the bomber is about 2.24 from the centre, outside the blast, so its HP must stay at
    // 100. The far enemy is out of reach too, at distance 2.
    CActor& bomber = Victim(kActorEnemy, {1, 1}, 100);
    CActor& centre = Victim(kActorPlayer, {3, 2}, 100);
    // With 1 HP, a hit for any damage at all kills, so the death record does not hang on the roll.
    CActor& near = Victim(kActorEnemy, {4, 3}, 1); // distance 1.41: within radius 1
    CActor& far = Victim(kActorEnemy, {5, 2}, 100);
    LookAway();
    auto* blast = new CDetonateAction(&bomber, {3, 2}, 1, 7, nullptr, nullptr);
    // The false return matches an action that finished its work while being prepared.
    EXPECT_FALSE(queue.PushAction(blast)); // applied at once, nothing queued
    EXPECT_LT(centre.GetHP(), 100);
    EXPECT_EQ(near.GetHP(), 0);
    EXPECT_EQ(far.GetHP(), 100);
    EXPECT_EQ(bomber.GetHP(), 100);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &near);
    EXPECT_EQ(turns.deaths[0].killer, &bomber);
    EXPECT_EQ(turns.deaths[0].causeKind, 1);
    EXPECT_EQ(turns.deaths[0].causeId, 7);
    EXPECT_EQ(turns.deaths[0].givesExperience, 0); // the bomber gains nothing from it
    EXPECT_EQ(turns.deaths[0].certain, 0);
    // The messages went straight to the log: the centre first, then the one around it.
    const std::vector<std::string> texts = LogTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[0].find(centre.GetName()), std::string::npos);
}

TEST_F(Detonation, RadiusZeroHitsOnlyTheActorOnTheCentre)
{
    CActor& centre = Victim(kActorEnemy, {3, 2}, 100);
    // Distance 1, the nearest a neighbour can be, and already outside a radius of 0.
    CActor& beside = Victim(kActorEnemy, {4, 2}, 100);
    LookAway();
    EXPECT_FALSE(queue.PushAction(new CDetonateAction(nullptr, {3, 2}, 0, 7, nullptr, nullptr)));
    EXPECT_LT(centre.GetHP(), 100);
    EXPECT_EQ(beside.GetHP(), 100);
}

TEST_F(Detonation, CurseReflectionTurnsTheBlastAndSaysSoAtOnce)
{
    CActor& leader = Victim(kActorPlayer, {3, 2}, 100);
    CActor& holder = Victim(kActorEnemy, {1, 1}, 100);
    // The reflection target is global state. It is cleared straight after Prepare, before any
    // assertion can leave the test early and keep a pointer to an actor that is gone.
    CurseReflectionTarget = &holder;
    auto* blast = new CDetonateAction(nullptr, {3, 2}, 0, 7, nullptr, nullptr);
    blast->SetMap(&map);
    EXPECT_TRUE(blast->Prepare()); // on screen: shown
    CurseReflectionTarget = nullptr;
    const std::vector<std::string> texts = LogTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "呪詛返しが発動した！");
    ASSERT_EQ(blast->Results().size(), 1u);
    // The holder stands well outside radius 0 and is in the results only because the blast was
    // turned on it. The leader on the centre drops out.
    EXPECT_EQ(blast->Results()[0].target, &holder);
    EXPECT_EQ(leader.GetHP(), 100);
    delete blast;
}

TEST_F(Detonation, OnScreenTheHitsLandAtTheStrikeTime)
{
    CActor& centre = Victim(kActorEnemy, {3, 2}, 1);
    ASSERT_TRUE(queue.PushAction(new CDetonateAction(nullptr, {3, 2}, 1, 7, nullptr, nullptr)));
    // Pushing on screen applies nothing yet: with 1 HP, an early hit would already show as a
    // death.
    EXPECT_EQ(centre.GetHP(), 1);
    EXPECT_TRUE(turns.deaths.empty());
    // About 34 updates, or 0.57 seconds, by which time the strike has passed and the death is
    // recorded once.
    Play(0.55f);
    EXPECT_EQ(centre.GetHP(), 0);
    EXPECT_EQ(turns.deaths.size(), 1u);
}

} // namespace
