// The boss Yamame on a real floor, played turn by turn: a landed hit costs her one HP and her
// miasma answers it, felling the leader for good; the hit that takes her last HP goes unanswered.

#include "support/TurnFloor.h"

#include "app/eActorType.h"
#include "bosses/BossYamame.h"
#include "bosses/VenomousSpiderVirus.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorImpl.h"
#include "game/turns/MiasmaBurst.h"
#include "support/FixedMapCamera.h"
#include "support/ScriptedController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t kBossYamame = static_cast<std::int32_t>(eActorType::BossYamame);

class BossYamameTurns : public TurnFloor {
protected:
    void SetUp() override
    {
        // The scripted controllers are installed before the floor is built, so that `Control` can
        // later hand out turns to actors made from the picture.
        ScriptedController::Install(true);
        objects.ActorKind().run.actionQueue = &actions;
        camera.rect = {0, 0, 3000, 1000};
        map.SetCameraView(&camera);
        Build({
            "HHHHHHH",
            "H@e...H",
            "HHHHHHH",
        });
        yamame = &Actor('e');
        // The picture places an ordinary enemy, which is then turned into her. Behaviour and
        // motions must be fetched after this line.
        yamame->SetActorType(kBossYamame, false, false);
        // The maximum is raised before the HP is set, so that 50 fits under it.
        yamame->status.maxHpBase = 50;
        yamame->SetHp(50);
        Actor('@').status.maxHpBase = 100;
        Actor('@').SetHp(100);
    }
    /// The leader strikes her every turn it is asked, for a loss of 30, until the floor ends;
    /// once she has fallen and left the floor it waits.
    void StrikeHer()
    {
        Actor('@').status.baseAttack = 30;
        // She is searched for by id every turn, with the id captured by value, because the
        // `yamame` pointer may not be used once she has fallen and been removed. When no object
        // matches, the lambda still returns true and the turn passes.
        Control(Actor('@')).input = [this, id = yamame->GetId()](CActor& self) {
            for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
                if (object->GetId() == id)
                    makers.attack(&self, static_cast<CActor*>(object), self.GetBehaviour()->GetAttack(0), false);
            return true;
        };
    }
    bool Logged(const char* line) const
    {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FixedMapCamera camera;
    CActor* yamame = nullptr;
};

TEST_F(BossYamameTurns, SheIsASpecterExtraBossWhoNeverChoosesHerVirus)
{
    IActorImpl& behaviour = *yamame->GetBehaviour();
    ASSERT_NE(dynamic_cast<BossYamame*>(&behaviour), nullptr);
    EXPECT_TRUE(yamame->status.raceBits & RaceBit(RaceSpecter));
    EXPECT_TRUE(yamame->status.raceBits & (1u << kRaceExtraBoss));
    auto* virus = dynamic_cast<VenomousSpiderVirus*>(behaviour.GetAttack(BossYamame::kVirusEntry));
    ASSERT_NE(virus, nullptr);
    EXPECT_EQ(virus->GetTypeId(), kMiasmaTypeId);
    EXPECT_FALSE(virus->CanChoose(yamame));
    EXPECT_FALSE(virus->CanUseOn(yamame, &Actor('@')));
    // The leader stands in the next cell, so this refusal is not a matter of distance: her one
    // listed move cannot be chosen or used.
    EXPECT_FALSE(behaviour.Attack());
    EXPECT_EQ(yamame->motions[25].frameCount, 16);
    EXPECT_EQ(yamame->motions[26].frameCount, 2);
}

TEST_F(BossYamameTurns, ALandedHitCostsHerOneAndHerMiasmaFellsTheLeaderForGood)
{
    StrikeHer();
    ASSERT_TRUE(RunToTurn(8));
    // The strike is made with an attack of 30 but costs 1, from 50 to 49. A second strike would
    // show as 48, so this also proves that the floor ended after the first answer.
    EXPECT_EQ(yamame->status.hp, 49) << "a hit takes one HP at most, and the run ended after one";
    EXPECT_TRUE(Logged("瘴気があふれ出る！"));
    EXPECT_TRUE(Logged(VenomousSpiderVirus::kKnockoutLine));
    EXPECT_EQ(Actor('@').status.hp, 0);
    EXPECT_FALSE(endings.empty()) << "the leader's fall ends the floor";
}

TEST_F(BossYamameTurns, AHitWithNobodyBehindItIsAnsweredByHerMiasmaToo)
{
    bool blasted = false;
    Control(Actor('@')).input = [this, &blasted](CActor&) {
        // The flag lets the blast happen on the first turn asked and never again. It is captured
        // by reference, which holds because `RunToTurn` ends within this test.
        if (!blasted) { // a blast goes off beside her: a hit without a source actor
            blasted = true;
            DamageRequest request;
            request.target = yamame;
            request.hitKind = 7;
            request.damageKind = 4;
            request.stat = 1;
            request.lost = 10;
            DamageResult result;
            result.hit = 1;
            // Receiving comes first and settles the result, and applying then takes the HP from
            // it. The loss of 10 is cut to 1 on the way, hence 49 below.
            yamame->ReceiveHit(result, request);
            yamame->ApplyHitResult(result);
        }
        return true;
    };
    ASSERT_TRUE(RunToTurn(3));
    EXPECT_EQ(yamame->status.hp, 49);
    EXPECT_TRUE(Logged("瘴気があふれ出る！"));
    EXPECT_EQ(Actor('@').status.hp, 0);
}

TEST_F(BossYamameTurns, TheHitTakingHerLastHpGoesUnanswered)
{
    // With 1 HP left, even a loss limited to 1 fells her.
    yamame->SetHp(1);
    // Kept before the run, since her actor may be gone by the time the search below needs its id.
    const std::int32_t id = yamame->GetId();
    StrikeHer();
    ASSERT_TRUE(RunToTurn(3));
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        EXPECT_NE(object->GetId(), id) << "she fell and left the floor";
    EXPECT_FALSE(Logged("瘴気があふれ出る！"));
    // Full HP shows that no miasma reached the leader, beyond the missing log line.
    EXPECT_EQ(Actor('@').status.hp, 100);
}

} // namespace
