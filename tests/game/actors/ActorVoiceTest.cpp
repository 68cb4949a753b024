/*
 * Checks how a system voice line is picked: the speaker's category and conditions give a column,
 * the voice set and situation give the table, and random numbers give a line in it. VoiceState
 * carries the set and the last lines used; choosing reads it, and RememberVoice writes the result
 * back in a separate step. The random numbers are scripted, so the tests also pin down how many
 * are drawn and when.
 */
#include "game/actors/ActorVoice.h"

#include "app/AdvVoiceNames.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

TEST(ActorVoice, ColumnByCategoryConditionsAndEquipment)
{
    struct Case {
        VoiceSpeaker speaker;
        std::int32_t column;
    };
    // The rows fix the precedence for category 0: yukkuri beats berserk, berserk beats childish,
    // and childish with parody cancels to the normal column. Category 1 keeps the normal column
    // under parody or yukkuri, category 3 speaks only as an extra boss, and -1 means silence.
    const Case cases[] = {
        {{.category = 0}, kColumnNormal},
        {{.category = 0, .childish = 1}, kColumnChildish},
        {{.category = 0, .negative = 2}, kColumnNegative},
        {{.category = 0, .parody = 1}, kColumnParody},
        {{.category = 0, .childish = 1, .parody = 1}, kColumnNormal},
        {{.category = 0, .berserk = true, .childish = 1}, kColumnBerserk},
        {{.category = 0, .yukkuri = true, .berserk = true}, kColumnYukkuri},
        {{.category = 0, .silenced = true}, -1},
        {{.category = 1, .parody = 1}, kColumnNormal},
        {{.category = 1, .yukkuri = true}, kColumnNormal},
        {{.category = 3}, -1},
        {{.category = 3, .extraBoss = true}, kColumnNormal},
        {{.category = 2}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectSystemVoiceColumn(c.speaker), c.column) << c.speaker.category;
}

TEST(ActorVoice, NeverRepeatsTheLastLineOfAColumn)
{
    VoiceState state;
    state.Reset(0);
    ScriptedRandom random;
    random.Queue({2});
    random.QueueRange(1, 100, 30); // within the 30 % chance of an attack line
    auto choice = ChooseSystemVoice(state, {.category = 0}, kVoiceAttack, random);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->line, 2);
    EXPECT_EQ(AdvVoiceNames::All().at(static_cast<std::size_t>(choice->voiceId)), "Sanae_voice_Attack_A_002");
    RememberVoice(state, kVoiceAttack, *choice);

    random.Queue({6, 10, 3}); // 6 mod 4 and 10 mod 4 repeat line 2
    random.QueueRange(1, 100, 1);
    choice = ChooseSystemVoice(state, {.category = 0}, kVoiceAttack, random);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->line, 3);

    // The line number is consumed even though the roll of 31 then misses the 30 % chance, so a
    // failed attempt still advances the random sequence.
    random.Queue({0});
    random.QueueRange(1, 100, 31); // the roll fails
    EXPECT_FALSE(ChooseSystemVoice(state, {.category = 0}, kVoiceAttack, random));
    random.ExpectAllDrawn();
}

TEST(ActorVoice, SilentWithoutSetOrSituation)
{
    ScriptedRandom random;
    VoiceState enemy; // a plain enemy has no voice set
    EXPECT_FALSE(SelectSystemVoice(enemy, {.category = 3, .extraBoss = true}, kVoiceAttack, random));
    VoiceState partner;
    partner.Reset(3);
    EXPECT_FALSE(SelectSystemVoice(partner, {.category = 1}, kVoiceEat, random)); // no eating lines
    // Silence has to be settled before the first draw, or a mute actor would shift the random
    // sequence for everything after it.
    EXPECT_EQ(random.Draws(), 0u);
    // Set 0 does have an eating table, but its berserk column holds -1 in place of a voice.
    EXPECT_EQ(FindVoiceColumns(0, kVoiceEat)->at(kColumnBerserk).ids[0], -1);
}

TEST(ActorVoice, EveryLineIsTheBanksVoiceOfItsName)
{
    // The table pointer is used without a check, so the cases may name only pairs of set and
    // situation that have a table; a negative id is turned into "none" before it can index the
    // name list.
    const auto name = [](std::int32_t set, std::int32_t situation, std::int32_t column, std::size_t line) {
        const std::int32_t id = FindVoiceColumns(set, situation)->at(static_cast<std::size_t>(column)).ids[line];
        return id < 0 ? std::string("none") : AdvVoiceNames::All().at(static_cast<std::size_t>(id));
    };
    struct Case {
        std::int32_t set, situation, column;
        std::size_t line;
        const char* voice;
    };
    // For set 0 the letter in the name follows the column (A normal, B childish, D parody), while
    // the yukkuri and berserk columns use voices that carry no character name.
    const Case cases[] = {
        {0, kVoiceAttack, kColumnNormal, 0, "Sanae_voice_Attack_A_000"},
        {0, kVoiceDamage, kColumnParody, 3, "Sanae_voice_Damage_D_003"},
        {0, kVoiceOperations, kColumnChildish, 1, "Sanae_voice_Operations_B_001"},
        {0, kVoiceTime, kColumnYukkuri, 0, "Yukkuri_voice_Time_000"},
        {0, kVoiceDeath, kColumnBerserk, 0, "Mad_voice_Death_000"},
        {0, kVoiceEat, kColumnBerserk, 0, "none"},
        {1, kVoiceSpell, kColumnNormal, 0, "Suwako_voice_Spell_000"},
        {9, kVoiceDeath, kColumnNormal, 0, "Yamame_voice_Death_000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name(c.set, c.situation, c.column, c.line), c.voice);
}

TEST(ActorVoice, ResetForgetsTheMemory)
{
    VoiceState state;
    state.Reset(1);
    RememberVoice(state, kVoiceSpell, {kColumnNormal, 1, 0});
    EXPECT_EQ(state.lastSituation, kVoiceSpell);
    // Forget drops the last situation and the last lines but keeps the voice set, which Reset
    // assigned.
    state.Forget();
    EXPECT_EQ(state.lastSituation, -1);
    EXPECT_EQ(state.LastLine(kColumnNormal, kVoiceSpell), -1);
    EXPECT_EQ(state.set, 1);
}
