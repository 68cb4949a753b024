/*
 * Chooses an actor's behaviour object from its status type and hands ownership to the caller.
 * Guard and Rinnosuke go through their own maker functions; the other listed kinds share one
 * branch that builds a Sanae. The type is read once, at the call, so a later change of type has no
 * effect on a behaviour already made.
 */
#include "game/actors/CreateActorImpl.h"

#include "app/eActorType.h"
#include "game/actors/CActor.h"
#include "game/actors/Sanae.h"

std::unique_ptr<IActorImpl> CreateActorImpl(CActor& actor)
{
    switch (static_cast<eActorType>(actor.status.type)) {
    // Only the plain Guard kind comes here; BossGuard and BossGuardPM are separate values and sit
    // in the shared group below.
    case eActorType::Guard:
        return MakeGuardBehaviour(actor);
    case eActorType::Rinnosuke:
        return MakeRinnosukeBehaviour(actor);
    // Until the character and boss behaviours exist every other kind plays Sanae's plain behaviour;
    // each kind gets its own case and class as they arrive (Kanamefunnel making KanameFunnel,
    // Lightstone making LightStone).
    case eActorType::Akyu:
    // These labels fall through to the single return at the end. To give a kind its own behaviour,
    // move its label out of this group to a new case, since the same value in two cases does not
    // compile.
    case eActorType::Alice:
    case eActorType::Aya:
    case eActorType::Byakuren:
    case eActorType::Chen:
    case eActorType::Cirno:
    case eActorType::Doll:
    case eActorType::Eiki:
    case eActorType::Eirin:
    case eActorType::Flandre:
    case eActorType::Hakutaku:
    case eActorType::Half:
    case eActorType::Hatate:
    case eActorType::Hina:
    case eActorType::Ichirin:
    case eActorType::Iku:
    case eActorType::Kaguya:
    case eActorType::Kanako:
    case eActorType::Keine:
    case eActorType::Kisume:
    case eActorType::Kogasa:
    case eActorType::Koishi:
    case eActorType::Komachi:
    case eActorType::Kyouko:
    case eActorType::Letty:
    case eActorType::LilyWhite:
    case eActorType::LunaChild:
    case eActorType::Lunasa:
    case eActorType::Lyrica:
    case eActorType::Riduzi:
    case eActorType::Medicine:
    case eActorType::Meiling:
    case eActorType::Merlin:
    case eActorType::Minoriko:
    case eActorType::Mokou:
    case eActorType::Momiji:
    case eActorType::Murasa:
    case eActorType::Mystia:
    case eActorType::Nazrin:
    case eActorType::Nitori:
    case eActorType::Nue:
    case eActorType::Parsee:
    case eActorType::Patchouli:
    case eActorType::Ran:
    case eActorType::Reimu:
    case eActorType::Remilia:
    case eActorType::Rin:
    case eActorType::Rumia:
    case eActorType::Sakuya:
    case eActorType::Sanae:
    case eActorType::Satori:
    case eActorType::Senjunamako:
    case eActorType::Shizuha:
    case eActorType::StarSapphire:
    case eActorType::Suika:
    case eActorType::SunnyMilk:
    case eActorType::Suwako:
    case eActorType::Tei:
    case eActorType::Tenshi:
    case eActorType::Toramaru:
    case eActorType::Udongein:
    case eActorType::Unzan:
    case eActorType::Utsuho:
    case eActorType::Wriggle:
    case eActorType::Yamame:
    case eActorType::Yoshika:
    case eActorType::Youmu:
    case eActorType::Yukari:
    case eActorType::Yukkuri:
    case eActorType::Yuugi:
    case eActorType::Yuuka:
    case eActorType::Yuyuko:
    case eActorType::Kanamefunnel:
    case eActorType::Lightstone:
    case eActorType::BossTenshi:
    case eActorType::Futo:
    case eActorType::Miko:
    case eActorType::Seiga:
    case eActorType::Toziko:
    case eActorType::Mamizou:
    case eActorType::BossGuard:
    case eActorType::MameSuika:
    case eActorType::BossCirno:
    case eActorType::BossKanako:
    case eActorType::BossSuwako:
    case eActorType::BossGuardPM:
    case eActorType::BossYamame:
    // Catches numbers that match no listed kind, such as an out-of-range type, so an unknown actor
    // still gets a working behaviour instead of null.
    default:
        return std::make_unique<Sanae>(actor);
    }
}
