#include "actorsheet/ActorKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace actorsheet {
namespace {

/// A character: the entry of its first sheet, how many sheets follow it (its ranks, in order),
/// its two-letter label, and whether it is another look of a character listed before it (a
/// boss, or Sanae as an enemy): such a look keeps the label but takes the next shape in turn
/// after its namesake's and a colour of its own. Entries the status scripts never name are
/// left out.
struct Character {
    std::int32_t firstEntry;
    std::int32_t sheets;
    const char* label;
    bool otherLook;
};

constexpr Character kCharacters[] = {
    {1, 1, "AK", false}, // Akyu
    {2, 3, "AL", false}, // Alice
    {5, 3, "AY", false}, // Aya
    {8, 3, "BY", false}, // Byakuren
    {11, 3, "CH", false}, // Chen
    {14, 3, "CI", false}, // Cirno
    {17, 3, "DO", false}, // Doll
    {20, 3, "EI", false}, // Eiki
    {23, 3, "ER", false}, // Eirin
    {26, 1, "FL", false}, // Flandre
    {27, 1, "GU", false}, // Gurd
    {28, 1, "HK", false}, // Hakutaku
    {29, 1, "HF", false}, // Half
    {30, 3, "HT", false}, // Hatate
    {33, 3, "HI", false}, // Hina
    {36, 3, "IC", false}, // Ichirin
    {39, 3, "IK", false}, // Iku
    {42, 3, "KG", false}, // Kaguya
    {45, 1, "KN", false}, // Kanako
    {46, 1, "KE", false}, // Keine
    {47, 3, "KI", false}, // Kisume
    {53, 3, "KO", false}, // Kogasa
    {56, 3, "KS", false}, // Koishi
    {59, 3, "KM", false}, // Komachi
    {62, 3, "KY", false}, // Kyouko
    {65, 3, "LE", false}, // Letty
    {68, 3, "LW", false}, // LilyWhite
    {71, 3, "LC", false}, // LunaChild
    {74, 1, "LN", false}, // Lunasa
    {75, 1, "LY", false}, // Lyrica
    {76, 1, "RD", false}, // Riduzi
    {77, 3, "ME", false}, // Medicine
    {80, 3, "ML", false}, // Meiling
    {83, 1, "MR", false}, // Merlin
    {84, 3, "MN", false}, // Minoriko
    {87, 3, "MO", false}, // Mokou
    {90, 3, "MJ", false}, // Momiji
    {93, 3, "MU", false}, // Murasa
    {96, 3, "MY", false}, // Mystia
    {99, 3, "NZ", false}, // Nazrin
    {102, 3, "NI", false}, // Nitori
    {105, 3, "NU", false}, // Nue
    {108, 3, "PA", false}, // Parsee
    {111, 3, "PC", false}, // Patchouli
    {114, 3, "RA", false}, // Ran
    {117, 1, "RE", false}, // Reimu
    {118, 3, "RM", false}, // Remilia
    {121, 3, "RI", false}, // Rin
    {124, 1, "RN", false}, // Rinnosuke
    {125, 3, "RU", false}, // Rumia
    {128, 3, "SK", false}, // Sakuya
    {131, 1, "SA", false}, // Sanae
    {132, 3, "ST", false}, // Satori
    {135, 1, "SJ", false}, // Senjunamako
    {136, 3, "SH", false}, // Shizuha
    {139, 3, "SS", false}, // StarSapphire
    {142, 3, "SU", false}, // Suika
    {145, 3, "SM", false}, // SunnyMilk
    {148, 1, "SW", false}, // Suwako
    {149, 3, "TE", false}, // Tei
    {152, 3, "TN", false}, // Tenshi
    {155, 3, "TO", false}, // Toramaru
    {158, 3, "UD", false}, // Udongein
    {161, 1, "UN", false}, // Unzan
    {162, 1, "UT", false}, // Utsuho
    {163, 3, "WR", false}, // Wriggle
    {166, 3, "YA", false}, // Yamame
    {169, 3, "YO", false}, // Yoshika
    {172, 3, "YM", false}, // Youmu
    {175, 3, "YU", false}, // Yukari
    {178, 1, "YK", false}, // Yukkuri
    {179, 3, "YG", false}, // Yuugi
    {182, 3, "YH", false}, // Yuuka
    {185, 3, "YY", false}, // Yuyuko
    {188, 1, "KF", false}, // Kanamefunnel
    {189, 1, "LS", false}, // Lightstones
    {190, 1, "TN", true}, // BossTenshi
    {191, 3, "FU", false}, // Futo
    {194, 3, "MK", false}, // Miko
    {197, 3, "SG", false}, // Seiga
    {200, 3, "TZ", false}, // Toziko
    {203, 3, "MM", false}, // Mamizou
    {206, 1, "SA", true}, // SanaeLast
    {208, 1, "CI", true}, // BossCirno
    {210, 1, "GU", true}, // BossGurd
    {211, 1, "KN", true}, // BossKanako
    {212, 1, "SW", true}, // BossSuwako
    {213, 1, "YA", true}, // BossYamame
};

/// The place in the table of the character whose other look this is; -1 for an own look.
std::int32_t NamesakeOf(const Character& character, std::int32_t place)
{
    if (character.otherLook)
        for (std::int32_t before = 0; before < place; ++before)
            if (std::string_view(kCharacters[before].label) == character.label && !kCharacters[before].otherLook)
                return before;
    return -1;
}

/// Own looks take the shapes in turn by their place in the table and hues spread by the golden
/// angle; another look takes the shape after its namesake's and the opposite hue.
std::vector<ActorKind> MakeKinds()
{
    std::vector<ActorKind> kinds{{0, ' ', ' ', BodyShape::Disc, 0, 0}}; // the shadow
    auto ownHue = [](std::int32_t place) {
        return static_cast<std::int32_t>(std::fmod(static_cast<float>(place) * 137.508f, 360.0f));
    };
    std::int32_t place = 0;
    for (const Character& character : kCharacters) {
        const std::int32_t namesake = NamesakeOf(character, place);
        const BodyShape shape = static_cast<BodyShape>(namesake < 0 ? place % kBodyShapes : (namesake + 1) % kBodyShapes);
        const std::int32_t hue = namesake < 0 ? ownHue(place) : (ownHue(namesake) + 180) % 360;
        for (std::int32_t i = 0; i < character.sheets; ++i)
            kinds.push_back({character.firstEntry + i, character.label[0], character.label[1], shape, hue,
                             character.sheets > 1 ? i + 1 : 0});
        ++place;
    }
    return kinds;
}

} // namespace

const std::vector<ActorKind>& BankKinds()
{
    static const std::vector<ActorKind> kinds = MakeKinds();
    return kinds;
}

const ActorKind* FindKind(std::int32_t entry)
{
    const std::vector<ActorKind>& kinds = BankKinds();
    const auto found = std::lower_bound(kinds.begin(), kinds.end(), entry,
                                        [](const ActorKind& kind, std::int32_t e) { return kind.entry < e; });
    return found != kinds.end() && found->entry == entry ? &*found : nullptr;
}

void KindColour(const ActorKind& kind, std::uint8_t (&rgb)[3])
{
    // Bright and saturated; the second rank darker, the third paler.
    const float hue = static_cast<float>(kind.hue) / 60.0f;
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    float channel[3] = {0, 0, 0};
    switch (static_cast<int>(hue)) {
    case 0: channel[0] = 1, channel[1] = x; break;
    case 1: channel[0] = x, channel[1] = 1; break;
    case 2: channel[1] = 1, channel[2] = x; break;
    case 3: channel[1] = x, channel[2] = 1; break;
    case 4: channel[0] = x, channel[2] = 1; break;
    default: channel[0] = 1, channel[2] = x; break;
    }
    struct Shade {
        float floor, span;
    };
    constexpr Shade kShades[] = {{60, 190}, {60, 190}, {30, 150}, {120, 135}}; // by rank
    const Shade shade = kShades[std::clamp(kind.rank, 0, 3)];
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<std::uint8_t>(shade.floor + channel[i] * shade.span);
}

} // namespace actorsheet
