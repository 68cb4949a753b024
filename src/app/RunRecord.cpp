/*
 * Turns the facts of a finished run into what gets filed: an emptied or checked record, a score
 * and a closing sentence. In a record 0 is a real dungeon id and 255 marks an unused ability slot,
 * so emptying one takes more than clearing its bytes. RunScore and RunEndMessage touch no record
 * and keep no state; they work from their arguments, with ability names looked up in
 * AbilityNameTable. The sentence is picked by the way the run ended, and by the cause only when
 * that is neither cleared, given up nor returned.
 */
#include "app/RunRecord.h"

#include "app/AbilityNameTable.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr std::int32_t kLastDungeon = 12;
constexpr std::int32_t kLastNamedCause = 354;

// The ability bytes must be filled after the general clear, since their empty mark is 255; for the
// name and the flags zero already means empty.
void ResetItem(RunItemSnapshot& item)
{
    std::memset(&item, 0, sizeof item);
    std::memset(item.Abilities, RunItemSnapshot::kNoAbility, sizeof item.Abilities);
}

template <std::size_t N>
bool Terminated(const char (&text)[N])
{
    // The search stops at the array's end, so a text that fills all N bytes without a zero is
    // reported instead of being read past.
    return std::memchr(text, 0, N) != nullptr;
}

// The bonus of a pace: how far under a minute (or 400 turns) per floor the run stayed.
std::uint32_t PaceBonus(float pace)
{
    struct Tier {
        float upTo;
        std::uint32_t bonus;
    };
    // The first tier that fits wins, so the bounds must stay in ascending order. They are
    // inclusive: a pace of 0.5 earns 500,000, one of 0.6 earns 100,000 and one above 1.0 nothing.
    constexpr Tier kTiers[] = {{0.25f, 1'000'000}, {0.5f, 500'000}, {0.75f, 100'000}, {1.0f, 50'000}};
    for (const Tier& tier : kTiers)
        if (pace <= tier.upTo)
            return tier.bonus;
    return 0;
}

std::uint32_t MoneyTerm(std::int32_t purse)
{
    // A negative purse counts as 0. The fixed parts below keep the term from dropping where the
    // rate changes: 99,999 stays 99,999, 100,000 gives 110,000, 999,999 gives 199,999 and
    // 1,000,000 gives 200,100.
    const auto m = static_cast<std::uint32_t>(purse < 0 ? 0 : purse);
    if (m <= 99'999)
        return m;
    if (m <= 999'999)
        return 100'000 + m / 10;
    return 200'000 + m / 10'000;
}

// Indexed directly by the ending type, so the order is part of the data's meaning: type 5 gives
// Ending No.01. An entry inserted in the middle would shift the text of every later type.
const char* const kClearedTexts[] = {
    "ミッションクリア！\n・さあ、宴会の準備をはじめよう。",
    "ミッションクリア！\n・美鈴と咲夜に、料理をおねがいした。",
    "ミッションクリア！\n・紫に、食べるラー油をおねがいした。",
    "ミッションクリア！\n・文に、宴会の告知をしてもらった。",
    "ミッションクリア！\n・香霖堂で、必要な道具をそろえた。",
    "宴会ルートクリア！\n・Ending No.01『みんなでパーティー』",
    "邂逅ルートクリア！\n・Ending No.02『因果に囚われし者達』",
    "チルノルートクリア！\n・Ending No.03『最強への道』",
    "にとりルートクリア！\n・Ending No.04『河童の川流れ？』",
    "ミッションクリア。\n・残念、ケンカを止められなかった。",
    "天子ルートクリア。\n・Ending No.05『すれ違う二人』",
    "天子ルートクリア。\n・Ending No.06『歪んだ愛情』",
    "天子ルートクリア。\n・Ending No.07『最悪の結末』",
    "天子ルートクリア！\n・Ending No.08『素直になれなくて』",
    "天子ルートクリア！\n・Ending No.09『舞い降りた“天子”』",
    "ミッションクリア！\n・『空の忘れもの』を無事、とどけた。",
    "ミッションクリア。\n・残念、『空の忘れもの』を紛失した。",
    "ミッションクリア！\n・ヤマメと仲良くなった。",
    "ミッションクリア。\n・残念、ヤマメに会えなかった。",
    "ミッションクリア！\n・ヤマメと“さらに”仲良くなった。",
    "ミッションクリア！\n・ヤマメと“もっと”仲良くなった。",
    "ミッションクリア！\n・ヤマメと“すごく”仲良くなった。",
    "ヤマメルートクリア。\n・Ending No.10『変わらない日常』",
    "ヤマメルートクリア。\n・Ending No.11『彼女にとっての最善』",
    "ヤマメルートクリア！\n・Ending No.12『恋という名の“病”』",
    "ミッションクリア！\n・最後にして、最大の試練を乗り越えた。",
};

// The sentence formats; each takes the leader's name, the floor's name and the floor number
// first.
constexpr const char kFellByAttack[] = "%sは、%s%d階にて、\n%sの攻撃で、たおれた。";
constexpr const char kFellBySkill[] = "%sは、%s%d階にて、\n%sの%sで、たおれた。";
constexpr const char kFellHungry[] = "%sは、%s%d階にて、\nハラペコで、たおれた。";
constexpr const char kFellWeak[] = "%sは、%s%d階にて、\n衰弱しきって、たおれた。";
constexpr const char kFellByEffect[] = "%sは、%s%d階にて、\n%sの効果で、たおれた。";
constexpr const char kWentBack[] = "%sは、%s%d階にて、\n守矢神社に引き返した。";
constexpr const char kGaveUp[] = "%sは、%s%d階にて、\n宴会を開くのを、あきらめた。";
constexpr const char kFellSomehow[] = "%sは、%s%d階にて、\nやむを得ない事情により、たおれた。";
// Names the floor twice, so the caller passes the place again ahead of the effect's name.
constexpr const char kFellByFloorEffect[] = "%sは、%s%d階にて、\n%sの%sの効果で、たおれた。";

// The name of a cause id; null above the table or where it has none.
const char* CauseName(std::int32_t id) { return id > kLastNamedCause ? nullptr : AbilityNameTable::Get(id); }

} // namespace

void RunRecord::Reset(RunRecord& record)
{
    std::memset(&record, 0, sizeof record);
    // Zero would name a real dungeon, so the empty mark has to be set after the clear.
    record.DungeonId = -1;
    ResetItem(record.Leader.Weapon);
    ResetItem(record.Leader.Shield);
    ResetItem(record.Leader.Amulet);
    for (auto& partner : record.Partners) {
        partner.FriendType = RunPartnerSnapshot::kNoPartner;
        ResetItem(partner.Amulet);
    }
}

bool RunRecord::IsSound() const
{
    // A record fresh from Reset passes, as id -1 is accepted and its zeroed texts are terminated.
    if (DungeonId < -1 || DungeonId > kLastDungeon || !Terminated(EndText))
        return false;
    for (const RunItemSnapshot* item : {&Leader.Weapon, &Leader.Shield, &Leader.Amulet, &Partners[0].Amulet, &Partners[1].Amulet})
        if (!Terminated(item->Name))
            return false;
    return true;
}

// Example: a run cleared on floor 10 in 300 seconds and 2,000 turns with a purse of 50,000 and no
// belongings has both paces at 0.5. That makes 1,000,000 + 500,000 + 500,000, then 45,000 for nine
// floors and 50,000 for the money: 2,095,000.
std::uint32_t RunScore(std::int32_t endKind, std::int32_t floor, double seconds, std::int32_t purse,
                       std::int32_t turns, std::uint32_t belongings)
{
    std::uint32_t score = 0;
    if (endKind == RunRecord::kEndCleared && turns != 0) {
        // Paces are 32-bit floats; a floor below 1 earns no bonus.
        const float floors = static_cast<float>(floor);
        const float time = floor > 0 ? static_cast<float>(seconds) / (60.0f * floors) : 2.0f;
        const float pace = floor > 0 ? static_cast<float>(turns) / (400.0f * floors) : 2.0f;
        score = 1'000'000 + PaceBonus(time) + PaceBonus(pace);
    }
    score += static_cast<std::uint32_t>(floor - 1) * 5'000u;
    score += MoneyTerm(purse);
    return score + belongings;
}

void RunEndMessage(char (&buffer)[RunRecord::kTextBytes], const RunEndContext& context, std::int32_t endKind,
                   std::int32_t floor, std::int32_t causeKind, std::int32_t causeId, const char* killerName)
{
    // Emptied first, because several paths below return without writing and must leave an empty
    // sentence.
    buffer[0] = '\0';
    const char* leader = context.leaderName.c_str();
    const char* place = context.floorName.c_str();
    const char* killer = killerName ? killerName : "";
    // Supplies the three arguments all the formats begin with; the extra ones must match the
    // remaining placeholders in number and order.
    auto write = [&](const char* format, auto... extra) {
        std::snprintf(buffer, sizeof buffer, format, leader, place, floor, extra...);
    };

    if (endKind == RunRecord::kEndCleared) {
        if (context.endingType >= 0 && context.endingType < static_cast<std::int32_t>(std::size(kClearedTexts)))
            std::snprintf(buffer, sizeof buffer, "%s", kClearedTexts[context.endingType]);
        return;
    }
    if (endKind == RunRecord::kEndGaveUp)
        return write(kGaveUp);
    if (endKind == RunRecord::kEndReturned)
        return write(kWentBack);

    switch (causeKind) {
    case 0:
    case 2:
    case 3:
        return write(kFellByAttack, killer);
    // Without a name for the skill the sentence falls back to a plain attack, so this cause always
    // yields a text.
    case 1:
        if (const char* name = CauseName(causeId))
            return write(kFellBySkill, killer, name);
        return write(kFellByAttack, killer);
    // Two kinds of missing name differ here: an id above 354 leaves the sentence empty, while an
    // id up to 354 without a name gets the unspecified-reason text.
    case 4: case 5: case 6: case 7: case 8: case 9: case 10:
        if (causeId > kLastNamedCause)
            return;
        if (const char* name = CauseName(causeId))
            return write(kFellByEffect, name);
        return write(kFellSomehow);
    case 11:
        return write(kFellHungry);
    case 12:
        return write(kFellWeak);
    case 14:
        if (causeId > kLastNamedCause)
            return;
        if (const char* name = CauseName(causeId))
            return write(kFellByFloorEffect, place, name);
        return write(kFellSomehow);
    // The callback itself may be unset, and calling an empty std::function would throw. With no
    // callback or no name the sentence stays empty.
    case 15:
        if (const char* name = context.orbName ? context.orbName(causeId) : nullptr)
            return write(kFellByEffect, name);
        return;
    // Reached by cause 13 and by values outside 0 to 15.
    default:
        return write(kFellSomehow);
    }
}
