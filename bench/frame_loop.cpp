// The game thread's processor time per frame, running the real program headless: once with
// an empty scene and once with a scene that queues 2,000 sprites. The frame timer sleeps out
// the rest of each frame, and sleeping costs no processor time, so the waits are excluded.
// Beside them, the test frame pump's processor time per frame on the same empty scene: what
// a game test pays per frame without a window. Next to the empty scene, a busy floor's frame
// (support/BusyFloor.h: the largest map, a crowd of enemies, items and effects) and the CPU
// time to resolve one turn there; and the same on the real program's floors: the sample
// dungeon's first floor as it is, and that floor raised by its description to the largest map,
// a crowd of enemies and many lying items (support/BusyRun.h, data file busy_floor.dat); and
// the guard robot's arena with its fifteen robots, their auras and the boss's markers in view,
// and the boss Kanako's with her fifty markers and the pillars that fall on them.

#include "support/BenchReport.h"
#include "support/BusyFloor.h"
#include "support/BusyRun.h"
#include "support/MeasureInChild.h"

#include "app/CSceneFactory.h"
#include "app/HeadlessRun.h"
#include "app/IGameServices.h"
#include "app/KaSceneBase.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/media/KaRenderQueue.h"
#include "items/ItemLibrary.h"
#include "support/FramePump.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace gfx = Kavra::Graphics;

namespace {

constexpr std::uint64_t kWarmUpFrames = 30;
constexpr std::uint64_t kMeasuredFrames = 240;
constexpr int kSpriteCount = 2000;
constexpr std::uint64_t kPumpFrames = 20000;
// The crowded floor, and one with the crowd a floor usually holds beside it.
constexpr std::int32_t kBusyCrowds[] = {1000, 30};
constexpr std::int32_t kBusyItems = 300;
constexpr std::int32_t kBusyEffects = 30;
constexpr std::int32_t kBusyFrames = 600;
// The real run: at least this many frames and whole turns, within a limit of frames.
constexpr std::uint64_t kRunFrames = 600;
constexpr std::int32_t kRunTurns = 4;
constexpr std::uint64_t kRunFrameLimit = 12000;
constexpr std::uint32_t kRunDrawEvery = 60;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class SpriteScene : public Kavra::SceneController::KaSceneBase {
public:
    explicit SpriteScene(IGameServices& game) : game_(game) {}
    ~SpriteScene() override { gfx::KaSafeRelease(texture_); }
    bool Init() override
    {
        auto* renderer = game_.GetRenderer();
        return renderer->GetTextureManager()->CreateRenderTarget(&texture_, 32, 32, 0) >= 0;
    }
    bool Draw() override
    {
        IGameServices& game = game_;
        for (int i = 0; i < kSpriteCount; ++i) {
            const float x = static_cast<float>((i * 37) % 1248);
            const float y = static_cast<float>((i * 53) % 688);
            game.GetRenderQueue()->Add(
                [&game, texture = texture_, x, y] {
                    const gfx::KaRectF destination{x, y, x + 32, y + 32};
                    game.GetSpriteDraw()->Draw(texture, &destination, nullptr);
                },
                static_cast<std::uint32_t>(i % 7));
        }
        return true;
    }

private:
    IGameServices& game_;
    gfx::IKavraTexture* texture_ = nullptr;
};

void RegisterBenchScene(CSceneFactory& factory, bool sprites)
{
    factory.Register(CSceneFactory::kTitle, [sprites](IGameServices& game) -> std::shared_ptr<Kavra::SceneController::KaSceneBase> {
        if (sprites)
            return std::make_shared<SpriteScene>(game);
        return std::make_shared<Kavra::SceneController::KaSceneBase>();
    });
}

// The data file of the build beside this program.
std::string DataFile()
{
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (exeDir.parent_path() / "bin" / "morvandel4.dat").string();
}

// The busy floor's data file, packed beside this program.
std::string BusyDataFile()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "busy_floor.dat").string();
}

// Processor seconds per frame of the test frame pump on the empty scene.
double MeasurePumpFrames()
{
    Kavra::Testing::FramePump pump;
    RegisterBenchScene(pump.Factory(), false);
    pump.Enter(CSceneFactory::kTitle);
    const double start = ThreadCpuSeconds();
    pump.Run(kPumpFrames);
    return (ThreadCpuSeconds() - start) / static_cast<double>(kPumpFrames);
}

// Processor seconds of the game thread per frame over the measured frames.
double MeasureFrames(bool sprites, const std::filesystem::path& folder)
{
    HeadlessRunRequest request;
    request.options.settingsPath = (folder / "config.ini").string();
    request.options.dataFile = DataFile();
    request.options.instanceName = "kavra-bench-" + std::to_string(::getpid());
    request.options.cpuSpeedProbe = [] { return std::optional<std::uint32_t>(3000); };
    request.options.screenWidth = [] { return 1920; };
    request.options.sceneKinds = [sprites](CSceneFactory& factory) { RegisterBenchScene(factory, sprites); };
    request.frames = kWarmUpFrames + kMeasuredFrames;
    double start = 0, end = 0;
    request.frameHook = [&](auto&, std::uint64_t frame, bool) {
        if (frame + 1 == kWarmUpFrames)
            start = ThreadCpuSeconds();
        if (frame + 1 == kWarmUpFrames + kMeasuredFrames)
            end = ThreadCpuSeconds();
    };
    RunHeadless(request);
    return (end - start) / static_cast<double>(kMeasuredFrames);
}

double MeasureInChild(bool sprites, const std::filesystem::path& folder)
{
    return bench::MeasureInChild([&] { return MeasureFrames(sprites, folder); }, -1.0);
}

// The real program on the first floor of the given data file's sample dungeon, in a folder of
// its own: a save left by an earlier run would turn the title's first choice into "continue".
bench::BusyRunFigures MeasureRunInChild(const std::string& dataFile, const std::filesystem::path& folder,
                                        std::uint32_t drawEvery)
{
    return bench::MeasureInChild(
        [&] {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            std::filesystem::current_path(folder);
            InstallItemLibrary();
            return bench::MeasureBusyRun(dataFile, (folder / "config.ini").string(),
                                         "kavra-bench-" + std::to_string(::getpid()), kBusyEffects, kRunFrames, kRunTurns, kRunFrameLimit, drawEvery);
        },
        bench::BusyRunFigures{});
}

void ReportRun(const std::string& floor, const std::string& what, const bench::BusyRunFigures& run)
{
    if (run.frameMedianUs < 0) {
        bench::ReportMissing(floor + "_" + what, "the floor was not reached, its play ended or its turns did not come");
        return;
    }
    bench::Report(floor + "_map_cells", run.mapWidth * run.mapHeight, "cells");
    bench::Report(floor + "_enemies", run.enemies, "enemies");
    bench::Report(floor + "_items_lying", run.items, "items");
    bench::Report(floor + "_effects_playing", run.effects, "effects");
    bench::Report(floor + "_" + what + "_cpu_per_frame_median", run.frameMedianUs, "us");
    bench::Report(floor + "_" + what + "_cpu_per_frame_worst", run.frameWorstUs, "us");
    bench::Report(floor + "_" + what + "_cpu_per_turn", run.turnUs, "us/turn");
    bench::Report(floor + "_" + what + "_turns_measured", run.turns, "turns");
    bench::Report(floor + "_" + what + "_frames_per_turn", run.framesPerTurn, "frames");
    bench::Report(floor + "_" + what + "_frames_measured", run.frames, "frames");
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("kavra-frame-loop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    const double empty = MeasureInChild(false, folder);
    const double sprites = MeasureInChild(true, folder);
    const double pump = MeasurePumpFrames();
    // The real program, headless in lock step, drawing one frame in sixty: the frames not drawn
    // are the game thread's play alone (the software renderer would swamp it otherwise). Both
    // runs take about a minute together; KAVRA_BENCH_REAL_RUN=0 leaves them out.
    const char* realRunSetting = std::getenv("KAVRA_BENCH_REAL_RUN");
    const bool realRuns = !realRunSetting || std::string(realRunSetting) != "0";
    bench::BusyRunFigures sampleRun, busyRun;
    if (realRuns) {
        sampleRun = MeasureRunInChild(DataFile(), folder / "sample_run", kRunDrawEvery);
        busyRun = MeasureRunInChild(BusyDataFile(), folder / "busy_run", kRunDrawEvery);
    }
    std::vector<bench::BusyFloorFigures> busy;
    for (const std::int32_t enemies : kBusyCrowds)
        busy.push_back(bench::MeasureBusyFloor(DataFile(), enemies, kBusyItems, kBusyEffects, kBusyFrames));
    const bench::BusyFloorFigures arena =
        bench::MeasureBusyFloor(DataFile(), 0, 0, 0, kBusyFrames, bench::MakeGuardArena);
    const bench::BusyFloorFigures altar =
        bench::MeasureBusyFloor(DataFile(), 0, 0, 0, kBusyFrames, bench::MakeKanakoArena);
    bench::Report("frame_loop_empty_scene_cpu_per_frame", empty * 1e6, "us");
    if (realRuns) {
        ReportRun("real_run_busy_floor", "played", busyRun);
        ReportRun("real_run_sample_first_floor", "played", sampleRun);
    }
    bool measured = !realRuns || (busyRun.frameMedianUs >= 0 && sampleRun.frameMedianUs >= 0);
    for (std::size_t i = 0; i < busy.size(); ++i) {
        const std::string floor = "test_rig_busy_floor_127x127_" + std::to_string(kBusyCrowds[i]) + "_enemies_" +
                                  std::to_string(kBusyItems) + "_items_" + std::to_string(kBusyEffects) + "_effects";
        if (busy[i].frameMedianUs < 0) {
            bench::ReportMissing(floor, "the device, the banks or the floor could not be made, or play ended");
            measured = false;
            continue;
        }
        bench::Report(floor + "_cpu_per_frame_median", busy[i].frameMedianUs, "us");
        bench::Report(floor + "_cpu_per_frame_worst", busy[i].frameWorstUs, "us");
        bench::Report(floor + "_cpu_per_turn", busy[i].turnUs, "us/turn");
        bench::Report(floor + "_turns_measured", busy[i].turns, "turns");
        bench::Report(floor + "_effects_playing", busy[i].effectsListed, "effects");
        measured = measured && busy[i].frameMedianUs >= 0;
    }
    const std::string arenaFloor = "test_rig_guard_arena_15_robots_markers_auras";
    bench::Report(arenaFloor + "_cpu_per_frame_median", arena.frameMedianUs, "us");
    bench::Report(arenaFloor + "_cpu_per_frame_worst", arena.frameWorstUs, "us");
    bench::Report(arenaFloor + "_cpu_per_turn", arena.turnUs, "us/turn");
    measured = measured && arena.frameMedianUs >= 0;
    const std::string altarFloor = "test_rig_kanako_arena_50_markers_pillars";
    bench::Report(altarFloor + "_cpu_per_frame_median", altar.frameMedianUs, "us");
    bench::Report(altarFloor + "_cpu_per_frame_worst", altar.frameWorstUs, "us");
    bench::Report(altarFloor + "_cpu_per_turn", altar.turnUs, "us/turn");
    bench::Report(altarFloor + "_turns_measured", altar.turns, "turns");
    measured = measured && altar.frameMedianUs >= 0;
    bench::Report("frame_pump_empty_scene_cpu_per_frame", pump * 1e6, "us");
    bench::Report("frame_loop_2000_sprites_cpu_per_frame", sprites * 1e6, "us");

    std::filesystem::remove_all(folder);
    return measured ? 0 : 1;
}
