/*
 * Gives each character kind a one-byte number, taken from its place in the list. Inserting,
 * removing or moving a name renumbers the kinds after it, and the static_assert below stops the
 * build when that shifts one of the kinds it pins. MaxActor closes the list as the number of
 * kinds, so valid values run from 0 to 88.
 */
#pragma once
// The character kinds (the status's 8-bit actor type), in value order from 0.

#include <cstdint>

// Not every name is pinned: swapping Akyu (0) and Alice (1) still passes the check below.
enum class eActorType : std::uint8_t {
    Akyu, Alice, Aya, Byakuren, Chen, Cirno, Doll, Eiki, Eirin, Flandre, Guard, Hakutaku,
    Half, Hatate, Hina, Ichirin, Iku, Kaguya, Kanako, Keine, Kisume, Kogasa, Koishi,
    Komachi, Kyouko, Letty, LilyWhite, LunaChild, Lunasa, Lyrica, Riduzi, Medicine, Meiling,
    Merlin, Minoriko, Mokou, Momiji, Murasa, Mystia, Nazrin, Nitori, Nue, Parsee, Patchouli,
    Ran, Reimu, Remilia, Rin, Rinnosuke, Rumia, Sakuya, Sanae, Satori, Senjunamako, Shizuha,
    StarSapphire, Suika, SunnyMilk, Suwako, Tei, Tenshi, Toramaru, Udongein, Unzan, Utsuho,
    Wriggle, Yamame, Yoshika, Youmu, Yukari, Yukkuri, Yuugi, Yuuka, Yuyuko, Kanamefunnel,
    Lightstone, BossTenshi, Futo, Miko, Seiga, Toziko, Mamizou, BossGuard, MameSuika,
    BossCirno, BossKanako, BossSuwako, BossGuardPM, BossYamame,
    // Must stay last; a new kind before it makes it 90, and the check below has to follow.
    MaxActor // 89
};

// The kinds other parts of the game name by value.
static_assert(static_cast<int>(eActorType::Cirno) == 5 && static_cast<int>(eActorType::Guard) == 10 &&
              static_cast<int>(eActorType::Kanako) == 18 && static_cast<int>(eActorType::Riduzi) == 30 &&
              static_cast<int>(eActorType::Medicine) == 31 && static_cast<int>(eActorType::Reimu) == 45 &&
              static_cast<int>(eActorType::Sanae) == 51 && static_cast<int>(eActorType::Suwako) == 58 &&
              static_cast<int>(eActorType::Tenshi) == 60 && static_cast<int>(eActorType::Yamame) == 66 &&
              static_cast<int>(eActorType::BossTenshi) == 76 && static_cast<int>(eActorType::BossGuard) == 82 &&
              static_cast<int>(eActorType::BossCirno) == 84 && static_cast<int>(eActorType::BossKanako) == 85 &&
              static_cast<int>(eActorType::BossSuwako) == 86 && static_cast<int>(eActorType::BossYamame) == 88 &&
              static_cast<int>(eActorType::MaxActor) == 89);
