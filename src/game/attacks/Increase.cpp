/*
 * Calls one to three further enemies onto the floor and keeps only those that arrive off screen.
 * PresentAnimated and ApplyEffect both ask FloorIsFull before CallAllies does the spawning. The
 * animated path also queues the cast and a log line that tells whether an ally stayed.
 */
#include "game/attacks/Increase.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"

#include <cstdio>

namespace {

constexpr std::int32_t kWriggle = 65;
constexpr std::int32_t kIncreaseCastEffect = 70;
constexpr std::int32_t kCallSound = 104;
constexpr std::int32_t kIncreaseCallMotion = 25;
constexpr std::int32_t kCalledMotion = 26;
constexpr float kCastTime = 0.25f;
constexpr float kLineTime = 0.3f;
const char* const kCalledLine = "%sは、仲間を呼んだ！\nフロア内に、新しい気配がふえた。";
const char* const kUnansweredLine = "%sは、仲間を呼んだ！\nしかし、仲間はこたえなかった。";

} // namespace

Increase::Increase(CDungeonMap* map_) : CSkillAttack(map_)
{
    // In IActorImpl::ChooseAttack this is a band 15 wide, out of 100 unless the actor is Unhinged.
    choiceWeight = 15;
    rangeType = 0;
    reach = 1;
}

bool Increase::IsVisibleToPlayer() const
{
    return attacker && map && map->IsTileVisible(attacker, attacker->cell);
}

// Counts the enemies on the map against the floor's limit: at a limit of 10, ten make it full and
// nine do not. A missing map, description or attacker counts as full, so no call is made.
bool Increase::FloorIsFull() const
{
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    if (!description || !attacker)
        return true;
    std::int32_t enemies = 0;
    const CGameObjManager& objects = attacker->Manager();
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (!object->HasFlags(kGameObjOffMap) && static_cast<CActor*>(object)->status.category == kActorEnemy)
            ++enemies;
    return enemies >= description->Floor.MaxEnemyCount;
}

bool Increase::CallAllies()
{
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    if (!map || !random)
        return false;
    const std::int32_t calls = random->NextIntRange(1, 3);
    bool stayed = false;
    for (std::int32_t i = 0; i < calls; ++i) {
        // Allies take the caller's own rank and level.
        IGameObj* ally = map->SpawnEnemyAt(kWriggle, attacker->status.rank, attacker->status.level, {-1, -1});
        // A failed spawn uses up its call, but the remaining ones are still tried.
        if (!ally)
            continue;
        if (map->IsOffScreen(ally, ally->position)) {
            stayed = true;
            continue;
        }
        // The player would see it appear out of nothing: it goes again.
        ally->SetVisible(false);
        map->RetireObject(ally);
    }
    // One ally is enough: of three calls, one failed, one on screen and one off screen still give
    // true.
    return stayed;
}

void Increase::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    AppendHitEffect(attacker, commands, kIncreaseCastEffect, kCastTime);
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kCallSound, kLineTime));
    commands->AddCommand(new CCmdPlayAnim(attacker, kIncreaseCallMotion, true, 0));
    commands->AddCommand(new CCmdPlayAnim(attacker, kCalledMotion, true, 0));
    commands->AddCommand(new CCmdIdleAnim(attacker, 0));
    // The allies must be called before the text is built, since the result picks the line. On a
    // full floor CallAllies is skipped and draws no roll; the player then reads the same line as
    // when no ally stayed.
    const bool answered = !FloorIsFull() && CallAllies();
    char text[256];
    std::snprintf(text, sizeof text, answered ? kCalledLine : kUnansweredLine,
                  attacker->GetName() ? attacker->GetName() : "");
    AddLogMessage(text, kLineTime, 0);
    AddInterruptStep(target, kLineTime);
}

void Increase::ApplyEffect()
{
    // The limit holds unseen as well: a call nobody sees must not overfill the floor.
    if (!FloorIsFull())
        CallAllies();
}
