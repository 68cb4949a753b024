#include "game/actors/CreateActorImpl.h"

#include "app/eActorType.h"
#include "characters/Chen.h"
#include "characters/Cirno.h"
#include "characters/Eiki.h"
#include "characters/Eirin.h"
#include "characters/Flandre.h"
#include "characters/Futo.h"
#include "characters/Guard.h"
#include "characters/Ichirin.h"
#include "characters/Iku.h"
#include "characters/Kaguya.h"
#include "characters/Kisume.h"
#include "characters/Komachi.h"
#include "characters/Kyouko.h"
#include "characters/Letty.h"
#include "characters/LightStone.h"
#include "characters/Mamizou.h"
#include "characters/Meiling.h"
#include "characters/Mokou.h"
#include "characters/PlainCharacter.h"
#include "characters/Remilia.h"
#include "characters/Rinnosuke.h"
#include "characters/Sanae.h"
#include "characters/Toziko.h"
#include "characters/Udongein.h"
#include "characters/Utsuho.h"
#include "characters/Wriggle.h"
#include "characters/Yamame.h"
#include "characters/Youmu.h"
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
    case eActorType::Rin: return Plain(actor, P::Rin);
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
    case eActorType::Flandre: return std::make_unique<Flandre>(actor);
    case eActorType::Futo: return std::make_unique<Futo>(actor);
    case eActorType::Kaguya: return std::make_unique<Kaguya>(actor);
    case eActorType::Kyouko: return std::make_unique<Kyouko>(actor);
    // These kinds fight with Sanae's list until their own behaviours exist.
    case eActorType::Alice:
    case eActorType::Aya:
    case eActorType::Byakuren:
    case eActorType::Doll:
    case eActorType::Hakutaku:
    case eActorType::Half:
    case eActorType::Hatate:
    case eActorType::Hina:
    case eActorType::Kanako:
    case eActorType::Kogasa:
    case eActorType::Medicine:
    case eActorType::Minoriko:
    case eActorType::Nazrin:
    case eActorType::Nitori:
    case eActorType::Nue:
    case eActorType::Ran:
    case eActorType::Reimu:
    case eActorType::Suika:
    case eActorType::Tei:
    case eActorType::Tenshi:
    case eActorType::Yoshika:
    case eActorType::Yukari:
    case eActorType::Yuyuko:
    case eActorType::Kanamefunnel:
    case eActorType::BossTenshi:
    case eActorType::Miko:
    case eActorType::Seiga:
    case eActorType::BossGuard:
    case eActorType::BossCirno:
    case eActorType::BossKanako:
    case eActorType::BossSuwako:
    case eActorType::BossGuardPM:
    case eActorType::BossYamame:
    case eActorType::Sanae:
    default: return std::make_unique<Sanae>(actor);
    }
}
