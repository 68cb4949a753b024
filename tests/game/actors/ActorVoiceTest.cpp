#include "game/actors/ActorVoice.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

TEST(ActorVoice, ColumnByCategoryConditionsAndEquipment)
{
    struct Case {
        VoiceSpeaker speaker;
        std::int32_t column;
    };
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
    EXPECT_EQ(choice->voiceId, kSystemVoiceBase + 2);
    RememberVoice(state, kVoiceAttack, *choice);

    random.Queue({6, 10, 3}); // 6 mod 4 and 10 mod 4 repeat line 2
    random.QueueRange(1, 100, 1);
    choice = ChooseSystemVoice(state, {.category = 0}, kVoiceAttack, random);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->line, 3);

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
    EXPECT_EQ(random.Draws(), 0u);
    EXPECT_EQ(FindVoiceColumns(0, kVoiceEat)->at(kColumnBerserk).ids[0], -1);
    EXPECT_GE(FindVoiceColumns(0, kVoiceTime)->at(kColumnYukkuri).ids[0], kSystemVoiceBase);
    EXPECT_LT(FindVoiceColumns(9, kVoiceDeath)->at(kColumnNormal).ids[0], 3486);
}

TEST(ActorVoice, ResetForgetsTheMemory)
{
    VoiceState state;
    state.Reset(1);
    RememberVoice(state, kVoiceSpell, {kColumnNormal, 1, 0});
    EXPECT_EQ(state.lastSituation, kVoiceSpell);
    state.Forget();
    EXPECT_EQ(state.lastSituation, -1);
    EXPECT_EQ(state.LastLine(kColumnNormal, kVoiceSpell), -1);
    EXPECT_EQ(state.set, 1);
}
