/*
 * Covers the first room with a checkerboard and halves the HP of the actors standing on it.
 * MarkCells picks the cells, Execute stores one entry per victim in results, and Present plays the
 * shots and then the hits. PresentShots fires at the marked cells one after another and returns
 * the time at which PresentHits should begin, so the length of the show depends on how many of
 * them are in view. Victims out of view are settled at once, while the commands are still being
 * queued.
 */
#include "bosses/MachineGunFire.h"

#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"

#include <cmath>
#include <numbers>

namespace {

constexpr GuardSteps::SpriteRow kMachineGunFireImpact{331, {50, 25}, {0.5f, 0.5f}, {1, 1}, std::numbers::pi_v<float> / 2, false, 1, 2};
constexpr std::int32_t kShotSe = 147;
constexpr float kFirstShot = 0.6f, kShotGap = 0.08f, kAfterShots = 0.62222224f;
constexpr float kMachineGunFireCell = 100.0f;
const char* const kGunLine = "%sは、機銃掃射を行った！";
const char* const kMachineGunFireDamageLine = "%sは%dのダメージをうけた";
constexpr std::uint8_t kMachineGunFireQuiet = HitSteps::kQuietStyle;

} // namespace

MachineGunFire::MachineGunFire(CDungeonMap* map_) : CannonAttack(map_, 2) {}

bool MachineGunFire::MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t, std::int32_t)
{
    cells.clear();
    // Room 0 is the arena; without it, or without a generator, no cell is marked and the call
    // fails.
    const CRoom* room = map ? map->GetRoom(0) : nullptr;
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    if (!room || !random)
        return false;
    // A false flip shifts the even rows by one, a true flip the odd rows.
    const bool flippedFalse = !random->NextBool();
    for (std::int32_t y = room->Y0; y <= room->Y1; ++y) {
        const bool oddRow = (y & 1) != 0;
        // Rows start in turn at X0 and X0 + 1. With X0 = 4 and a true flip, row 3 marks 5, 7, 9
        // and row 4 marks 4, 6, 8.
        const std::int32_t first = oddRow != flippedFalse ? room->X0 + 1 : room->X0;
        for (std::int32_t x = first; x <= room->X1; x += 2)
            if (CCell* cell = map->GetCell(x, y))
                cells.push_back(cell);
    }
    return !cells.empty();
}

bool MachineGunFire::Execute()
{
    if (CollectTargets() == 0)
        return true;
    for (IGameObj* object : extraTargets) {
        CActor& victim = *CharacterKit::AsActor(object);
        // Adding 0.5 before cutting off the fraction rounds odd values up: 7 HP gives 4, 8 HP
        // gives 4, and 1 HP gives 1. The member is overwritten for each victim.
        fixedDamage = static_cast<std::int32_t>(std::trunc(static_cast<float>(victim.status.hp) * 0.5f + 0.5f));
        // Stays 0 under Invincible, but the victim still gets a result and a log line.
        std::int32_t amount = 0;
        if (!victim.conditions.IsActive(Invincible)) {
            DamageContext ctx;
            ctx.InitForSkill(attacker, &victim, this);
            amount = Damage::CalcFixedDamage(ctx, static_cast<float>(fixedDamage));
        }
        results.push_back(MakeResult(victim, amount));
    }
    return true;
}

bool MachineGunFire::IsCellInView(GridPoint cell) const
{
    // Turns the cell into its pixel square: cell (3, 2) spans 300, 200 to 400, 300.
    return GuardSteps::MeetsView(map, static_cast<float>(cell.x) * kMachineGunFireCell, static_cast<float>(cell.y) * kMachineGunFireCell,
                                 static_cast<float>(cell.x + 1) * kMachineGunFireCell, static_cast<float>(cell.y + 1) * kMachineGunFireCell);
}

void MachineGunFire::Present()
{
    if (!attacker || !commands)
        return;
    AddIdleAndInterrupts();
    PresentHits(PresentShots(0.8f));
}

float MachineGunFire::PresentShots(float start)
{
    CActor& boss = *attacker;
    SoundManager* sound = boss.run ? boss.run->sound : nullptr;
    AddCannonLine(kGunLine, start, start);
    float t = start + kFirstShot;
    if (!markedCells)
        return t + kAfterShots;
    for (const CCell* cell : *markedCells) {
        // Skipped before t is advanced, so cells out of view leave no silent pauses.
        if (!cell || !IsCellInView({cell->X, cell->Y}))
            continue;
        // A copy of the shared row, so each impact can have its own random size; without a
        // generator it stays at 1.
        GuardSteps::SpriteRow row = kMachineGunFireImpact;
        if (boss.run && boss.run->random) {
            const float scale = boss.run->random->NextFloatRange(1.0f, 1.7f);
            row.scale = {scale, scale};
        }
        const FloatPoint corner{static_cast<float>(cell->X) * kMachineGunFireCell, static_cast<float>(cell->Y) * kMachineGunFireCell};
        if (CEffect* impact = GuardSteps::MakeSprite(boss, row, corner)) {
            impact->SetCell(cell->X, cell->Y);
            commands->AddCommand(new CCmdPlayOneShotEffect(impact, t));
        }
        commands->AddCommand(new CCmdPlaySE(sound, kShotSe, t));
        CActor* standing = CharacterKit::AsActor(cell->Occupant(kGameObjActor));
        // The boss may stand on a marked cell, but she shows no damage pose or voice.
        if (standing && standing->status.type != kBossKind) {
            commands->AddCommand(new CCmdDamageAnim(standing, false, t));
            commands->AddCommand(new CCmdSystemVoice(standing, 1, t, false, false, sound));
        }
        t += kShotGap;
    }
    // t is already one gap past the last shot, so the pause is added to that.
    return t + kAfterShots;
}

void MachineGunFire::PresentHits(float start)
{
    for (const DamageResult& result : results) {
        CActor& victim = *CharacterKit::AsActor(result.target);
        const std::string text = GuardSteps::NameAndNumber(kMachineGunFireDamageLine, &victim, result.lost);
        if (result.visible) {
            AddResultStep(&victim, result, start);
            AddHitDoneStep(&victim, true, start);
            AddLogMessage(text, start, 0);
            continue;
        }
        // An unseen victim gets no queued steps, so its HP must be reduced here, before the check
        // for whether it is down.
        victim.ApplyHitResult(result);
        TimedSteps::LogNow(attacker, text, kMachineGunFireQuiet);
        CharacterKit::QueueDeathIfDown(victim, attacker, GetTypeId(), 0.0f, hitKind, false);
    }
}
