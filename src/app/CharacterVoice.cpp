/*
 * Maps a character kind to the voice set it speaks with, and picks who calls the title by a caller
 * number that also indexes the name table. The two numberings are separate: Tenshi is voice set 5
 * but caller 10. Picking gathers the callers unlocked by the progress flags, then lets the random
 * value choose one.
 */
#include "app/CharacterVoice.h"

#include "app/eActorType.h"

#include <iterator>
#include <vector>

namespace {

struct VoiceSet {
    eActorType kind;
    std::int32_t partner;
};

// Ordinary and boss forms of a character share a set, so several rows may carry the same partner
// number.
const VoiceSet kVoiceSets[] = {
    {eActorType::Sanae, 0},    {eActorType::Suwako, 1},   {eActorType::BossSuwako, 1},
    {eActorType::Kanako, 2},   {eActorType::BossKanako, 2}, {eActorType::Reimu, 3},
    {eActorType::Riduzi, 4},   {eActorType::Tenshi, 5},   {eActorType::BossTenshi, 5},
    {eActorType::Cirno, 6},    {eActorType::BossCirno, 6}, {eActorType::Medicine, 7},
    {eActorType::Guard, 8},    {eActorType::BossGuard, 8}, {eActorType::Yamame, 9},
    {eActorType::BossYamame, 9},
};

// Global flags (indices of the progress record's eGF table) that unlock title callers.
constexpr int kRoute01Clear = 12; // route_01_clear .. route_09_clear are 12 .. 20
constexpr int kChapter10Ga = 64;
constexpr int kChapter10Gb = 65;
constexpr int kChapter11Bb = 74;
constexpr int kChapter11G = 80;

// The callers each cleared route adds, in route order.
const std::vector<std::int32_t> kRouteCallers[] = {
    {1, 2}, {3, 4}, {5}, {6}, {7}, {8, 9}, {10, 11, 12, 13}, {14, 15}, {16, 17},
};

// The title callers as the voice bank names them, by caller number.
constexpr const char* kTitleCallers[] = {
    "Sanae",     "Suwako", "Kanako", "Reimu", "Riduzi",   "Meiling", "Sakuya", "Yukari", "Aya",          "Rinnosuke", "Tenshi",
    "Akyu",      "Cirno",  "Tei",    "Nitori", "Medicine", "Guard",   "Yamame", "Ajyui",  "Nitori_Adult", "Udongein",
};

bool IsFlagSet(const std::uint8_t* flags, int index)
{
    // Flag 12, for example, is byte 12 / 8 = 1, bit 12 % 8 = 4.
    return (flags[index / 8] >> (index % 8)) & 1;
}

} // namespace

std::int32_t PartnerIndexOfCharacter(std::int32_t kind)
{
    for (const VoiceSet& set : kVoiceSets)
        if (static_cast<std::int32_t>(set.kind) == kind) return set.partner;
    return -1;
}

std::int32_t PickTitleCharacter(const std::uint8_t* gameFlags, std::uint32_t random)
{
    // Caller 0 needs no flag, which also keeps the modulo below from dividing by zero. With only
    // flag 12 set the list is 0, 1, 2, and a random value of 7 picks index 7 % 3 = 1, Suwako.
    std::vector<std::int32_t> candidates = {0};
    for (int route = 0; route < static_cast<int>(std::size(kRouteCallers)); ++route)
        if (IsFlagSet(gameFlags, kRoute01Clear + route))
            candidates.insert(candidates.end(), kRouteCallers[route].begin(), kRouteCallers[route].end());
    // One test for both flags adds caller 18 once, so having both doesn't raise its odds.
    if (IsFlagSet(gameFlags, kChapter10Ga) || IsFlagSet(gameFlags, kChapter10Gb)) candidates.push_back(18);
    if (IsFlagSet(gameFlags, kChapter11Bb)) candidates.push_back(19);
    if (IsFlagSet(gameFlags, kChapter11G)) candidates.push_back(20);
    return candidates[random % candidates.size()];
}

const char* TitleCallerName(std::int32_t caller)
{
    return caller >= 0 && caller < static_cast<std::int32_t>(std::size(kTitleCallers)) ? kTitleCallers[caller] : nullptr;
}
