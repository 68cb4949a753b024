#include "actorsheet/ActorKinds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace actorsheet {
namespace {

/// A character: the entry of its first sheet, how many sheets follow it (its ranks, in order)
/// and its letter. Entries the status scripts never name are left out.
struct Character {
    std::int32_t firstEntry;
    std::int32_t sheets;
    char letter;
};

constexpr Character kCharacters[] = {
    {1, 1, 'A'}, // Akyu
    {2, 3, 'A'}, // Alice
    {5, 3, 'A'}, // Aya
    {8, 3, 'B'}, // Byakuren
    {11, 3, 'C'}, // Chen
    {14, 3, 'C'}, // Cirno
    {17, 3, 'D'}, // Doll
    {20, 3, 'E'}, // Eiki
    {23, 3, 'E'}, // Eirin
    {26, 1, 'F'}, // Flandre
    {27, 1, 'G'}, // Gurd
    {28, 1, 'H'}, // Hakutaku
    {29, 1, 'H'}, // Half
    {30, 3, 'H'}, // Hatate
    {33, 3, 'H'}, // Hina
    {36, 3, 'I'}, // Ichirin
    {39, 3, 'I'}, // Iku
    {42, 3, 'K'}, // Kaguya
    {45, 1, 'K'}, // Kanako
    {46, 1, 'K'}, // Keine
    {47, 3, 'K'}, // Kisume
    {53, 3, 'K'}, // Kogasa
    {56, 3, 'K'}, // Koishi
    {59, 3, 'K'}, // Komachi
    {62, 3, 'K'}, // Kyouko
    {65, 3, 'L'}, // Letty
    {68, 3, 'L'}, // LilyWhite
    {71, 3, 'L'}, // LunaChild
    {74, 1, 'L'}, // Lunasa
    {75, 1, 'L'}, // Lyrica
    {76, 1, 'R'}, // Riduzi
    {77, 3, 'M'}, // Medicine
    {80, 3, 'M'}, // Meiling
    {83, 1, 'M'}, // Merlin
    {84, 3, 'M'}, // Minoriko
    {87, 3, 'M'}, // Mokou
    {90, 3, 'M'}, // Momiji
    {93, 3, 'M'}, // Murasa
    {96, 3, 'M'}, // Mystia
    {99, 3, 'N'}, // Nazrin
    {102, 3, 'N'}, // Nitori
    {105, 3, 'N'}, // Nue
    {108, 3, 'P'}, // Parsee
    {111, 3, 'P'}, // Patchouli
    {114, 3, 'R'}, // Ran
    {117, 1, 'R'}, // Reimu
    {118, 3, 'R'}, // Remilia
    {121, 3, 'R'}, // Rin
    {124, 1, 'R'}, // Rinnosuke
    {125, 3, 'R'}, // Rumia
    {128, 3, 'S'}, // Sakuya
    {131, 1, 'S'}, // Sanae
    {132, 3, 'S'}, // Satori
    {135, 1, 'S'}, // Senjunamako
    {136, 3, 'S'}, // Shizuha
    {139, 3, 'S'}, // StarSapphire
    {142, 3, 'S'}, // Suika
    {145, 3, 'S'}, // SunnyMilk
    {148, 1, 'S'}, // Suwako
    {149, 3, 'T'}, // Tei
    {152, 3, 'T'}, // Tenshi
    {155, 3, 'T'}, // Toramaru
    {158, 3, 'U'}, // Udongein
    {161, 1, 'U'}, // Unzan
    {162, 1, 'U'}, // Utsuho
    {163, 3, 'W'}, // Wriggle
    {166, 3, 'Y'}, // Yamame
    {169, 3, 'Y'}, // Yoshika
    {172, 3, 'Y'}, // Youmu
    {175, 3, 'Y'}, // Yukari
    {178, 1, 'Y'}, // Yukkuri
    {179, 3, 'Y'}, // Yuugi
    {182, 3, 'Y'}, // Yuuka
    {185, 3, 'Y'}, // Yuyuko
    {188, 1, 'K'}, // Kanamefunnel
    {189, 1, 'L'}, // Lightstones
    {190, 1, 'T'}, // BossTenshi
    {191, 3, 'F'}, // Futo
    {194, 3, 'M'}, // Miko
    {197, 3, 'S'}, // Seiga
    {200, 3, 'T'}, // Toziko
    {203, 3, 'M'}, // Mamizou
    {208, 1, 'C'}, // BossCirno
    {210, 1, 'G'}, // BossGurd
    {211, 1, 'K'}, // BossKanako
    {212, 1, 'S'}, // BossSuwako
    {213, 1, 'Y'}, // BossYamame
};

std::vector<ActorKind> MakeKinds()
{
    std::vector<ActorKind> kinds{{0, ' ', BodyShape::Disc, 0, 0}}; // the shadow
    std::array<std::int32_t, 26> ofLetter{};
    std::int32_t hue = 0;
    for (const Character& character : kCharacters) {
        // Characters of one letter take the shapes in turn.
        std::int32_t& before = ofLetter[static_cast<std::size_t>(character.letter - 'A')];
        const auto shape = static_cast<BodyShape>(before++ % kBodyShapes);
        for (std::int32_t i = 0; i < character.sheets; ++i)
            kinds.push_back({character.firstEntry + i, character.letter, shape, hue, character.sheets > 1 ? i + 1 : 0});
        ++hue;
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
    // Hues spread by the golden angle, bright and saturated; the second rank darker, the third paler.
    const float hue = std::fmod(static_cast<float>(kind.hue) * 137.508f, 360.0f) / 60.0f;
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
