#pragma once
// The real program run headless in lock step, from the title into the sample dungeon's first
// floor, and the game thread's processor time per frame measured there: a new game starts on
// the home floor, its gate's route event is pushed and the first route confirmed, the floor's
// prologue is confirmed, and then the leader walks by the arrow keys and strikes (kept alive:
// its HP is refilled whenever it falls below half) while cell effects are kept playing around
// it. The run draws with the real banks of the data file, one frame in `drawEvery`: with 1
// every frame is measured played and drawn; otherwise only the frames not drawn are measured
// (the play alone). The time of the measuring hook itself is left out.

#include "app/CGameManager.h"
#include "app/HeadlessRun.h"
#include "adventure/AdventurePlayer.h"
#include "app/KaSceneController.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/turns/TurnManager.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct BusyRunFigures {
    double frameMedianUs = -1;
    double frameWorstUs = -1;
    double turnUs = -1;       ///< the game thread's CPU over the measuring per turn resolved (its
                              ///< actions' frames included: they play one actor at a time)
    double turns = 0;         ///< turns resolved over the measuring
    double framesPerTurn = 0; ///< frames (drawn or not) that went by per turn resolved
    double frames = 0;        ///< frames measured
    double mapWidth = 0, mapHeight = 0;
    double enemies = 0;       ///< enemies on the floor when the measuring began
    double items = 0;         ///< items lying on the floor when the measuring began
    double effects = 0;       ///< effects playing at the last measured frame
};

/// Runs the program with the data file `dataFile` in the current folder (which must hold no save:
/// the keys start a new game) until at least `frames` frames and `turns` whole turns of the first
/// floor's play went by (or `frameLimit` frames), topping the effects up to `effects` and drawing
/// one frame in `drawEvery`; negative figures when the floor was not reached within 3,000 frames,
/// play ended, or the turns did not come in time.
inline BusyRunFigures MeasureBusyRun(const std::string& dataFile, const std::string& settingsPath,
                                     const std::string& instanceName, std::int32_t effects, std::uint64_t frames,
                                     std::int32_t turns, std::uint64_t frameLimit, std::uint32_t drawEvery)
{
    constexpr int kConfirm = 43, kAttack = 43; // one key: Z
    constexpr int kArrows[] = {123, 125, 122, 120}; // right, down, left, up
    constexpr std::uint64_t kSettleFrames = 120;    // after the first turn of the floor's play
    constexpr std::uint64_t kReachFrames = 3000;    // the first floor comes within about 500
    const auto threadMicroseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    };

    BusyRunFigures figures;
    HeadlessRunRequest request;
    request.options.settingsPath = settingsPath;
    request.options.dataFile = dataFile;
    request.options.instanceName = instanceName;
    request.options.cpuSpeedProbe = [] { return std::optional<std::uint32_t>(3000); };
    request.options.screenWidth = [] { return 1920; };
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.fixedFrameSeconds = 1.0f / 60;
    request.options.drawEvery = drawEvery;
    request.frames = 30'000; // closed by the hook once measured; a bound for a floor whose turns never come

    // Read and written on the game thread only.
    bool homeReached = false, gateUsed = false, floorReached = false;
    std::uint64_t playFrame = 0;
    std::int32_t firstTurn = -1;
    double lastEnd = 0;
    std::vector<double> spent;
    std::uint64_t framesGone = 0;
    bool done = false;
    request.keysOfFrame = [&](std::uint64_t frame) -> std::vector<int> {
        // Past the opening movie and the title animation to "new game"; every message and the
        // route menu are confirmed.
        if (frame < 120)
            return (frame % 20 == 0 || frame % 20 == 1) && frame >= 20 && frame <= 101 ? std::vector<int>{kConfirm}
                                                                                      : std::vector<int>{};
        if (playFrame == 0)
            return frame % 12 < 2 ? std::vector<int>{kConfirm} : std::vector<int>{};
        // On the floor, each arrow is held for a while, then the attack key (a blow into the air
        // is a turn as well, when a crowd leaves the leader no step).
        const std::uint64_t since = frame - playFrame;
        if (since % 40 >= 20)
            return {};
        return since % 80 < 40 ? std::vector<int>{kArrows[(since / 80) % 4]} : std::vector<int>{kAttack};
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        const double hookStart = threadMicroseconds();
        if (!floorReached && frame >= kReachFrames) {
            game.RequestClose(); // the keys led elsewhere: no figures rather than a run without end
            return;
        }
        auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
        CDungeon* run = scene ? scene->GetDungeon() : nullptr;
        const bool storyShown = run && run->GetStory() && run->GetStory()->GetState() >= AdvState::AfterYield;
        if (!run || run->GetState() != CDungeon::kFloorPlay || storyShown || !run->GetMap()->Leader) {
            if (floorReached)
                game.RequestClose(); // play ended
            lastEnd = threadMicroseconds();
            return;
        }
        CDungeonMap& map = *run->GetMap();
        auto& leader = *static_cast<CActor*>(map.Leader);
        if (!homeReached) {
            // The home floor: its gate's route event opens the route menu, confirmed by the keys.
            homeReached = true;
            const CCell* gate = map.GetCell(14, 14);
            if (!gate || !gate->Event || !map.Host().PushEventAction(map.Leader, *gate->Event))
                game.RequestClose();
            gateUsed = true;
        } else if (gateUsed && !floorReached && map.GetWidth() != 30) {
            floorReached = true;
            playFrame = frame;
            figures.mapWidth = map.GetWidth();
            figures.mapHeight = map.GetHeight();
        }
        if (floorReached) {
            if (leader.status.hp < leader.status.GetMaxHp() / 2)
                leader.SetHp(leader.status.GetMaxHp());
            CGameObjManager& objects = *run->GetObjects();
            std::int32_t playing = 0;
            for (IGameObj* effect = objects.First(kGameObjEffect); effect; effect = CGameObjManager::Next(effect))
                ++playing;
            for (std::int32_t i = playing; i < effects; ++i) {
                const GridPoint at{leader.cell.x + i % 7 - 3, leader.cell.y + (i / 7) % 5 - 2};
                if (!HitSteps::CreateCellEffect(objects, i % 339, at, {1.0f, 1.0f}, {50.0f, 50.0f}))
                    break;
            }
            const std::int32_t turn = run->GetTurns()->GetTurnNumber();
            if (firstTurn < 0 && turn >= 1 && frame >= playFrame + kSettleFrames) {
                firstTurn = turn;
                constexpr std::int32_t kEnemyCategory = 3;
                for (IGameObj* actor = objects.First(kGameObjActor); actor; actor = CGameObjManager::Next(actor))
                    figures.enemies += !actor->HasFlags(kGameObjOffMap) && map.Host().ActorCategory(actor) == kEnemyCategory;
                for (IGameObj* item = objects.First(kGameObjItem); item; item = CGameObjManager::Next(item))
                    figures.items += !item->HasFlags(kGameObjOffMap);
            } else if (firstTurn >= 0 && !done) {
                // With every frame drawn each counts; otherwise only the frames not drawn.
                if (drawEvery <= 1 || !drawn)
                    spent.push_back(hookStart - lastEnd);
                ++framesGone;
                if ((framesGone >= frames && turn - firstTurn >= turns) || framesGone >= frameLimit) {
                    done = true;
                    figures.turns = turn - firstTurn;
                    figures.effects = playing;
                    game.RequestClose();
                }
            }
        }
        lastEnd = threadMicroseconds();
    };
    RunHeadless(request);
    if (!done || spent.empty() || figures.turns < turns)
        return figures;
    double total = 0;
    for (const double us : spent)
        total += us;
    std::sort(spent.begin(), spent.end());
    figures.frames = static_cast<double>(spent.size());
    figures.frameMedianUs = spent[spent.size() / 2];
    figures.frameWorstUs = spent.back();
    // The frames measured stand for all that went by.
    figures.turnUs = total * static_cast<double>(framesGone) / figures.frames / figures.turns;
    figures.framesPerTurn = static_cast<double>(framesGone) / figures.turns;
    return figures;
}

} // namespace bench
