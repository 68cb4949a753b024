#pragma once
// An actor's voice: which line of its character it says for a situation (attacking, being
// hit, declaring a spell, dying ...), with a variant chosen by the leader's state, never the
// same line of a variant twice in a row.

#include <array>
#include <cstdint>
#include <optional>

class SoundManager;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// eSystemVoiceGroup: the situations a voice line is said in.
enum eSystemVoiceGroup : std::int32_t {
    kVoiceAttack, kVoiceDamage, kVoiceSpell, kVoiceDeath, kVoiceEat,
    kVoiceCard, kVoiceTime, kVoiceRevival, kVoiceHunger, kVoiceOperations,
};

/// Variants (columns) of a situation's lines.
enum eVoiceColumn : std::int32_t {
    kColumnNormal, kColumnChildish, kColumnNegative, kColumnParody, kColumnBerserk, kColumnYukkuri,
};

inline constexpr std::int32_t kVoiceSets = 10;
inline constexpr std::int32_t kVoiceSituations = 10;
inline constexpr std::int32_t kVoiceColumns = 6;

/// One column of the voice table: up to four voice ids of the sound bank, said with a chance.
struct VoiceColumn {
    std::array<std::int32_t, 4> ids{-1, -1, -1, -1};
    std::int32_t count = 0;
    std::int32_t probability = 0; // percent
};

/// The columns of (set, situation), or null when the set says nothing in that situation.
const std::array<VoiceColumn, kVoiceColumns>* FindVoiceColumns(std::int32_t set, std::int32_t situation);

/// What the column choice reads of the speaking actor.
struct VoiceSpeaker {
    std::int32_t category = 3; // eActorCategory
    bool silenced = false;     // condition Silence
    bool yukkuri = false;      // condition Yukkuri
    bool berserk = false;      // condition Berserk
    bool extraBoss = false;    // race ExtraBoss
    std::int32_t childish = 0, negative = 0, parody = 0; // equipped ability counts
};

struct VoiceState {
    SoundManager* sound = nullptr;
    std::int32_t set = -1;
    std::int32_t handle = -1;
    std::int32_t lastSituation = -1;
    std::array<std::int32_t, kVoiceSituations * kVoiceColumns> lastLine{};

    VoiceState() { Forget(); }
    /// A new character: its voice set, no playing voice, nothing remembered.
    void Reset(std::int32_t voiceSet);
    /// Forgets the last situation and every last line (a new floor).
    void Forget();
    std::int32_t LastLine(std::int32_t column, std::int32_t situation) const
    {
        return lastLine[static_cast<std::size_t>(column + situation * kVoiceColumns)];
    }
};

/// The column the speaker uses, or -1 when it stays silent.
std::int32_t SelectSystemVoiceColumn(const VoiceSpeaker& speaker);
/// The line of the column to say: -1 when there is none, 0 for a single line, else a draw
/// repeated until it differs from the column's last line.
std::int32_t SelectSystemVoiceLine(const VoiceState& state, std::int32_t column, std::int32_t situation,
                                   Kavra::Random::IKavraRandomGenerator& random);

struct VoiceChoice {
    std::int32_t column;
    std::int32_t line;
    std::int32_t voiceId; // -1: the column has no recording for this line
};

/// The column and line the speaker would say, after the chance roll; none when silent,
/// without a line or when the roll fails.
std::optional<VoiceChoice> ChooseSystemVoice(const VoiceState& state, const VoiceSpeaker& speaker,
                                             std::int32_t situation, Kavra::Random::IKavraRandomGenerator& random);
/// Chooses and plays a line; true when a voice started playing, which is then remembered.
bool SelectSystemVoice(VoiceState& state, const VoiceSpeaker& speaker, std::int32_t situation,
                       Kavra::Random::IKavraRandomGenerator& random);
/// Remembers a line as the last one of its column and situation.
void RememberVoice(VoiceState& state, std::int32_t situation, const VoiceChoice& choice);
