// The object manager's work per frame on a crowded floor: 1500 floor objects (actors,
// effects, items, landforms) updated and drawn through the three passes, the sorted one by
// depth, into a drawer that only records. Reports the CPU time of one frame.

#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/objects/GameObjDrawView.h"
#include "support/BenchReport.h"
#include "support/CpuClock.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/TestGameObj.h"

#include <algorithm>
#include <vector>

#include <time.h>

namespace {

constexpr int kFrames = 600;
constexpr int kActors = 300;
constexpr int kEffects = 600;
constexpr int kItems = 400;
constexpr int kLandforms = 200;

// Objects spread over a 60 x 40 floor whose every cell is on the screen.
void Populate(CGameObjManager& manager, TestKindHandlers& kinds)
{
    std::uint32_t spread = 12345;
    auto next = [&] { return spread = spread * 1103515245u + 12345u; };
    auto place = [&](IGameObj& object) {
        object.SetCell(static_cast<std::int32_t>(next() >> 16) % 60, static_cast<std::int32_t>(next() >> 16) % 40);
        object.SetPosition(object.cell.x * 100.0f + 50, object.cell.y * 100.0f + 80);
    };
    for (int i = 0; i < kActors; ++i)
        place(*kinds.actors.Make(manager));
    for (int i = 0; i < kEffects; ++i) {
        CEffect* effect = manager.CreateEffect(i % EffectRecord::kCount);
        effect->retireWhenDone = false;
        effect->SetPriority(static_cast<eGameObjPriority>(i % 4));
        effect->SetAnim(0);
        place(*effect);
    }
    for (int i = 0; i < kItems; ++i) {
        TestGameObj* item = kinds.items.Make(manager);
        item->SetPriority(i % 8 == 0 ? kPriorityAboveSorted : kPrioritySorted);
        place(*item);
    }
    for (int i = 0; i < kLandforms; ++i)
        place(*kinds.landforms.Make(manager));
}

} // namespace

int main()
{
    std::uint32_t counter = 0;
    TestKindHandlers kinds;
    CGameObjManager manager(counter);
    kinds.AttachTo(manager);
    Populate(manager, kinds);

    GameObjDrawView view;
    view.view = {0, 0, 6000, 4000};
    Kavra::Testing::RecordingSpriteDrawer drawer;
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        drawer.ClearRecords();
        const double start = bench::CpuMicroseconds();
        manager.UpdateAll(1.0f / 60);
        manager.DrawObjects(drawer, view);
        manager.DrawPopups(drawer, view);
        manager.DrawTopEffects(drawer, view);
        times.push_back(bench::CpuMicroseconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + kFrames / 2, times.end());
    bench::Report("object passes, 1500 objects, CPU per frame", times[kFrames / 2], "us");
    bench::Report("object passes, objects drawn per frame", static_cast<double>(drawer.draws.size()), "draws");
    return 0;
}
