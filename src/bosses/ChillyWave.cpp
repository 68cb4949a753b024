/*
 * Queues a timed show and puts the real effect into one of its steps. Present builds the whole
 * list in one go, while StripConditions runs only when the queued call at 1.8 s is carried out;
 * Execute changes nothing. Without an attacker or a command list Present returns at once and no
 * condition is removed. The queued calls work on the object handed to them and a copied map
 * pointer, not on the move's own fields.
 */
#include "bosses/ChillyWave.h"

#include "bosses/CannonAttack.h"
#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr std::int32_t kChillyWaveWaveEffect = 336, kChillyWaveWaveSe = 74;
constexpr float kHoldFrom = 0.5666667f, kHoldGap = 0.13333334f, kHoldAt = 0.4666667f;
constexpr std::int32_t kHolds = 5;
constexpr float kStripTime = 1.8f;
const char* const kChillyWaveWaveLine = "%sは、全身からいてつくはどうをはなった！";

} // namespace

ChillyWave::ChillyWave(CDungeonMap* map_) : CAttackMethod(map_)
{
    rangeType = 5;
    reach = 1;
    choiceWeight = 0;
}

void ChillyWave::Present()
{
    if (!attacker || !commands)
        return;
    CActor& boss = *attacker;
    SoundManager* sound = boss.run ? boss.run->sound : nullptr;
    // The camera is put on the boss at 0 and handed to the leader at kStripTime, if there is one.
    GuardSteps::AddCall(*this, &boss, 0, [floor = map](IGameObj* self) { GuardSteps::FollowWithCamera(floor, self); });
    AddLogMessage(CharacterKit::Line(kChillyWaveWaveLine, &boss), 0, 0);
    commands->AddCommand(new CCmdPlaySE(sound, kChillyWaveWaveSe, 0));
    commands->AddCommand(new CCmdSystemVoice(&boss, 2, 0, false, false, sound));
    commands->AddCommand(new CCmdPlayAnim(&boss, kWaveRow, false, 0));
    // If no effect can be created only the burst is left out; the pose, the sounds and the
    // stripping are still queued.
    if (CEffect* wave = boss.Manager().CreateEffect(kChillyWaveWaveEffect)) {
        const float x = static_cast<float>(boss.cell.x) * 100 + boss.centre.x;
        const float y = static_cast<float>(boss.cell.y) * 100 + boss.centre.y;
        wave->SetCellFrom(boss);
        // The anchor is 0, 0, so the shift is taken off by hand: a boss on cell (10, 8) with a
        // centre of (50, 50) stands at (1050, 850), and the burst is placed at (409, 414).
        wave->SetPosition(x - 641, y - 436);
        wave->SetAnchor(0, 0);
        wave->SetScale(5, 5);
        wave->SetPriority(kPriorityTop);
        wave->blendMode = 3;
        commands->AddCommand(new CCmdPlayEffect(&boss.Manager(), wave, nullptr, false, 0));
    }
    // The five calls fall at about 0.57, 0.70, 0.83, 0.97 and 1.10 s, so the last is over well
    // before the idle pose at 1.8 s.
    for (std::int32_t i = 0; i < kHolds; ++i)
        GuardSteps::AddCall(*this, &boss, kHoldFrom + static_cast<float>(i) * kHoldGap, [](IGameObj* self) {
            self->HoldAnimation(kHoldAt);
            self->ResumeAnimation();
        });
    commands->AddCommand(new CCmdIdleAnim(&boss, kStripTime));
    GuardSteps::AddCall(*this, &boss, kStripTime, [](IGameObj* self) {
        if (CActor* owner = CharacterKit::AsActor(self))
            StripConditions(*owner);
    });
    if (IGameObj* leader = map ? map->Leader : nullptr)
        GuardSteps::AddCall(*this, leader, kStripTime,
                            [floor = map](IGameObj* shown) { GuardSteps::FollowWithCamera(floor, shown); });
}

void ChillyWave::StripConditions(CActor& owner)
{
    CGameObjManager& manager = owner.Manager();
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        CActor* actor = CharacterKit::AsActor(object);
        if (!actor || actor == &owner || actor->status.hp <= 0 || actor->status.type == CannonAttack::kBossKind)
            continue;
        // The kind is also the slot's index. Slots are not tested for being active, so
        // RemoveCondition is called for idle kinds too.
        for (std::int32_t kind = 0; kind < kConditionKinds; ++kind) {
            if (kind == Float || (actor->conditions.slots[static_cast<std::size_t>(kind)].flags & kConditionPermanent))
                continue;
            actor->conditions.RemoveCondition(kind);
        }
        // Spoken once per actor, after all his slots, even if he had nothing to lose.
        actor->PlaySystemVoice(1);
    }
}
