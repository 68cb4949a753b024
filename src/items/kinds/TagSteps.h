#pragma once
// What the tag kinds share while they build their commands: the game's draws, the actor
// categories and bosses, the item effect and the condition hit with a tag's hit kind, log lines,
// deaths, the level change, the remedy's tests and the cells that can burn or take a barrier.

#include "game/attacks/TimedSteps.h"
#include "items/kinds/CTagImpl.h"

#include <cstdint>
#include <string>

class CCell;
class CDungeonMap;
struct ActionMakers;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

namespace TagSteps {

// Actor kinds (eActorType) the tags name.
enum : std::int32_t {
    kHina = 14, kIku = 16, kKeine = 19, kKisume = 20, kAya = 2, kEirin = 8, kKomachi = 23,
    kLunaChild = 27, kMedicine = 31, kMokou = 35, kNue = 41, kParsee = 42, kPatchouli = 43, kReimu = 45,
    kSakuya = 50, kSatori = 52, kTei = 59, kToramaru = 61, kUdongein = 62, kYamame = 66,
    kYukari = 69, kBossTenshi = 76, kBossGuard = 82, kGuard = 10, kRinnosuke = 48,
};
inline constexpr std::int32_t kFloorCount = 1; // DamageRequest::conditionFlags: count floors
inline constexpr std::int16_t kBagua = 41, kHeavy = 52;
inline constexpr std::int32_t kNaturalWater = 5;
inline constexpr std::int32_t kMaxInventory = 20;
inline constexpr std::int32_t kMagicalCause = 264;
inline constexpr std::int32_t kRemedyKillCause = 263;
inline constexpr std::int32_t kMetamorphoseCause = 260;
inline constexpr std::int32_t kBlowOutCause = 257;
inline constexpr std::int32_t kFireLandform = 2, kSanctuaryLandform = 38;

Kavra::Random::IKavraRandomGenerator* RandomOf(const CActor& actor);
/// The next value of the actor's run generator (0 without one).
std::uint32_t Draw(const CActor& actor);
/// NextIntRange(a, b) of the actor's run generator (a without one).
std::int32_t DrawRange(const CActor& actor, std::int32_t a, std::int32_t b);
ActionMakers* ActionsOf(const CActor& actor);
CDungeonMap* MapOf(const CActor& actor);
/// Whether the player sees the actor's cell.
bool Seen(CActor& actor);
/// A boss carries ExtraBoss in its race word.
bool IsBoss(const CActor& actor);
bool IsEnemy(const CActor& actor);
/// A shopkeeper or guard (kinds Guard, Rinnosuke) whose behaviour has a door post set (the
/// shop placed it).
bool IsPostedKeeper(const CActor& actor);
/// A log line at the time.
using TimedSteps::Log;
/// Effect 47 and its sound on the actor (only where seen, unless forced).
void ItemEffect(CCommandController& commands, CActor& actor, float time, bool force = false);
void IdleIfSeen(CCommandController& commands, CActor& actor, float time);
/// A tag's condition hit (hit kind 7); floors makes the condition count floors.
bool ConditionHit(CCommandController& commands, CActor* user, CActor& target, std::int32_t condition,
                  std::int32_t turns, bool floors, std::int32_t cause, float time);
/// A death caused by a tag, queued now.
void QueueDeath(CActor* killer, CActor& victim, std::int32_t cause, float time);
/// Pushes the level-up action with the amount and empties the target's gauge.
void PushLevelChange(CActor* target, std::int32_t amount);
bool StrengthLow(const CActor& actor);
bool BadConditionActive(const CActor& actor);
/// Yamame and Medicine, neither boss nor silenced.
bool CanSterilise(const CActor& actor);
void CureBadConditions(CActor* actor);
void RestoreStrength(CActor* actor);
/// Floor, corridor, entrance and door cells.
bool Burnable(const CCell* cell);
/// The neighbour of a cell in a direction (taken modulo 8), or null.
CCell* Neighbour(const CDungeonMap& map, const CCell& cell, std::int32_t direction);

} // namespace TagSteps
