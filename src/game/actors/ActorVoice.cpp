/*
 * Chooses and plays the line an actor says in a situation. A table built once holds, per voice set
 * and situation, columns of voice ids with a chance. The speaker's state picks the column, a
 * random draw picks a line other than the last one, and a second draw decides whether it is said
 * at all. SelectSystemVoice runs these steps, starts the sound and remembers the line only if a
 * sound really started, so a failed attempt does not affect the next choice.
 */
#include "game/actors/ActorVoice.h"

#include "app/AdvVoiceNames.h"
#include "app/SoundManager.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <cstdio>
#include <string>

namespace {

using Columns = std::array<VoiceColumn, kVoiceColumns>;
using SetTable = std::array<std::optional<Columns>, kVoiceSituations>;

// The characters of the voice sets, as the bank's voice names call them.
constexpr const char* kSetNames[kVoiceSets] = {"Sanae",  "Suwako", "Kanako",   "Reimu", "Riduzi",
                                               "Tenshi", "Cirno",  "Medicine", "Guard", "Yamame"};

/// The situations (`eSystemVoiceGroup` order) as the bank's voice names call them
/// ("<character>_voice_<situation>...").
constexpr const char* kSituationNames[kVoiceSituations] = {"Attack", "Damage", "Spell",   "Death",  "Eat",
                                                            "Card",   "Time",   "Revival", "Hunger", "Operations"};

/// A column of `count` lines said with the chance; its voices are "<stem>_000" onward.
VoiceColumn Column(const std::string& stem, std::int32_t count, std::int32_t probability)
{
    // An empty stem still yields a column with its count and chance, but with ids of -1: a line
    // can be chosen from it, yet nothing is played.
    VoiceColumn c;
    c.count = count;
    c.probability = probability;
    for (std::int32_t i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "_%03d", static_cast<int>(i));
        c.ids[static_cast<std::size_t>(i)] = stem.empty() ? -1 : AdvVoiceNames::IdOf(stem + line);
    }
    return c;
}

// An optional left empty means the set has no lines for that situation, as for sets 1 and up from
// situation 4 on.
struct VoiceTable {
    std::array<SetTable, kVoiceSets> sets;

    VoiceTable()
    {
        // The leader speaks in every situation, in all six variants: columns 0-3 in her own
        // four manners (A-D), the berserk and Yukkuri ones in their own voices where they have one.
        for (std::int32_t situation = 0; situation < kVoiceSituations; ++situation) {
            const std::string word = kSituationNames[situation];
            const bool often = situation == kVoiceAttack || situation == kVoiceDamage;
            // Attack and damage get four lines at 30 percent, death four at 100, and the remaining
            // situations two at 100.
            const std::int32_t lines = often || situation == kVoiceDeath ? 4 : 2;
            const std::int32_t chance = often ? 30 : 100;
            const bool altered = often || situation == kVoiceDeath || situation == kVoiceTime;
            Columns columns;
            // The column number is also the letter's offset, so column 2 reads the voices ending
            // in C; reordering these columns would swap the manners.
            for (std::int32_t c = kColumnNormal; c <= kColumnParody; ++c)
                columns[static_cast<std::size_t>(c)] =
                    Column("Sanae_voice_" + word + "_" + static_cast<char>('A' + c), lines, chance);
            columns[kColumnBerserk] = Column(altered ? "Mad_voice_" + word : "", 1, chance);
            columns[kColumnYukkuri] = Column(altered ? "Yukkuri_voice_" + word : "", 1, chance);
            sets[0][static_cast<std::size_t>(situation)] = columns;
        }
        // The partners and bosses: the normal variant of four situations.
        constexpr std::int32_t kLines[4] = {4, 4, 2, 1};
        // Runs parallel to kLines by situation number: index 2, Spell, has two lines at 100
        // percent, and index 3, Death, a single one.
        constexpr std::int32_t kChance[4] = {30, 30, 100, 100};
        for (std::int32_t set = 1; set < kVoiceSets; ++set)
            for (std::int32_t situation = 0; situation < 4; ++situation) {
                Columns columns;
                columns[kColumnNormal] =
                    Column(std::string(kSetNames[set]) + "_voice_" + kSituationNames[situation], kLines[situation],
                           kChance[situation]);
                sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(situation)] = columns;
            }
    }
};

const VoiceTable& Table()
{
    // Built on the first call and constant afterwards, so the pointers FindVoiceColumns returns
    // stay valid while the program runs.
    static const VoiceTable table;
    return table;
}

} // namespace

const std::array<VoiceColumn, kVoiceColumns>* FindVoiceColumns(std::int32_t set, std::int32_t situation)
{
    if (set < 0 || set >= kVoiceSets || situation < 0 || situation >= kVoiceSituations)
        return nullptr;
    const auto& entry = Table().sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(situation)];
    // Null covers both a number out of range and a situation without lines, so callers need one
    // test only.
    return entry ? &*entry : nullptr;
}

void VoiceState::Reset(std::int32_t voiceSet)
{
    set = voiceSet;
    // Only lets go of the handle; a voice still playing is not stopped here.
    handle = -1;
    Forget();
}

void VoiceState::Forget()
{
    lastSituation = -1;
    lastLine.fill(-1);
}

// The order of the tests sets the priority: silence beats everything, then for the leader Yukkuri
// beats berserk, and berserk beats the voice abilities. Other speakers have the normal column or
// none, and their Yukkuri or berserk state changes nothing.
std::int32_t SelectSystemVoiceColumn(const VoiceSpeaker& speaker)
{
    if (speaker.silenced)
        return -1;
    if (speaker.category != 0 || speaker.yukkuri) {
        if (speaker.category == 0)
            return kColumnYukkuri;
        if (speaker.category == 1 || (speaker.category == 3 && speaker.extraBoss))
            return kColumnNormal;
        return -1;
    }
    if (speaker.berserk)
        return kColumnBerserk;
    const bool c1 = speaker.childish > 0, c2 = speaker.negative > 0, c3 = speaker.parody > 0;
    // Counts kinds, not copies: two childish and nothing else make 1 and give the childish column,
    // while one childish and one negative make 2 and fall back to normal.
    if (c1 + c2 + c3 != 1)
        return kColumnNormal;
    return c1 ? kColumnChildish : c2 ? kColumnNegative : kColumnParody;
}

std::int32_t SelectSystemVoiceLine(const VoiceState& state, std::int32_t column, std::int32_t situation,
                                   Kavra::Random::IKavraRandomGenerator& random)
{
    const auto* columns = FindVoiceColumns(state.set, situation);
    if (!columns || column < 0 || column >= kVoiceColumns)
        return -1;
    const std::int32_t count = (*columns)[static_cast<std::size_t>(column)].count;
    if (count <= 0)
        return -1;
    // Has to come before the loop below, which would never end with a single line that was also
    // the last one said.
    if (count == 1)
        return 0;
    const std::int32_t last = state.LastLine(column, situation);
    std::int32_t line;
    // Draws again until the line differs from the last: with four lines and 2 said last, the
    // answer is 0, 1 or 3. A last line of -1 rules nothing out.
    do
        line = static_cast<std::int32_t>(random.Next() % static_cast<std::uint32_t>(count));
    while (line == last);
    return line;
}

std::optional<VoiceChoice> ChooseSystemVoice(const VoiceState& state, const VoiceSpeaker& speaker,
                                             std::int32_t situation, Kavra::Random::IKavraRandomGenerator& random)
{
    const std::int32_t column = SelectSystemVoiceColumn(speaker);
    if (column < 0)
        return std::nullopt;
    const std::int32_t line = SelectSystemVoiceLine(state, column, situation, random);
    if (line < 0)
        return std::nullopt;
    // The lookup cannot be null here, because a line of 0 or more is returned only after the same
    // lookup succeeded.
    const VoiceColumn& entry = (*FindVoiceColumns(state.set, situation))[static_cast<std::size_t>(column)];
    // A chance of 30 passes on rolls 1 to 30, and 100 passes on every roll. The roll is made even
    // at 100, so taking it out would shift the generator's later numbers.
    if (entry.probability < random.NextIntRange(1, 100))
        return std::nullopt;
    return VoiceChoice{column, line, entry.ids[static_cast<std::size_t>(line)]};
}

bool SelectSystemVoice(VoiceState& state, const VoiceSpeaker& speaker, std::int32_t situation,
                       Kavra::Random::IKavraRandomGenerator& random)
{
    const std::optional<VoiceChoice> choice = ChooseSystemVoice(state, speaker, situation, random);
    if (!choice)
        return false;
    // A line without a recording plays nothing and says so, whatever played before.
    state.handle = choice->voiceId >= 0 && state.sound ? state.sound->PlayVoice(choice->voiceId) : -1;
    // Returns before RememberVoice, so a line that was not heard may be picked again next time.
    if (state.handle == -1)
        return false;
    RememberVoice(state, situation, *choice);
    return true;
}

void RememberVoice(VoiceState& state, std::int32_t situation, const VoiceChoice& choice)
{
    state.lastSituation = situation;
    // One run of kVoiceColumns slots per situation: column 1 of situation 2 lies at 2 *
    // kVoiceColumns + 1. Each pair thus has its own last line, and changing column does not
    // disturb the others.
    state.lastLine[static_cast<std::size_t>(choice.column + situation * kVoiceColumns)] = choice.line;
}
