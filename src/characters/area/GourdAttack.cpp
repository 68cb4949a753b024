/*
 * Builds on the ordinary strike by overriding a few of its steps, while CStrikeAttack still works
 * out the hit. The constructor sets the longer reach, Begin changes the look of the hit, and the
 * two step methods shift or add to what is shown. AddDestructionStep relies on the attacker,
 * commands and map being set, and draws nothing without them.
 */
#include "characters/area/GourdAttack.h"

#include "characters/moves/FloorChangeSteps.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdSetLocation.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

namespace {

// The gourd by Suika's facing: start and end offsets from her drawn position, scale, rotation.
struct GourdPlacement {
    float startX, startY, endX, endY;
    float scaleX, scaleY;
    float rotation;
};
// Indexed by facing, 0 to 7. A scaleX of -1 mirrors the picture, so opposite sides are near
// reflections: entry 2 starts at x 51 and entry 6 at x -51. Rotations are in radians, 1.571 being
// a quarter turn.
constexpr GourdPlacement kGourd[8] = {
    {12, -83, 19, -81, -1, 1, -1.571f}, {21, -92, 19, -78, -1, 1, -0.785f}, {51, -51, 49, -43, -1, 1, 0.0f},
    {37, -50, 35, -45, -1, 1, 0.785f},  {-8, -37, -16, -37, -1, 1, 1.571f}, {-35, -49, -35, -45, 1, 1, -0.785f},
    {-51, -50, -49, -43, 1, 1, 0.0f},   {-21, -92, -23, -83, 1, 1, 0.785f},
};
// Where the gourd's picture is held: near its right edge, a little below the middle.
constexpr float kGourdAnchorX = 0.921875f, kGourdAnchorY = 0.55859375f;

} // namespace

GourdAttack::GourdAttack(CDungeonMap* map_) : CStrikeAttack(map_)
{
    rangeType = 1;
    reach = 2;
    flags = kWalkThroughActors;
}

void GourdAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    // Assigning the whole splash record would overwrite the colour already in this slot, so it is
    // saved first and put back.
    const std::int32_t colour = hitFx[0].colour;
    hitFx[0] = kSplashFx;
    hitFx[0].colour = colour;
    noRush = true;
}

bool GourdAttack::Execute()
{
    const bool done = CStrikeAttack::Execute();
    // The turning comes after the base strike has been worked out, so it can't influence that
    // result, which is returned unchanged.
    FaceTarget(attacker, target, true);
    FaceTarget(target, attacker);
    return done;
}

void GourdAttack::AddWeaponOrbStep(float time) { CStrikeAttack::AddWeaponOrbStep(time + kWeaponOrbDelay); }

void GourdAttack::AddDestructionStep(float time)
{
    // Called ahead of the early returns, so the orb is applied even when no gourd can be drawn,
    // and at once instead of at the given time.
    ApplyDestructionOrb();
    if (!attacker || !commands || !map)
        return;
    CEffect* gourd = attacker->Manager().CreateEffect(kGourdEffect);
    if (!gourd)
        return;
    // The mask keeps the index inside the eight entries.
    const GourdPlacement& at = kGourd[attacker->GetFacing() & 7];
    const FloatPoint from = attacker->position;
    gourd->SetCell(attacker->cell.x, attacker->cell.y);
    gourd->SetPosition(from.x + at.startX, from.y + at.startY);
    gourd->SetScale(at.scaleX, at.scaleY);
    gourd->rotation = at.rotation;
    gourd->SetAnchor(kGourdAnchorX, kGourdAnchorY);
    // Its record loops without end: the swing shows it once.
    TimedSteps::At(*this, time, gourd, nullptr, [](IGameObj* effect, IGameObj*) {
        if (!effect)
            return;
        effect->SetAnim(0);
        effect->loopsLeft = 1;
    });
    // Both ends are measured from the position copied above, so the sweep stays in place if she
    // moves meanwhile. For facing 2 it runs from (+51, -51) to (+49, -43), the end being timed
    // 0.27 s after the start.
    commands->AddCommand(new CCmdSetLocation(gourd, nullptr, from.x + at.endX, from.y + at.endY, time + kGourdSweep));
}
