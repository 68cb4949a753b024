/*
 * Chooses the behaviour object for an actor from its status type. CreateActorImpl is one switch
 * with three outcomes: some kinds share PlainCharacter and differ only in the PlainBuild handed to
 * Plain, others get a class of their own, and whatever is left gets Sanae. The type must be set
 * before the call, since nothing else of the actor is read here. The new object goes to the caller
 * in a unique_ptr; CreateActorImpl itself does not store it in the actor.
 */
#include "game/actors/CreateActorImpl.h"

#include "app/eActorType.h"
#include "characters/summoners/Alice.h"
#include "characters/summoners/Aya.h"
#include "bosses/BossCirno.h"
#include "bosses/BossGuard.h"
#include "bosses/BossGuardPM.h"
#include "bosses/BossKanako.h"
#include "bosses/BossSuwako.h"
#include "bosses/BossTenshi.h"
#include "bosses/BossYamame.h"
#include "bosses/Byakuren.h"
#include "characters/cold/Chen.h"
#include "characters/cold/Cirno.h"
#include "characters/summoners/Doll.h"
#include "characters/judges/Eiki.h"
#include "characters/archers/Eirin.h"
#include "characters/changers/Flandre.h"
#include "characters/changers/Futo.h"
#include "characters/plain/Guard.h"
#include "characters/tricksters/Half.h"
#include "characters/tricksters/Hatate.h"
#include "characters/thieves/Hina.h"
#include "characters/strikes/Ichirin.h"
#include "characters/strikes/Iku.h"
#include "characters/changers/Kaguya.h"
#include "characters/tricksters/Kanako.h"
#include "characters/tricksters/KanameFunnel.h"
#include "characters/plain/Kisume.h"
#include "characters/tricksters/Kogasa.h"
#include "characters/judges/Komachi.h"
#include "characters/changers/Kyouko.h"
#include "characters/cold/Letty.h"
#include "characters/cold/LightStone.h"
#include "characters/judges/Mamizou.h"
#include "characters/area/Medicine.h"
#include "characters/strikes/Meiling.h"
#include "characters/summoners/Miko.h"
#include "characters/thieves/Minoriko.h"
#include "characters/strikes/Mokou.h"
#include "characters/thieves/Nazrin.h"
#include "characters/thieves/Nitori.h"
#include "characters/tricksters/Nue.h"
#include "characters/plain/PlainCharacter.h"
#include "characters/thieves/Ran.h"
#include "characters/area/Reimu.h"
#include "characters/strikes/Remilia.h"
#include "characters/plain/Rinnosuke.h"
#include "characters/plain/Sanae.h"
#include "characters/summoners/Seiga.h"
#include "characters/area/Suika.h"
#include "characters/tricksters/Tei.h"
#include "characters/area/Tenshi.h"
#include "characters/archers/Toziko.h"
#include "characters/archers/Udongein.h"
#include "characters/archers/Utsuho.h"
#include "characters/cold/Wriggle.h"
#include "characters/cold/Yamame.h"
#include "characters/summoners/Yoshika.h"
#include "characters/strikes/Youmu.h"
#include "characters/thieves/Yukari.h"
#include "characters/thieves/Yuyuko.h"
#include "game/actors/CActor.h"

namespace {

// Pairs the shared class with one set of build data, so that a plain kind needs a case label and a
// build but no class. The build is passed by reference, and the callers here hand over the named
// builds of PlainCharacter, not temporaries.
std::unique_ptr<IActorImpl> Plain(CActor& actor, const PlainBuild& build)
{
    return std::make_unique<PlainCharacter>(actor, build);
}

} // namespace

// Gets its result from the type alone: the matching case constructs and returns, so each call
// makes one new behaviour. Because the last branch catches every unmatched type, the result is not
// null; a failed allocation throws instead.
std::unique_ptr<IActorImpl> CreateActorImpl(CActor& actor)
{
    using P = PlainCharacter;
    // The cast lets the stored number be compared with the enumerators. Rank plays no part in the
    // choice; a behaviour that varies with rank handles it itself, as Kisume does in BuildAttacks.
    switch (static_cast<eActorType>(actor.status.type)) {
    // Stacked labels share one build, named after one of the kinds: Keine, Riduzi and Sakuya are
    // built with P::Akyu. Changing that build changes all four; to give one of them different
    // data, take its label out of the stack and return another build.
    case eActorType::Akyu:
    case eActorType::Keine:
    case eActorType::Riduzi:
    case eActorType::Sakuya: return Plain(actor, P::Akyu);
    case eActorType::Rin:
    case eActorType::Hakutaku: return Plain(actor, P::Rin);
    case eActorType::Satori:
    case eActorType::Koishi: return Plain(actor, P::Satori);
    case eActorType::Yuugi:
    case eActorType::MameSuika: return Plain(actor, P::Yuugi);
    case eActorType::SunnyMilk:
    case eActorType::StarSapphire:
    case eActorType::LunaChild: return Plain(actor, P::SunnyMilk);
    case eActorType::Lunasa:
    case eActorType::Lyrica:
    case eActorType::Merlin: return Plain(actor, P::Lunasa);
    case eActorType::Parsee:
    case eActorType::Yuuka: return Plain(actor, P::Parsee);
    // Suwako takes Shizuha's plain build, while BossSuwako is a separate type with its own case
    // further down, so this line has no effect on the boss.
    case eActorType::Shizuha:
    case eActorType::Suwako: return Plain(actor, P::Shizuha);
    case eActorType::Momiji: return Plain(actor, P::Momiji);
    case eActorType::Murasa: return Plain(actor, P::Murasa);
    case eActorType::Mystia: return Plain(actor, P::Mystia);
    case eActorType::Patchouli: return Plain(actor, P::Patchouli);
    case eActorType::Rumia: return Plain(actor, P::Rumia);
    case eActorType::Senjunamako: return Plain(actor, P::Senjunamako);
    case eActorType::Toramaru: return Plain(actor, P::Toramaru);
    case eActorType::Unzan: return Plain(actor, P::Unzan);
    case eActorType::Yukkuri: return Plain(actor, P::Yukkuri);
    case eActorType::LilyWhite: return Plain(actor, P::LilyWhite);
    // Classes of their own start here, for kinds that need code and not just data. Kisume, for
    // one, replaces the standing rows when the rank byte is 5: facing 2 then shows pictures 16 to
    // 23 at 15 frames per second, while the other ranks run at 30.
    case eActorType::Kisume: return std::make_unique<Kisume>(actor);
    // MakeGuardBehaviour in Guard.cpp constructs a Guard in the same way, so a change to the
    // constructor's parameters has to reach both places.
    case eActorType::Guard: return std::make_unique<Guard>(actor);
    case eActorType::Rinnosuke: return std::make_unique<Rinnosuke>(actor);
    case eActorType::Ichirin: return std::make_unique<Ichirin>(actor);
    case eActorType::Iku: return std::make_unique<Iku>(actor);
    case eActorType::Meiling: return std::make_unique<Meiling>(actor);
    case eActorType::Mokou: return std::make_unique<Mokou>(actor);
    case eActorType::Remilia: return std::make_unique<Remilia>(actor);
    case eActorType::Youmu: return std::make_unique<Youmu>(actor);
    case eActorType::Eiki: return std::make_unique<Eiki>(actor);
    case eActorType::Komachi: return std::make_unique<Komachi>(actor);
    case eActorType::Mamizou: return std::make_unique<Mamizou>(actor);
    case eActorType::Eirin: return std::make_unique<Eirin>(actor);
    case eActorType::Toziko: return std::make_unique<Toziko>(actor);
    case eActorType::Udongein: return std::make_unique<Udongein>(actor);
    case eActorType::Utsuho: return std::make_unique<Utsuho>(actor);
    case eActorType::Chen: return std::make_unique<Chen>(actor);
    case eActorType::Cirno: return std::make_unique<Cirno>(actor);
    case eActorType::Letty: return std::make_unique<Letty>(actor);
    case eActorType::Lightstone: return std::make_unique<LightStone>(actor);
    case eActorType::Wriggle: return std::make_unique<Wriggle>(actor);
    case eActorType::Yamame: return std::make_unique<Yamame>(actor);
    case eActorType::Nue: return std::make_unique<Nue>(actor);
    case eActorType::Tei: return std::make_unique<Tei>(actor);
    case eActorType::Half: return std::make_unique<Half>(actor);
    case eActorType::Hatate: return std::make_unique<Hatate>(actor);
    case eActorType::Kanako: return std::make_unique<Kanako>(actor);
    case eActorType::Kanamefunnel: return std::make_unique<KanameFunnel>(actor);
    case eActorType::Kogasa: return std::make_unique<Kogasa>(actor);
    case eActorType::Hina: return std::make_unique<Hina>(actor);
    case eActorType::Minoriko: return std::make_unique<Minoriko>(actor);
    case eActorType::Nazrin: return std::make_unique<Nazrin>(actor);
    case eActorType::Nitori: return std::make_unique<Nitori>(actor);
    case eActorType::Ran: return std::make_unique<Ran>(actor);
    case eActorType::Yukari: return std::make_unique<Yukari>(actor);
    case eActorType::Yuyuko: return std::make_unique<Yuyuko>(actor);
    case eActorType::Alice: return std::make_unique<Alice>(actor);
    case eActorType::Doll: return std::make_unique<Doll>(actor);
    case eActorType::Aya: return std::make_unique<Aya>(actor);
    case eActorType::Miko: return std::make_unique<Miko>(actor);
    case eActorType::Seiga: return std::make_unique<Seiga>(actor);
    case eActorType::Yoshika: return std::make_unique<Yoshika>(actor);
    case eActorType::Flandre: return std::make_unique<Flandre>(actor);
    case eActorType::Futo: return std::make_unique<Futo>(actor);
    case eActorType::Kaguya: return std::make_unique<Kaguya>(actor);
    case eActorType::Kyouko: return std::make_unique<Kyouko>(actor);
    // Boss forms are chosen by type, not by a flag on the ordinary kind: type Yamame yields Yamame
    // and type BossYamame yields BossYamame. An actor that is to fight as the boss must carry the
    // boss type when this runs.
    case eActorType::BossYamame: return std::make_unique<BossYamame>(actor);
    case eActorType::BossSuwako: return std::make_unique<BossSuwako>(actor);
    case eActorType::Reimu: return std::make_unique<Reimu>(actor);
    case eActorType::Suika: return std::make_unique<Suika>(actor);
    case eActorType::BossGuard: return std::make_unique<BossGuard>(actor);
    case eActorType::BossGuardPM: return std::make_unique<BossGuardPM>(actor);
    case eActorType::BossKanako: return std::make_unique<BossKanako>(actor);
    case eActorType::Medicine: return std::make_unique<Medicine>(actor);
    case eActorType::Tenshi: return std::make_unique<Tenshi>(actor);
    case eActorType::BossCirno: return std::make_unique<BossCirno>(actor);
    case eActorType::Byakuren: return std::make_unique<Byakuren>(actor);
    case eActorType::BossTenshi: return std::make_unique<BossTenshi>(actor);
    // Sanae, and a kind the table does not know (a damaged record), fight with Sanae's list.
    case eActorType::Sanae:
    // Sharing this return keeps an unmatched type from leaving the switch without a value. It also
    // means that a newly added enumerator compiles and quietly fights as Sanae until it gets a
    // case of its own above.
    default: return std::make_unique<Sanae>(actor);
    }
}
