// Drawing a 120 x 72 dark floor, every cell seen: the CPU time of one frame of the floor's
// queued draw calls (tile layer, darkness, minimap) through the sprite drawer, against the
// same quads and fills sent straight to the sprite drawer one after another. The ratio shows
// what the floor's own drawing code costs above the quads it draws.

#include "support/BenchReport.h"
#include "support/FixedMapCamera.h"
#include "support/GeneratedFloor.h"
#include "support/OffscreenGraphics.h"
#include "support/RecordingSpriteDrawer.h"

#include "dungeon/map/Minimap.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/thread/WorkerThreadPool.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

// Timed frames of each kind, not counting the one untimed frame each kind gets first.
constexpr int kFrames = 40;

// The CPU time of this thread: the drawing code and the driver's submission, not the
// rasteriser's own threads.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One quad of either sort, so that draws and fills can share a single ordered list. The flag tells
// which member holds data; the other stays value-initialised and must not be read.
struct Recorded {
    bool fill;
    Kavra::Testing::RecordedDraw draw;
    Kavra::Testing::RecordedFill rect;
};

} // namespace

int main()
{
    using namespace Kavra;
    Testing::OffscreenGraphics offscreen;
    if (!offscreen.Ready()) {
        std::fprintf(stderr, "no OpenGL device\n");
        return 1;
    }
    // The data file of the build beside this one's programs.
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    auto& archive = FileArchiver::GetDataArchive();
    if (!archive.OpenFromFile((exeDir / ".." / "bin" / "morvandel4.dat").string(), &FileArchiver::kArchiveKeyByte)) {
        std::fprintf(stderr, "no data file\n");
        return 1;
    }
    WorkerThreadPool::Create();
    CTexCacheContainer::SetRenderer(offscreen.renderer);
    // Stays 1 until the figures are reported. A failure inside the block falls through to the
    // teardown below instead of returning past it.
    int status = 1;
    {
        CTexCacheContainer commonBank("dungeon_common.cat", true);
        CTexCacheContainer zoneBank("dungeon00.cat", true);
        CTexCache* common = commonBank.Acquire(0, false);
        CTexCache* zone = zoneBank.Acquire(0, false);
        GeneratedFloor floor;
        // The floor is generated only if both banks were acquired.
        if (common && zone && floor.Generate(120, 72, 4, 3)) {
            CDungeonMap& map = floor.map;
            map.SetDark(true);
            map.SetAllCellsSeen(1);
            FixedMapCamera camera;
            // Cells are 100 units wide and this is the middle of the leader's: cell 10 gives 1050,
            // so the view runs from 410 to 1690. Its 1280 x 720 units show about 13 x 7 cells of
            // the 120 x 72.
            const float cx = float(floor.leader->cell.x) * 100 + 50, cy = float(floor.leader->cell.y) * 100 + 50;
            camera.rect = {cx - 640, cy - 360, cx + 640, cy + 360};
            map.SetCameraView(&camera);
            map.UpdateDarknessForLeader();
            auto* renderer = offscreen.renderer;
            Graphics::IKavraSpriteDraw& drawer = *renderer->GetSpriteDraw();

            // The floor's quads, once, from a recording drawer.
            Testing::RecordingSpriteDrawer recorder;
            KaRenderQueue recordQueue;
            // Draw only fills the queue; the recorder gets its calls when the sorted queue runs.
            // The same steps make up floorFrame, so both kinds of frame draw what this one
            // recorded.
            map.Draw(recordQueue, recorder, camera, zone, common);
            recordQueue.Sort();
            recordQueue.Run();
            std::vector<Recorded> quads;
            for (const auto& draw : recorder.draws)
                quads.push_back({false, draw, {}});
            for (const auto& fill : recorder.fills)
                quads.push_back({true, {}, fill});
            // The recorder keeps draws and fills in separate lists, and the sequence number merges
            // them back into call order: draws 1 and 3 with fill 2 become draw, fill, draw.
            // Blended quads that overlap would look different in another order.
            std::sort(quads.begin(), quads.end(), [](const Recorded& a, const Recorded& b) {
                return (a.fill ? a.rect.sequence : a.draw.sequence) < (b.fill ? b.rect.sequence : b.draw.sequence);
            });

            // Everything around the body is the same for both kinds, so the difference between
            // their times comes from the body. Finish is inside the timed span, so work the driver
            // has put off is not carried over into the other kind's frame.
            const auto frame = [&](auto&& body) {
                renderer->Clear(Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0);
                renderer->BeginScene();
                drawer.Begin();
                body();
                drawer.End();
                renderer->EndScene();
                offscreen.graphics->GetDevice()->Finish();
            };
            // A new queue each time, so building, sorting and running it all count towards the
            // floor's cost.
            const auto floorFrame = [&] {
                KaRenderQueue queue;
                map.Draw(queue, drawer, camera, zone, common);
                queue.Sort();
                queue.Run();
            };
            // Sets the blend mode before each quad, and the colour before each textured one, even
            // when nothing has changed. The recorded textures are used again here, so the banks
            // must still be held.
            const auto straightFrame = [&] {
                for (const Recorded& quad : quads) {
                    if (quad.fill) {
                        drawer.SetBlendMode(quad.rect.blendMode);
                        drawer.FillRect(quad.rect.color, &quad.rect.rect);
                    } else {
                        drawer.SetBlendMode(quad.draw.blendMode);
                        drawer.SetColor(quad.draw.color.data());
                        drawer.Draw(quad.draw.texture, &quad.draw.destination, &quad.draw.source);
                    }
                }
            };
            // Frames of the two kinds take turns; each kind's fastest frame counts.
            frame(floorFrame);
            // Neither first frame is timed, which keeps one-time work such as first use of a
            // texture out of the figures.
            frame(straightFrame);
            // Higher than any real frame time, so the first timed frame replaces it.
            double bestFloor = 1e9, bestStraight = 1e9;
            for (int i = 0; i < kFrames; ++i) {
                double start = ThreadSeconds();
                frame(floorFrame);
                bestFloor = std::min(bestFloor, ThreadSeconds() - start);
                start = ThreadSeconds();
                frame(straightFrame);
                bestStraight = std::min(bestStraight, ThreadSeconds() - start);
            }
            bench::Report("floordraw 120x72 seen, dark: floor frame", bestFloor * 1000, "ms CPU");
            bench::Report("floordraw 120x72 seen, dark: same quads straight", bestStraight * 1000, "ms CPU");
            bench::Report("floordraw quads per frame", double(quads.size()), "quads");
            // Above 1 the floor's own code costs extra: 1.2 means 20 % more CPU time than the bare
            // quads.
            bench::ReportRatio("floordraw floor frame vs same quads straight", bestFloor / bestStraight);
            status = 0;
        } else {
            std::fprintf(stderr, "the banks or the floor could not be made\n");
        }
        // One bank may have been acquired although the other failed, so each is released on its
        // own check, while its container still exists.
        if (zone)
            zoneBank.Release(0);
        if (common)
            commonBank.Release(0);
    }
    // The containers are gone by now, as the inner block has closed. The renderer they used, the
    // worker pool and the archive go only after them.
    CTexCacheContainer::SetRenderer(nullptr);
    WorkerThreadPool::Destroy();
    archive.Close();
    return status;
}
