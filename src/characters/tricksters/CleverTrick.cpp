/*
 * Lays a random trap under its user. The animated route queues the charge, the setting row and a
 * delayed call to SetTrap, while ApplyEffect calls SetTrap directly. Both therefore share the same
 * draw, placement and log line.
 */
#include "characters/tricksters/CleverTrick.h"

#include "characters/CharacterKit.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kCleverTrickChargeEffect = 72;
constexpr float kSettingTime = 0.26666668f;
constexpr float kTrapTime = 1.0666667f;

} // namespace

// A weight of 0 keeps the weighted choice from picking this skill, so its user has to select it
// explicitly.
CleverTrick::CleverTrick(CDungeonMap* map_) : CSkillAttack(map_) { choiceWeight = 0; }

bool CleverTrick::Execute()
{
    // The list is emptied first, so targets of an earlier use do not carry over. The result is
    // true even without a target, since the trap needs only the user's cell.
    extraTargets.clear();
    if (target)
        extraTargets.push_back(target);
    return true;
}

bool CleverTrick::IsVisibleToPlayer() const { return attacker && map && map->IsTileVisible(attacker, attacker->cell); }

void CleverTrick::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    AddInterruptStep(map->Leader, 0);
    AppendHitEffect(attacker, commands, kCleverTrickChargeEffect, 0);
    commands->AddCommand(new CCmdPlayAnim(attacker, kSettingRow, false, kSettingTime));
    // The lambda captures nothing: the user reaches it through the handle when the call runs, and
    // anything that is not an actor by then is passed over.
    auto* set = new ObjectCall(GameObjHandle(&map->Host(), attacker), {}, [](IGameObj* user, IGameObj*) {
        if (CActor* actor = CharacterKit::AsActor(user))
            SetTrap(*actor);
    });
    commands->AddCommand(new CCmdCallFunction(set, kTrapTime));
    // Uses the same time as the trap call, so the return to idle is tied to the moment the trap is
    // set.
    commands->AddCommand(new CCmdIdleAnim(attacker, kTrapTime));
}

void CleverTrick::ApplyEffect()
{
    if (attacker)
        SetTrap(*attacker);
}

void CleverTrick::SetTrap(CActor& user)
{
    CDungeonMap* map = user.Manager().GetMap();
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    Kavra::Random::IKavraRandomGenerator* random = user.run ? user.run->random : nullptr;
    // Without a floor description or a generator there is nothing to draw from or with, so no trap
    // is made and nothing is logged.
    if (!description || !random)
        return;
    const DropRow* row = PickWeightedEntry(description->FloorDrops[DungeonDescription::Traps], *random);
    if (!row)
        return;
    IItemImpl* trap = map->Host().CreateFromDropRow(*row);
    // The line is logged only after the trap has been placed; a failed creation or placement stays
    // silent.
    if (trap && map->PlaceItem(trap, user.cell, 0))
        TimedSteps::LogNow(&user, CharacterKit::Line("%sは、罠を設置した！", &user));
}
