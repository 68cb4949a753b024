/*
 * Blows up a Normal floor's walls and leaves one room, with every cell marked seen. Use queues the
 * sound, the camera shake, Demolish and sixteen explosions; the map changes at the start time, so
 * the blasts play over a floor that is already open. Another kind of floor gets only the nothing
 * line.
 */
#include "items/cards/WallOfBerlin.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

// x and y are distances from the user, while offset is a delay in seconds: the first entry goes
// off up and to the left at d + 0.1667.
struct Blast {
    float x, y, scale, offset;
};
// The sixteen explosions around the user; the last, large one sits on the user.
constexpr Blast kBlasts[] = {
    {-497, -291, 5, 0.1667f}, {-577, -84, 5, 0.1f},    {-327, -19, 5, 0.0333f}, {546, -146, 6, 0.3f},
    {-503, 40, 6, 0.2333f},   {-418, -177, 6, 0.0667f}, {-298, -353, 7, 0.2f},  {-180, 139, 7, 0.1333f},
    {207, 222, 6, 0.3f},      {-463, 211, 5, 0.3667f},  {463, 191, 5, 0.4667f}, {-16, -284, 7, 0.0333f},
    {365, 36, 7, 0.1f},       {347, -158, 6, 0.1667f},  {453, -325, 5, 0.2667f}, {0, 0, 25, 0.0333f},
};
constexpr std::uint8_t kBlastAlpha = 203, kCentreBlastAlpha = 127;
constexpr std::int32_t kWallOfBerlinNormalFloor = 0;
// Counted from the start of the command group, like the start time itself.
constexpr float kIdleTime = 2.3f;

} // namespace

void WallOfBerlin::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    if (FloorTypeOf(*user) != kWallOfBerlinNormalFloor) {
        Nothing(*commands, *user, d);
        return;
    }
    Sound(*commands, *user, 150, d);
    commands->AddCommand(new CCmdShakeCamera(user->run ? user->run->camera : nullptr, 120.0f, 0.47f, 5, d));
    UserStep(*commands, *user, d, &WallOfBerlin::Demolish);
    // The loop must take references: the centre blast is recognised by its address, which a copy
    // would not share.
    for (const Blast& blast : kBlasts) {
        CEffect* effect = MakeUserEffect(*user, 98, {blast.x, blast.y}, blast.scale, true);
        if (effect)
            effect->alpha = &blast == &kBlasts[std::size(kBlasts) - 1] ? kCentreBlastAlpha : kBlastAlpha;
        PlayEffect(*commands, effect, d + blast.offset);
    }
    QueueUserIdle(*commands, user, kIdleTime);
}

void WallOfBerlin::Demolish(CActor& user)
{
    if (CDungeonMap* map = MapOf(user)) {
        map->MakeSingleRoom();
        // Set after the rebuild so that it covers the new room's cells.
        map->SetAllCellsSeen(1);
    }
    LogNow(user, "フロア全部の、壁がこわれた！");
}
