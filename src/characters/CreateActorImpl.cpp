#include "game/actors/CreateActorImpl.h"

#include "app/eActorType.h"
#include "characters/Alice.h"
#include "characters/Aya.h"
#include "characters/BossCirno.h"
#include "characters/BossGuard.h"
#include "characters/BossGuardPM.h"
#include "characters/BossKanako.h"
#include "characters/BossSuwako.h"
#include "characters/BossTenshi.h"
#include "characters/BossYamame.h"
#include "characters/Byakuren.h"
#include "characters/Chen.h"
#include "characters/Cirno.h"
#include "characters/Doll.h"
#include "characters/Eiki.h"
#include "characters/Eirin.h"
#include "characters/Flandre.h"
#include "characters/Futo.h"
#include "characters/Guard.h"
#include "characters/Half.h"
#include "characters/Hatate.h"
#include "characters/Hina.h"
#include "characters/Ichirin.h"
#include "characters/Iku.h"
#include "characters/Kaguya.h"
#include "characters/Kanako.h"
#include "characters/KanameFunnel.h"
#include "characters/Kisume.h"
#include "characters/Kogasa.h"
#include "characters/Komachi.h"
#include "characters/Kyouko.h"
#include "characters/Letty.h"
#include "characters/LightStone.h"
#include "characters/Mamizou.h"
#include "characters/Medicine.h"
#include "characters/Meiling.h"
#include "characters/Miko.h"
#include "characters/Minoriko.h"
#include "characters/Mokou.h"
#include "characters/Nazrin.h"
#include "characters/Nitori.h"
#include "characters/Nue.h"
#include "characters/PlainCharacter.h"
#include "characters/Ran.h"
#include "characters/Reimu.h"
#include "characters/Remilia.h"
#include "characters/Rinnosuke.h"
#include "characters/Sanae.h"
#include "characters/Seiga.h"
#include "characters/Suika.h"
#include "characters/Tei.h"
#include "characters/Tenshi.h"
#include "characters/Toziko.h"
#include "characters/Udongein.h"
#include "characters/Utsuho.h"
#include "characters/Wriggle.h"
#include "characters/Yamame.h"
#include "characters/Yoshika.h"
#include "characters/Youmu.h"
#include "characters/Yukari.h"
#include "characters/Yuyuko.h"
#include "game/actors/CActor.h"

namespace {

std::unique_ptr<IActorImpl> Plain(CActor& actor, const PlainBuild& build)
{
    return std::make_unique<PlainCharacter>(actor, build);
}

} // namespace

std::unique_ptr<IActorImpl> CreateActorImpl(CActor& actor)
{
    using P = PlainCharacter;
    switch (static_cast<eActorType>(actor.status.type)) {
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
    case eActorType::Kisume: return std::make_unique<Kisume>(actor);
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
    default: return std::make_unique<Sanae>(actor);
    }
}
