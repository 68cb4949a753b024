/*
 * Does what the trap kinds have in common: texts, the roll to spring, the roll to break and the
 * reveal, leaving the effect itself to Trigger. The step methods run as queued actions and fill a
 * command queue instead of acting at once. QueueCaughtMessage stores the actor in victim_ and
 * QueueBreak takes it out again, so a Trigger must call them in that order or an unforced break
 * has no generator to roll with. Removal and reveal are delayed calls that carry the floor
 * object's id and look the trap up when they run.
 */
#include "items/CTrapImpl.h"

#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCmdAction.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/ItemKindTexts.h"

#include <utility>

const TrapText TrapTextTable[kTrapKinds] = {
    {"地雷の罠", "【じらいのわな】", "大量のパチュリーが押しよせてきて、大爆発を\n起こす。"},
    {"空腹の罠", "【くうふくのわな】", "幽々子に豪華な食事を見せつけられて、おなか\nが減ってしまう。"},
    {"毒の罠", "【どくのわな】", "メディスンが、毒の花を撒き散らす。"},
    {"幻覚の罠", "【げんかくのわな】", "うどんげの瞳で、幻覚状態になる。"},
    {"低速の罠", "【ていそくのわな】", "咲夜の世界により、時間の流れが遅くなる。"},
    {"突風の罠", "【とっぷうのわな】", "配達中の射命丸に、吹き飛ばされる。"},
    {"吹き飛ばしの罠", "【ふきとばしのわな】", "後方に吹き飛ばされて、ダメージを受ける。"},
    {"腐敗の罠", "【ふはいのわな】", "手持ちのおはぎが、傷んでしまう。"},
    {"落とし穴の罠", "【おとしあなのわな】", "てゐの仕掛けた罠にはまって、強制的に、次の\nフロアへ移動させられる。"},
    {"装備はずしの罠", "【そうびはずしのわな】", "アリスの人形に、身ぐるみをはがされる。"},
    {"劣化の罠", "【れっかのわな】", "鬼の力で、装備品に傷をつけられてしまう。"},
    {"召喚の罠", "【しょうかんのわな】", "数体の敵が、周りに出現する。"},
    {"釣瓶落としの罠", "【つるべおとしのわな】", "キスメが降ってきて、ダメージをあたえる。"},
    {"泥酔の罠", "【でいすいのわな】", "萃香に酒を浴びせられて、泥酔状態になる。"},
    {"換金の罠", "【かんきんのわな】", "霖之助が勝手に、アイテムをお金にかえる。"},
    {"焼却の罠", "【しょうきゃくのわな】", "妹紅に、お札を燃やされる。かなり熱い。"},
    {"スキマの罠", "【すきまのわな】", "アイテムが、フロアのどこかに落ちてしまう。"},
    {"突風の罠", "【とっぷうのわな】", "配達中の射命丸に、吹き飛ばされる。"},
    {"忘却の罠", "【ぼうきゃくのわな】", "識別した、アイテムの名前を忘れてしまう。"},
    {"吃驚の罠", "【びっくりのわな】", "小傘に驚かされて、アイテムを落としてしまう。"},
    {"禁忌の罠", "【きんきのわな】", "禁忌に触れて、悪魔が舞い降りる。"},
    {"捕縛の罠", "【ほばくのわな】", "祇園様の力で、足止めされる。"},
};

// Rows follow eTrapType. Row 17, Warp, has 100 in both columns, so a roll of 1 to 100 springs it
// whether or not it is known.
const std::uint8_t TrapTriggerChance[kTrapKinds][2] = {
    {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75},
    {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {100, 100}, {50, 75}, {50, 75}, {50, 75}, {50, 75},
};

// Also in eTrapType order. Pitfall (8) has 100 and goes after any springing whose roll can be
// made; Falling (12) has 0 and goes only when forced. The 0 of Warp (17) is not consulted, as
// QueueBreak returns before the roll.
const std::uint8_t TrapBreakChance[kTrapKinds] = {20, 20, 20, 20, 20, 30, 50, 20, 100, 20, 10,
                                                  100, 0, 30, 100, 10, 30, 0, 100, 75, 100, 30};

namespace {

constexpr std::uint32_t kTrapsRevealed = 0x08; // FloorFlags: every trap of the floor counts as known
constexpr std::int32_t kFixedMap = 1;
constexpr std::int32_t kSmokeEffect = 47, kSmokeSound = 21;
constexpr float kRemovalDelay = 0.2f, kRevealDelay = 0.1f;

// If the registry, the services or the progress data is absent, traps count as unknown.
bool TrapsKnownOnFloor()
{
    const CDungeonItemManager* registry = ItemRegistry();
    const IGameServices* services = registry ? registry->GetServices() : nullptr;
    const GameProgressData* progress = services ? services->GetProgressData() : nullptr;
    return progress && (progress->CurrentFloor.FloorFlags & kTrapsRevealed) != 0;
}

bool HasCondition(const IGameObj* object, std::int32_t kind)
{
    const auto* actor = object && object->GetGameObjType() == kGameObjActor ? static_cast<const CActor*>(object) : nullptr;
    return actor && actor->conditions.IsActive(kind);
}

/// The trap lying in the floor object of that id, or null once either is gone.
CTrapImpl* TrapIn(CGameObjManager* objects, std::int32_t floorObjectId)
{
    // The cast also gives null when the id now belongs to an object that is not a CItem.
    auto* floorObject = objects ? dynamic_cast<CItem*>(objects->FindById(floorObjectId)) : nullptr;
    return floorObject ? dynamic_cast<CTrapImpl*>(floorObject->GetItem()) : nullptr;
}

void RemoveTrap(CGameObjManager* objects, std::int32_t floorObjectId)
{
    CTrapImpl* trap = TrapIn(objects, floorObjectId);
    if (CDungeonItemManager* registry = ItemRegistry(); trap && registry)
        registry->DestroyItem(trap, false);
}

void MarkRevealed(CGameObjManager* objects, std::int32_t floorObjectId)
{
    if (CTrapImpl* trap = TrapIn(objects, floorObjectId))
        trap->SetRevealed(true);
}

} // namespace

bool CTrapImpl::ReadExtraRecord(const std::uint8_t* source, std::uint16_t size)
{
    if (!source || size < kExtraRecordSize)
        return false;
    // Any nonzero byte becomes 1. forced is reset because it belongs to one springing and is not
    // saved; a record that is too short leaves both flags as they were.
    revealed = source[0] ? 1 : 0;
    forced = 0;
    return true;
}

void CTrapImpl::WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const
{
    if (!destination || size < kExtraRecordSize)
        return;
    destination[0] = revealed;
    // The unused bytes are zeroed so that the record does not carry leftover memory.
    destination[1] = destination[2] = destination[3] = 0;
}

bool CTrapImpl::CopyFrom(const IItemImpl* other)
{
    const auto* trap = dynamic_cast<const CTrapImpl*>(other);
    // The type is checked before the base copies anything, so an item that is no trap leaves this
    // one unchanged.
    if (!trap || !IItemImpl::CopyFrom(other))
        return false;
    // forced and victim_ stay behind, since they describe a springing in progress and not the
    // trap.
    revealed = trap->revealed;
    return true;
}

const char* CTrapImpl::GetName() const
{
    // The range check keeps an unknown kind from reading past the table; it gets an empty name.
    return GetKind() >= 0 && GetKind() < kTrapKinds ? TrapTextTable[GetKind()].name : "";
}

const char* CTrapImpl::GetReading() const
{
    return GetKind() >= 0 && GetKind() < kTrapKinds ? TrapTextTable[GetKind()].reading : "";
}

const char* CTrapImpl::GetDescription() const
{
    return GetKind() >= 0 && GetKind() < kTrapKinds ? TrapTextTable[GetKind()].description : "";
}

bool CTrapImpl::Miss(CCommandController* commands, CActor* actor)
{
    QueueCaughtMessage(commands, actor);
    if (commands)
        commands->AddCommand(new CCmdLogMessage(MessagesOf(actor), "しかし、なにも起きなかった。", 0));
    victim_ = nullptr; // a miss never breaks the trap
    return true;
}

bool CTrapImpl::RollTrigger(CActor* actor) const
{
    const CDungeonMap* map = actor ? actor->Manager().GetMap() : nullptr;
    // On such a map the trap springs without drawing a number, so the generator's sequence does
    // not move.
    if (map && map->MapKind == kFixedMap)
        return true;
    // An unknown kind is rolled with the chances of kind 0.
    const std::int32_t kind = GetKind() >= 0 && GetKind() < kTrapKinds ? GetKind() : 0;
    // Any one of the three makes the trap known, which lowers the chance: a roll of 60 springs a
    // hidden trap (60 <= 75) but not a known one (60 > 50).
    const bool known = revealed || TrapsKnownOnFloor() || HasCondition(actor, Clairvoyance);
    const std::int32_t chance = TrapTriggerChance[kind][known ? 0 : 1];
    auto* random = actor && actor->run ? actor->run->random : nullptr;
    // Without a generator the trap does not spring.
    return random && random->NextIntRange(1, 100) <= chance;
}

void CTrapImpl::QueueCaughtMessage(CCommandController* commands, CActor* actor)
{
    // Stored before the check on commands, so it is set even when no line can be queued. The actor
    // must stay alive until QueueBreak or Miss clears it.
    victim_ = actor;
    if (commands && actor)
        commands->AddCommand(new CCmdLogMessage(
            MessagesOf(actor), FormatLine("%sは%sに、かかった！！", actor->GetName(), GetDisplayName()), 0));
}

void CTrapImpl::QueueBreak(CCommandController* commands)
{
    // The springing being built ends here: its actor is not kept past it.
    CActor* victim = std::exchange(victim_, nullptr);
    // Warp is never removed here, not even by a forced springing.
    if (!commands || GetKind() == Warp || GetKind() < 0 || GetKind() >= kTrapKinds)
        return;
    // A forced springing skips the roll, so the trap is sure to go if its floor object and the
    // object manager are found.
    if (!forced) {
        auto* random = victim && victim->run ? victim->run->random : nullptr;
        // The draw lies between 0 and 99. With a chance of 30, 0 to 29 break the trap and 30 to 99
        // keep it, so 100 always breaks and 0 never does.
        if (!random || random->Next() % 100 >= TrapBreakChance[GetKind()])
            return;
    }
    CItem* floorObject = FloorObject();
    CGameObjManager* objects = victim ? &victim->Manager() : CGameObjManager::GetInstance();
    if (!floorObject || !objects)
        return;
    // The trap goes only after everything before it has played; the call finds it again by
    // its floor object, so a trap already gone is left alone.
    commands->AddCommand(new CCmdWait(true, 0));
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&RemoveTrap, objects, floorObject->GetId()),
                                              kRemovalDelay));
}

// revealed stays 0 until the queued reveal has run its course; only a trap with nowhere to show
// the reveal is marked at once.
void CTrapImpl::QueueRevealByStrike()
{
    CItem* floorObject = FloorObject();
    CActionManager* actions = CItem::GetActionManager();
    if (revealed)
        return;
    if (!floorObject || !actions) {
        revealed = 1; // nothing to show it on
        return;
    }
    actions->PushConcurrentAction(
        new CCmdAction<CTrapImpl>(this, &CTrapImpl::RevealStep, reinterpret_cast<std::intptr_t>(floorObject)));
}

bool CTrapImpl::Reveal(CCommandController* commands, IGameObj* floorObject)
{
    auto* lying = dynamic_cast<CItem*>(floorObject);
    CDungeonMap* map = lying ? lying->GetMap() : nullptr;
    const CActor* leader = map && map->Leader && map->Leader->GetGameObjType() == kGameObjActor
                               ? static_cast<const CActor*>(map->Leader)
                               : nullptr;
    CGameObjManager* objects = leader ? &leader->Manager() : CGameObjManager::GetInstance();
    // The order matters: map is tested before its Leader and tiles are read. Missing commands or
    // objects also end up here, so the trap is still revealed when no scene can be built.
    const bool quiet = TrapsKnownOnFloor() || !map || HasCondition(map->Leader, Clairvoyance) ||
                       !map->IsTileVisible(floorObject, floorObject->cell) || !commands || !objects;
    if (quiet) {
        revealed = 1;
        return false;
    }
    CEffect* smoke = HitSteps::CreateCellEffect(*objects, kSmokeEffect, floorObject->cell, {2, 2}, {50, 25});
    if (smoke)
        smoke->playRate = 3;
    commands->AddCommand(new CCmdPlayOneShotEffect(smoke, 0));
    commands->AddCommand(new CCmdPlaySE(leader && leader->run ? leader->run->sound : nullptr, kSmokeSound, 0));
    // The flag follows after the smoke has started, and CItem::IsVisible reads it, so the trap
    // appears out of the smoke and not before it.
    commands->AddCommand(
        new CCmdCallFunction(NewRunnableFunctoin(&MarkRevealed, objects, floorObject->GetId()), kRevealDelay));
    return true;
}

// Adapts Trigger to the signature CCmdAction calls. The argument must be a CActor pointer, as
// OnSteppedOn passes it, because the cast back checks nothing.
bool CTrapImpl::TriggerStep(CCommandController& commands, std::intptr_t actor)
{
    return Trigger(&commands, reinterpret_cast<CActor*>(actor));
}

bool CTrapImpl::MissStep(CCommandController& commands, std::intptr_t actor)
{
    return Miss(&commands, reinterpret_cast<CActor*>(actor));
}

bool CTrapImpl::RevealStep(CCommandController& commands, std::intptr_t floorObject)
{
    return Reveal(&commands, reinterpret_cast<IGameObj*>(floorObject));
}

// Null while no floor object holds the trap: QueueBreak then leaves it in place, and
// QueueRevealByStrike reveals it without a scene.
CItem* CTrapImpl::FloorObject() const
{
    return CItem::LyingIn(this);
}
