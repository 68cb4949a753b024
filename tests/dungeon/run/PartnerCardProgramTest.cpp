// The real program, headless, started on the showcase's two card floors and played by the
// scripted player: on each, two partners are in the party and their cards lie by the start,
// inside a ring of plain walls that keeps the enemies standing in a line outside. The player
// picks the cards up and declares them through the item screen; each declaration shows its
// partner's cut-in, then the partner's move plays: Kanako's meteors strike the enemies while
// the screen flashes red, Suwako's curse fells the nearest, Reimu's light orbs strike the
// room's enemies and Riduzi's laser digs through the ring.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonEffect.h"
#include "dungeon/run/DungeonFloorView.h"
#include "engine/media/ScreenFade.h"
#include "game/actors/CActor.h"
#include "game/commands/RunCutIns.h"
#include "game/objects/CGameObjManager.h"
#include "game/presentation/CutInManager.h"
#include "game/actors/ITurnRunHost.h"
#include "items/ItemLibrary.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr std::int32_t kPartnerCardShowcase = 10;
/// The two card floors (from 1) and the turns each is given at most.
constexpr std::int32_t kKanakoSuwakoFloor = 13, kReimuRiduziFloor = 14, kCardFloorTurns = 40;
/// The partners' cut-ins (Reimu's also plays for her own sealing), and the item screen's use
/// command.
constexpr std::int32_t kSuwakoCutIn = 1, kKanakoCutIn = 2, kReimuCutIn = 3, kRiduziCutIn = 4;
constexpr std::int32_t kPartnerCardUse = 4;

/// What stands on the floor at a moment: the enemies' HP together, their number, the walls.
struct FloorTally {
    std::int32_t enemyHp = 0;
    std::int32_t enemies = 0;
    std::int32_t walls = 0;
};

FloorTally Tally(CDungeon& run)
{
    FloorTally tally;
    for (IGameObj* object = run.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = dynamic_cast<const CActor*>(object);
        if (actor && actor->status.category == kActorEnemy && !actor->IsRetired() && !actor->HasFlags(kGameObjOffMap) &&
            actor->status.hp > 0) {
            tally.enemyHp += actor->status.hp;
            ++tally.enemies;
        }
    }
    const CDungeonMap& map = *run.GetMap();
    for (std::int32_t y = 0; y < map.GetHeight(); ++y)
        for (std::int32_t x = 0; x < map.GetWidth(); ++x)
            if (const CCell* cell = map.GetCell(x, y); cell && cell->Type == eCellType::Wall)
                ++tally.walls;
    return tally;
}

/// A partner's declaration as the run showed it.
struct Declared {
    FloorTally before;        ///< as the player declared
    std::optional<FloorTally> after; ///< once the game waited for a command again
    bool redFlash = false;    ///< the floor's screen effect flashed red meanwhile
};

struct PartnerCardRun {
    std::map<std::int32_t, Declared> declared; // cut-in id -> what the move did
    std::map<std::int32_t, std::set<std::int32_t>> partyKinds; // floor -> partner kinds at its start
    std::map<std::int32_t, std::set<std::int32_t>> keptAtStart; // floor -> cut-ins held as play begins
    std::int32_t loadsAtPlay = -1; // cut-ins whose pictures were decoded as they played
    std::int32_t floorReached = 0;
    bool ended = false;
};

class PartnerCardProgram : public AppProgramFixture {
protected:
    PartnerCardRun Play()
    {
        InstallItemLibrary(); // as the program's entry does
        PartnerCardRun run;
        ScriptedPlayer player;
        std::vector<int> keys;
        std::int32_t playing = -1; // the partner cut-in whose move is being watched
        std::int32_t uses = 0;     // the declarations made so far
        std::optional<FloorTally> declaring; // the floor as the last declaration was made
        HeadlessRunRequest request =
            test::LockStepRunFrom(options_, {kPartnerCardShowcase, kKanakoSuwakoFloor - 1}, 60, 30000);
        request.keysOfFrame = [&](std::uint64_t) { return keys; };
        request.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
            CDungeon* dungeon = test::RunOf(game);
            std::optional<DungeonFloorView> view;
            if (dungeon && dungeon->GetMap() && dungeon->GetTurns() &&
                game.GetProgressData()->RunState.DungeonId == kPartnerCardShowcase)
                view.emplace(*dungeon);
            keys = player.NextKeys(view ? &*view : nullptr);
            if (!view || !view->InPlay())
                return;
            // The floor as the player declares: the meteors and the curse take effect as the
            // declaration is prepared, before the cut-in shows.
            if (player.ItemCommands(kPartnerCardUse) > uses) {
                uses = player.ItemCommands(kPartnerCardUse);
                declaring = Tally(*dungeon);
            }
            const std::int32_t floor = view->FloorNumber();
            run.floorReached = std::max(run.floorReached, floor);
            CDungeonMap& map = *dungeon->GetMap();
            // The leader stays whole: a laser may graze it.
            auto& leader = static_cast<CActor&>(*map.Leader);
            leader.status.maxHpBonus = 900;
            leader.status.SetHp(leader.status.GetMaxHp());
            if (!run.partyKinds.count(floor))
                for (std::int32_t i = 0; i < map.PartnerCount; ++i)
                    run.partyKinds[floor].insert(static_cast<CActor*>(map.Partners[static_cast<std::size_t>(i)])->status.type);
            const auto* cutIns = dynamic_cast<const CutInManager*>(RunCutIns());
            const std::int32_t id = cutIns ? cutIns->PlayingId() : -1;
            if (cutIns) {
                if (!run.keptAtStart.count(floor))
                    for (std::int32_t cutIn = 0; cutIn < kCutInCount; ++cutIn)
                        if (cutIns->IsKept(cutIn))
                            run.keptAtStart[floor].insert(cutIn);
                run.loadsAtPlay = cutIns->LoadsAtPlay();
            }
            // A cut-in that follows a declaration (not a partner's own skill) starts the watch.
            if (id >= kSuwakoCutIn && id <= kRiduziCutIn && declaring) {
                run.declared[id].before = *declaring;
                declaring.reset();
                playing = id;
            }
            if (playing < 0)
                return;
            Declared& watched = run.declared[playing];
            const Kavra::ScreenFade& flash = dungeon->GetEffect()->Flash();
            if (flash.state != Kavra::ScreenFade::Idle && flash.color[0] == 1 && flash.color[1] == 0 && flash.color[2] == 0)
                watched.redFlash = true;
            if (view->AwaitsCommand()) {
                watched.after = Tally(*dungeon);
                playing = -1;
            }
            const bool floorDone = floor == kKanakoSuwakoFloor
                                       ? run.declared.count(kKanakoCutIn) && run.declared.count(kSuwakoCutIn)
                                       : run.declared.count(kReimuCutIn) && run.declared.count(kRiduziCutIn);
            if (playing < 0 && (floorDone || view->TurnNumber() >= kCardFloorTurns)) {
                if (floor == kReimuRiduziFloor) {
                    run.ended = true;
                    game.RequestClose();
                } else {
                    dungeon->SetGameFlags(kNextFloor);
                }
            }
        };
        EXPECT_EQ(RunHeadless(request).exitCode, 0);
        return run;
    }
};

TEST_F(PartnerCardProgram, TheScriptedPlayerDeclaresEachPartnersCardAndThePartnersMoveFollowsTheCutInLoadedAtTheFloorsStart)
{
    const PartnerCardRun run = Play();
    EXPECT_TRUE(run.ended) << "the run stopped on floor " << run.floorReached;
    const std::set<std::int32_t> kanakoSuwako{18, 58}, reimuRiduzi{45, 30};
    EXPECT_EQ(run.partyKinds.count(kKanakoSuwakoFloor) ? run.partyKinds.at(kKanakoSuwakoFloor) : std::set<std::int32_t>{},
              kanakoSuwako);
    EXPECT_EQ(run.partyKinds.count(kReimuRiduziFloor) ? run.partyKinds.at(kReimuRiduziFloor) : std::set<std::int32_t>{},
              reimuRiduzi)
        << "whoever came before leaves the party";
    for (const std::int32_t cutIn : {kSuwakoCutIn, kKanakoCutIn, kReimuCutIn, kRiduziCutIn}) {
        SCOPED_TRACE(testing::Message() << "cut-in " << cutIn);
        ASSERT_TRUE(run.declared.count(cutIn)) << "the partner's card was never declared";
        const Declared& move = run.declared.at(cutIn);
        ASSERT_TRUE(move.after) << "the move never ended";
        if (cutIn == kRiduziCutIn) {
            EXPECT_LT(move.after->walls, move.before.walls) << "the laser dug no wall";
        } else if (cutIn == kSuwakoCutIn) {
            EXPECT_LT(move.after->enemies, move.before.enemies) << "the curse felled nobody";
        } else {
            EXPECT_LT(move.after->enemyHp, move.before.enemyHp) << "no enemy was hit";
        }
        EXPECT_EQ(move.redFlash, cutIn == kKanakoCutIn) << "only the meteors flash the screen red";
    }
    // Each floor holds its partners' cut-ins (and a card declared alone), not the last floor's.
    const std::set<std::int32_t> kanakoSuwakoCutIns{0, kSuwakoCutIn, kKanakoCutIn}, reimuRiduziCutIns{0, kReimuCutIn, kRiduziCutIn};
    EXPECT_EQ(run.keptAtStart.count(kKanakoSuwakoFloor) ? run.keptAtStart.at(kKanakoSuwakoFloor) : std::set<std::int32_t>{},
              kanakoSuwakoCutIns);
    EXPECT_EQ(run.keptAtStart.count(kReimuRiduziFloor) ? run.keptAtStart.at(kReimuRiduziFloor) : std::set<std::int32_t>{},
              reimuRiduziCutIns);
    EXPECT_EQ(run.loadsAtPlay, 0) << "a declared cut-in loaded its pictures in the frame it played";
}

} // namespace
