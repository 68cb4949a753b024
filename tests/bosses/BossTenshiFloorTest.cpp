// The boss Tenshi on a real floor: the death phase that takes her last LightStone breaks her
// barrier and starts her summon countdown; ten attacks later her call brings two LightStones
// beside her and three funnels, seen or not, and the barrier stands again; the barrier's bank
// entry goes with her.

#include "app/eActorType.h"
#include "bosses/BossTenshi.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/attacks/CAttackAction.h"
#include "support/FixedMapCamera.h"
#include "support/RecordingSound.h"
#include "support/TurnFloor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks Tenshi's barrier and summon cycle on a drawn floor. SetUp turns the first two drawn
// enemies into her and a LightStone; KillInTurn reports the stone's death during the leader's
// turn, and the death phase breaks the barrier and starts the countdown. Attacks called directly
// then run it down to the summon, which PlayQueue plays out. A last test follows the barrier's
// entry in the effect bank through a rebuild of her behaviour and her removal.
constexpr std::int32_t kBossTenshiFloorTenshi = static_cast<std::int32_t>(eActorType::BossTenshi);
constexpr std::int32_t kBossTenshiFloorLightStone = static_cast<std::int32_t>(eActorType::Lightstone);
constexpr std::int32_t kBossTenshiFloorFunnel = static_cast<std::int32_t>(eActorType::Kanamefunnel);
constexpr std::int32_t kBurstSe = 140;

class BossTenshiOnFloor : public TurnFloor {
protected:
    void SetUp() override
    {
        objects.ActorKind().run.actionQueue = &actions;
        ASSERT_TRUE(sound.Open());
        objects.ActorKind().run.sound = &sound.manager;
        map.SetDescription(&description);
        description.Floor.EnableMiss = false;
        host.RealActors = true;
        camera.rect = {0, 0, 3000, 1000};
        map.SetCameraView(&camera);
        Build({
            "HHHHHHHHHHH",
            "H.@.......H",
            "H.........H",
            "H....e....H",
            "H.........H",
            "H.e..e..e.H",
            "HHHHHHHHHHH",
        });
        CActor& leader = Actor('@');
        leader.status.maxHpBase = 999;
        leader.SetHp(999);
        // The picture holds four enemies. The other two stay as they are and, with Tenshi, make up
        // the three left when the stone dies.
        Actor('e', 0).SetActorType(kBossTenshiFloorTenshi, true, false);
        Actor('e', 1).SetActorType(kBossTenshiFloorLightStone, true, false);
    }
    CActor& Tenshi() { return Actor('e', 0); }
    BossTenshi& Boss() { return static_cast<BossTenshi&>(*Tenshi().GetBehaviour()); }
    std::vector<GridPoint> CellsOf(std::int32_t kind) const
    {
        std::vector<GridPoint> cells;
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = static_cast<const CActor*>(object);
            // Dead and retired actors are passed over, so the broken stone is not counted among
            // the newly called ones.
            if (actor->status.type == kind && actor->status.hp > 0 && !actor->IsRetired())
                cells.push_back(actor->cell);
        }
        return cells;
    }
    /// The leader's turn: the death of the actor is reported, and the turn loop's death phase
    /// runs.
    void KillInTurn(CActor& victim)
    {
        CActor& leader = Actor('@');
        bool struck = false;
        // The first request files the death and spends the turn by returning true; later ones
        // return false, so the death is reported once. The victim's HP is not touched here: the
        // report alone drives the death phase.
        Control(leader).input = [&](CActor&) {
            if (struck)
                return false;
            struck = true;
            DeadInfo death;
            death.victim = &victim;
            death.killer = &leader;
            death.visible = 1;
            turns.AddDeadInfo(death);
            return true;
        };
        // Running to the next turn number carries the loop through the death phase of this one.
        ASSERT_TRUE(RunToTurn(turns.GetTurnNumber() + 1));
    }
    std::int32_t Count(const std::vector<std::int32_t>& ids, std::int32_t id) const
    {
        return static_cast<std::int32_t>(std::count(ids.begin(), ids.end(), id));
    }

    RecordingSound sound;
    FixedMapCamera camera;
};

class BossTenshiFloor : public BossTenshiOnFloor, public ::testing::WithParamInterface<bool> {};

// The barrier breaks in view in both variants; the camera leaves only afterwards, so the parameter
// changes how the summon is shown and not how the countdown starts.
TEST_P(BossTenshiFloor, TheLastStoneBreaksTheBarrierAndTenAttacksLaterSheCallsStonesAndFunnels)
{
    const bool seen = GetParam();
    BossTenshi& boss = Boss();
    ASSERT_TRUE(boss.BarrierUp());
    KillInTurn(Actor('e', 1));
    EXPECT_FALSE(boss.BarrierUp());
    EXPECT_EQ(Count(sound.Started(), kBurstSe), 1);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "極光バリアは、砕け散った！"), 1);
    EXPECT_EQ(boss.SummonCountdown(), 10) << "three enemies are left";

    if (!seen)
        camera.rect = {100000, 100000, 101300, 100500};
    log.lines.clear();
    CActor& leader = Actor('@');
    // Calling Attack directly moves the countdown without passing turns: it stands at 10, so the
    // tenth call brings the summon.
    for (std::int32_t call = 0; call < 10; ++call) {
        boss.candidates = {TargetCandidate{&leader, 0, 0, 0}};
        // The target points into the candidates vector, so it is taken after the vector is filled
        // and set anew for each call. Fixing the method to the slash leaves nothing to her own
        // choice of attack.
        boss.target = &boss.candidates[0];
        boss.method = boss.GetAttack(BossTenshi::kSlash);
        boss.Attack();
    }
    EXPECT_GE(PlayQueue(), 0);
    // The stones' places are relative to her: if she stands at (5, 3), they belong at (3, 4) and
    // (7, 4).
    const GridPoint at = Tenshi().cell;
    std::vector<GridPoint> stones = CellsOf(kBossTenshiFloorLightStone);
    std::sort(stones.begin(), stones.end(), [](GridPoint a, GridPoint b) { return a.x < b.x; });
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(stones[0].x, at.x - 2);
    EXPECT_EQ(stones[0].y, at.y + 1);
    EXPECT_EQ(stones[1].x, at.x + 2);
    EXPECT_EQ(stones[1].y, at.y + 1);
    EXPECT_EQ(CellsOf(kBossTenshiFloorFunnel).size(), 3u);
    EXPECT_TRUE(boss.BarrierUp());
    const std::vector<std::string> told = Lines();
    EXPECT_NE(std::find(told.begin(), told.end(), std::string(Tenshi().GetName()) +
                                                      "は、カナメファンネルを3体、\n極光石を2体、召喚した！"),
              told.end());
    // Covers all actors on the floor, so a called one that is still hidden after an unseen summon
    // would fail here.
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        EXPECT_TRUE(object->visible) << "nobody is left hidden";
}

INSTANTIATE_TEST_SUITE_P(SeenAndUnseen, BossTenshiFloor, ::testing::Bool());

TEST_F(BossTenshiOnFloor, TheBarriersBankEntryGoesWithHer)
{
    Kavra::CTexCacheContainer* bank = objects.GetBank(CGameObjManager::kEffectBank);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->GetCount(), 1) << "her barrier's entry, held once";
    // Setting the same kind again builds a new behaviour for her in place of the old one.
    Tenshi().SetActorType(kBossTenshiFloorTenshi, true, false);
    EXPECT_EQ(bank->GetCount(), 1) << "a rebuilt behaviour lets the old one's reference go";
    KillInTurn(Actor('e', 1)); // the burst plays and goes
    // The burst is given time to finish, so the zero at the end speaks for the barrier's entry
    // alone.
    for (int frame = 0; frame < 240; ++frame)
        objects.UpdateAll(kDt);
    objects.Retire(&Tenshi());
    // The count is read only after the retired actor is really destroyed, since retiring her is a
    // separate, earlier step.
    objects.DestroyRetired(&turns);
    EXPECT_EQ(bank->GetCount(), 0);
}

} // namespace
