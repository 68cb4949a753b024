// Ten thousand turns on a generated floor: the party on scripted controllers (the leader
// strikes a neighbouring enemy with its normal attack, else wanders; a party member low on HP
// is made whole, so that the floor goes on), the enemies on their own controllers and
// behaviours, new enemies arriving as others fall. After every turn the floor must still hold
// together. Long: it runs when KAVRA_SOAK is set (./scripts/sanitize address sets it), not in
// the plain suite.
#include "support/TurnRig.h"

#include "game/actions/ActionMakers.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/IActorImpl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

constexpr std::int32_t kTurns = 10000;
constexpr std::int64_t kFramesPerTurn = 600; // the watchdog of one turn
constexpr std::int32_t kFewestEnemies = 8;

CActor* NeighbouringEnemy(const TurnRig& rig, const CActor& actor)
{
    const CCell* here = rig.map.GetCell(actor.cell.x, actor.cell.y);
    for (const CCell* cell : here->Neighbours) {
        auto* other = cell ? static_cast<CActor*>(cell->Occupant(kGameObjActor)) : nullptr;
        if (other && other->status.category == kActorEnemy && other->status.hp != 0)
            return other;
    }
    return nullptr;
}

void KeepAlive(CActor& actor)
{
    if (actor.status.hp < actor.status.GetMaxHp() / 2)
        actor.SetHp(actor.status.GetMaxHp());
}

void ScriptParty(TurnRig& rig, CActor& actor)
{
    ScriptedController& control = ScriptedController::Of(actor);
    if (actor.status.category == kActorPlayer) {
        control.input = [&rig](CActor& self) {
            KeepAlive(self);
            CActor* enemy = NeighbouringEnemy(rig, self);
            CAttackMethod* strike = self.GetBehaviour() ? self.GetBehaviour()->GetAttack(0) : nullptr;
            if (!enemy || !strike || !rig.makers.attack(&self, enemy, strike, false))
                rig.WanderStep(self);
            return true;
        };
        return;
    }
    control.decide = [](CActor& self) {
        KeepAlive(self);
        return 0;
    };
    control.move = [&rig](CActor& self) { rig.WanderStep(self); };
}

TEST(TurnSoak, TenThousandTurnsKeepTheFloorWhole)
{
    if (!std::getenv("KAVRA_SOAK"))
        GTEST_SKIP() << "set KAVRA_SOAK to run the soak";
    auto rig = std::make_unique<TurnRig>(true);
    rig->map.SetDark(true);
    ASSERT_TRUE(rig->GenerateFloor(64, 48, 1, 2, 12));
    for (IGameObj* object = rig->objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (auto& actor = *static_cast<CActor*>(object); actor.IsPartyMember())
            ScriptParty(*rig, actor);
    PlayerDashing = true; // every walk takes one frame
    std::int32_t turn = 0;
    std::int64_t turnStart = rig->frames;
    while (turn < kTurns) {
        rig->Frame(TurnRig::kDt);
        ASSERT_TRUE(rig->endings.empty()) << "the floor ended with flag " << rig->endings.front();
        ASSERT_LE(rig->frames - turnStart, kFramesPerTurn) << "turn " << turn << " does not end";
        if (rig->turns.GetTurnNumber() == turn)
            continue;
        turn = rig->turns.GetTurnNumber();
        turnStart = rig->frames;
        const std::string broken = rig->CheckInvariants();
        ASSERT_TRUE(broken.empty()) << "after turn " << turn << ":\n" << broken;
        std::int32_t enemies = 0;
        for (IGameObj* object = rig->objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
            enemies += static_cast<CActor*>(object)->status.category == kActorEnemy ? 1 : 0;
        for (; enemies < kFewestEnemies; ++enemies)
            rig->PlaceAtRandom(kActorEnemy);
    }
    PlayerDashing = false;
    const auto fallen = rig->host.Retired.size();
    std::cout << "[ SOAK     ] " << turn << " turns, " << rig->frames << " frames, " << fallen
              << " enemies fell, leader at level " << static_cast<int>(rig->map.Leader
                     ? static_cast<CActor*>(rig->map.Leader)->status.level : 0)
              << "\n";
    EXPECT_GT(fallen, 0u);
    rig->actions.ClearAll();
    rig->objects.ClearAll(false);
    for (std::int32_t kind = 0; kind < CGameObjManager::kKindCount; ++kind)
        EXPECT_EQ(rig->objects.Count(kind), 0) << "kind " << kind;
    EXPECT_EQ(rig->objects.RetiredCount(), 0);
    rig.reset(); // LeakSanitizer looks at what is left after this
}

} // namespace
