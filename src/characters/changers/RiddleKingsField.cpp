/*
 * Adds a random number of traps to the floor and shows smoke over those the player can see.
 * Present queues the show and then two steps for the same time: PlaceTraps, which fills
 * placedTraps, and QueueRevealAction, which starts an action whose command list
 * BuildRevealCommands makes from those ids. The reveal therefore depends on the placing having run
 * first. Both steps find the riddle again through Kaguya, since she may be gone or changed by
 * then.
 */
#include "characters/changers/RiddleKingsField.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "characters/changers/Kaguya.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr std::int32_t kRiddleKingsFieldChargeEffect = 72;
constexpr std::int32_t kRiddleKingsFieldFieldEffect = 185;
constexpr std::int32_t kFieldSe = 23;
constexpr float kSelectionTime = 0.26f;
constexpr float kFieldLength = 1.4f;
constexpr std::int32_t kFewestTraps = 8, kMostTraps = 15;
const char* const kMoreTrapsLine = "罠が増えてしまった！";

/// Kaguya's riddle of this kind on her list, or null once she is gone or changed.
RiddleKingsField* RiddleOf(IGameObj* object)
{
    CActor* kaguya = CharacterKit::AsActor(object);
    IActorImpl* behaviour = kaguya ? kaguya->GetBehaviour() : nullptr;
    // Relies on this riddle being at index 1 of her attack list. If it moved, the cast would give
    // null and both queued steps would do nothing, without an error.
    return behaviour ? dynamic_cast<RiddleKingsField*>(behaviour->GetAttack(1)) : nullptr;
}

} // namespace

RiddleKingsField::RiddleKingsField(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 2;
    rangeType = 0;
}

void RiddleKingsField::Present()
{
    if (!attacker || !map || !commands)
        return;
    CActor& kaguya = *attacker;
    Face(kaguya, target);
    // Logged without a visibility test, as this riddle counts as shown wherever she is.
    AddLogMessage(CharacterKit::Line(Kaguya::kSelectionLine, &kaguya), kSelectionTime, 0);
    float t = 0.0f;
    const IGameObj* leader = map->Leader;
    // The camera goes to her when her cell is shown or the leader is within this attack's range.
    // Otherwise the show is skipped, the running time stays 0 and the traps come without delay.
    if (map->IsTileVisible(&kaguya, kaguya.cell) || (leader && IsInRange(&kaguya, leader, *this))) {
        map->FollowActor(&kaguya);
        CSkillAttack::AppendHitEffect(&kaguya, &kaguya, commands, kRiddleKingsFieldChargeEffect, 0.0f);
        t = kChargeTime;
        PlayMotion(*this, kaguya, Kaguya::kRiddleRow, t);
        Sound(*this, kFieldSe, t);
        // The layers are not listed in the order they start: the smallest begins at once, the 15
        // one 0.1 later and the largest 0.4 later.
        const struct {
            float scale;
            float start;
        } layers[] = {{15.0f, t + 0.1f}, {10.15f, t}, {20.0f, t + 0.4f}};
        for (const auto& layer : layers)
            if (CEffect* field = kaguya.Manager().CreateEffect(kRiddleKingsFieldFieldEffect)) {
                field->SetCellFrom(kaguya);
                field->SetPosition(kaguya.position.x - 8, kaguya.position.y - 28);
                field->SetScale(layer.scale, layer.scale);
                commands->AddCommand(new CCmdPlayEffect(&kaguya.Manager(), field, nullptr, false, layer.start));
            }
        CDungeonMap* floor = map;
        // Gives the camera back to the leader once the field has played. It is queued inside this
        // branch because the camera was moved here.
        At(*this, t + kFieldLength, nullptr, nullptr, [floor](IGameObj*, IGameObj*) { floor->FollowActor(floor->Leader); });
        t += kFieldLength;
    }
    // PlaceTraps only appends, so ids left from an earlier use have to go first, or old traps
    // would smoke again.
    placedTraps.clear();
    At(*this, t, &kaguya, nullptr, [](IGameObj* owner, IGameObj*) {
        if (RiddleKingsField* riddle = RiddleOf(owner))
            riddle->PlaceTraps();
    });
    At(*this, t, &kaguya, nullptr, [](IGameObj* owner, IGameObj*) {
        if (RiddleKingsField* riddle = RiddleOf(owner))
            riddle->QueueRevealAction();
    });
    AddLogMessage(kMoreTrapsLine, t, 0);
}

void RiddleKingsField::PlaceTraps()
{
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    if (!description || !attacker)
        return;
    Kavra::Random::IKavraRandomGenerator& random = RandomOf(*attacker, *map);
    const auto& rows = description->FloorDrops[DungeonDescription::Traps];
    // This is a number of attempts. A draw without a row, a trap that cannot be created or one
    // that finds no place is skipped and not drawn again, so fewer traps may appear.
    const std::int32_t count = random.NextIntRange(kFewestTraps, kMostTraps);
    for (std::int32_t n = 0; n < count; ++n) {
        const DropRow* row = PickWeightedEntry(rows, random);
        IItemImpl* trap = row ? map->Host().CreateFromDropRow(*row) : nullptr;
        if (!trap)
            continue;
        // The cell {-1, -1} stands for a random one. The id is kept instead of the pointer, so the
        // reveal can look the trap up and notice when it no longer exists.
        if (IGameObj* placed = map->PlaceItem(trap, {-1, -1}, 0))
            placedTraps.push_back(placed->GetId());
    }
}

void RiddleKingsField::QueueRevealAction()
{
    CActionManager* actions = attacker && attacker->run ? attacker->run->actionQueue : nullptr;
    if (actions)
        actions->PushConcurrentAction(new CCmdAction<RiddleKingsField>(this, &RiddleKingsField::BuildRevealCommands));
}

bool RiddleKingsField::BuildRevealCommands(CCommandController& list, std::intptr_t)
{
    if (!map || !attacker)
        return false;
    // True when the floor shows its traps in general; otherwise each trap has to be revealed
    // itself to get smoke.
    const bool shown = TrapsShown(map);
    bool any = false;
    for (std::int32_t id : placedTraps) {
        IGameObj* trap = map->Host().FindObject(id);
        // Skips traps that are gone, still hidden from the player or on a cell out of view, so the
        // smoke does not give away a trap he cannot see.
        if (!trap || !(shown || map->Host().DescribeFloorItem(trap).Revealed) || !map->IsTileVisible(trap, trap->cell))
            continue;
        Smoke(list, *attacker, trap->cell, kRiddleSmokeRate, 0.0f);
        any = true;
    }
    // One sound serves the whole group, however many traps smoke.
    if (any)
        list.AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kAppearSe, 0.0f));
    return any;
}
