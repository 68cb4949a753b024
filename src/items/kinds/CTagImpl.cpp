/*
 * Keeps the number of uses left in a tag and turns a use into a timed run of commands. Use has
 * TraceFlight follow the user's facing cell by cell, lets AddFlightSteps queue the throw and the
 * flying sprite, and hands the arrival time to ApplyEffect, which subclasses override; a thrown
 * tag gets there through OnThrownHit. The count is part of the display name, so code that changes
 * uses_ must also refresh the name.
 */
#include "items/kinds/CTagImpl.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemDescTable.h"
#include "items/ItemKindTexts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct TagText {
    const char* name;
    const char* reading;
};

// Indexed by kind, so the row order is fixed. The array size comes from MaxTag: a missing row
// would still compile and leave null texts at the end.
constexpr TagText kTagTexts[CTagImpl::MaxTag] = {
    {"加速の札", "【かそくのふだ】"},       {"低速の札", "【ていそくのふだ】"},
    {"金縛りの札", "【かなしばりのふだ】"}, {"幸福の札", "【こうふくのふだ】"},
    {"不幸の札", "【ふこうのふだ】"},       {"場所がえの札", "【ばしょがえのふだ】"},
    {"無能の札", "【むのうのふだ】"},       {"遠離の札", "【えんりのふだ】"},
    {"囮の札", "【おとりのふだ】"},         {"招雷の札", "【しょうらいのふだ】"},
    {"変異の札", "【へんいのふだ】"},       {"怨返しの札", "【おんがえしのふだ】"},
    {"呪詛返しの札", "【じゅそがえしのふだ】"}, {"八意湿布", "【やごころしっぷ】"},
    {"火水木金土日月の札", "【しちようのふだ】"}, {"炎上の札", "【えんじょうのふだ】"},
    {"結界の札", "【けっかいのふだ】"},     {"起動符", "【きどうふ】"},
    {"遺失物の札", "【いしつぶつのふだ】"}, {"再誕の札", "【さいたんのふだ】"},
    {"白紙の札", "【はくしのふだ】"},       {"旧一万円札", "【きゅういちまんえんさつ】"},
};

constexpr const char* kTagDescriptions[CTagImpl::MaxTag] = {
    "使う：命中した相手は\n動きがすばやくなる。\n\n貼る：踏んだ相手は\n動きがすばやくなる。\n※ただし、プレイヤーが\n踏んでも効果はない。",
    "使う：命中した相手は\n動きが鈍くなる。\n\n貼る：踏んだ相手は\n動きが鈍くなる。",
    "使う：命中した相手は\n体が動かなくなる。\n\n貼る：踏んだ相手は\n体が動かなくなる。",
    "使う：命中した相手の\nレベルを１つ上げる。\n\n貼る：踏んだ相手の\nレベルを１つ上げる。\n※ただし、プレイヤーが\n踏んでも効果はない。",
    "使う：命中した相手の\nレベルを１つ下げる。\n\n貼る：踏んだ相手の\nレベルを１つ下げる。",
    "使う：命中した相手と\n自分の位置を入れ替える。\n\n貼る：踏んだ相手を\n同フロアに貼ってある\n他の「場所がえの札」の\nところに移動させる。\n※移動先が複数ある場合は\nランダムに移動する。",
    "使う：命中した相手の\n特殊能力を失わせる。\n\n貼る：踏んだ相手の\n特殊能力を失わせる。\n※プレイヤーが踏んだ場合は\n「口封じ状態」になる。",
    "使う：命中した相手を\n後ろへ吹き飛ばす。\n壁や敵にぶつかると\nダメージになる。\n\n貼る：踏んだ相手を\n侵入した方向に応じて\n後ろへ吹き飛ばす。",
    "使う：命中した相手を\n自分とそっくりな姿に\n変えて囮にする。\n貼る：踏んだ相手を\n自分とそっくりな姿に\n変えて囮にする。\n※ただし、プレイヤーや\nパートナーには\nこの札の効果はない。",
    "使う：命中した相手に\nダメージを与える。\n※投げると枚数分の\nダメージを与える。\n\n貼る：踏んだ相手に\nダメージを与える。\n※複数枚の札を隣接するように\n貼り付けた場合\n隣接している枚数分の\nダメージを与える。",
    "使う：命中した相手を\n別の相手に変化させる。\n\n貼る：踏んだ相手を\n別の相手に変化させる。\n※プレイヤーやパートナーが\n踏んだ場合は\n「ゆっくり状態」になる。",
    "使う：命中した相手に\n自分が受けたダメージの\n一部を分け与える。\n貼る：踏んだ相手に\n自分が受けたダメージの\n一部を分け与える。\n※ただし、プレイヤーや\nパートナーには\nこの札の効果はない。",
    "使う：命中した相手に\n自分が受けた様々な効果を\n引き受けさせる。\n貼る：踏んだ相手に\n自分が受けた様々な効果を\n引き受けさせる。\n※ただし、プレイヤーや\nパートナーには\nこの札の効果はない。",
    "八意印の軟膏が塗布してある湿布。\n貼ると健康に見舞われるが、\n万能というわけではない。\n\n使う：命中した相手の\n状態異常を解除する。\n\n貼る：踏んだ相手の\n状態異常を解除する。",
    "使ってみるまでは、\n何が起こるか分からない札。\n\n使う：命中した相手に\n七つの効果のうち一つが\n発動する。\n貼る：踏んだ相手に\n七つの効果のうち一つが\n発動する。",
    "使う：命中した場所を炎上させる。\n貼る：踏むと、\n貼り付けた場所が炎上する。\n※ただし、プレイヤーや\nパートナーが踏んでも\n発動効果はない。",
    "使う：自分の正面に\n結界を展開する。\n\n貼る：貼り付けた場所を中心に\n結界を展開する。",
    "使う：命中した相手の\n特殊能力をその場で発動させる。\n貼る：貼った場所に置いた\nスペルカードや薬が\n敵が乗った時点で\n発動するようになる。\n※ただし、プレイヤーや\nパートナーには\nこの札の効果はない。",
    "使う：命中した相手の\n所持品をはじき飛ばす。\n\n貼る：踏んだ相手は\n所持品を落としてしまう。\n※合成で増やす事ができない。",
    "使う：命中した相手は\n死亡時に復活する。\n貼る：プレイヤーが死亡した時は\n貼った場所で復活する。\n※プレイヤーが泥棒時は\n復活しない。\n※貼ったマスに敵がいる場合は\n復活できない。\n※合成で増やす事ができない。",
    "使う：お札に使うと、\nお札の枚数を増やせる。\n\n投げる：特定の敵にぶつけると、\nこのお札を、べつのお札に、\n変化させることができる。\n\n※このお札は、\n貼りつけても効果がない。\n※合成で増やす事ができない。",
    "外の世界では、\n既に使われなくなった古い紙幣。\nバブル時期では、\n肖像の人物の名前が、\n値段を連想させるものでもあった。\nなお、耳の人は百、千、五千円で\n計七回も肖像となっている。\nだからって、\nお金を投げちゃいけませんよ？",
};

constexpr const char* kHiddenTagReading = "【？？？】";
constexpr const char* kHiddenTagDescription = "鑑定されていないので\nなんだかよくわからない。";

// The flight: sound 6 and the sprite leave at 0.26 s; 0.0005 s per world unit of the way.
constexpr float kLeaveTime = 0.26f;
constexpr float kTagSecondsPerUnit = 0.0005f;
constexpr std::int32_t kThrowSound = 6;
constexpr std::int32_t kThrowVoice = 5;
constexpr float kSpriteScale = 1.2f;

bool ValidKind(std::int32_t kind) { return kind >= 0 && kind < CTagImpl::MaxTag; }

bool Hidden(const IItemImpl& item)
{
    const CDungeonItemManager* registry = ItemRegistry();
    return item.HasStatus(kItemUnidentified | kItemForgotten) ||
           (registry && registry->IsKindHidden(item.GetCategory(), item.GetKind()));
}

std::int32_t UsePrice(std::int32_t kind, bool buy)
{
    const TagDesc* desc = GetTagDesc(kind);
    // Only the first price row is used; a kind without a record or without prices is worth 0.
    if (!desc || desc->prices.empty())
        return 0;
    return buy ? desc->prices.front().buy : desc->prices.front().sell;
}

// Effect 191 flies north and south, 193 east and west, 192 on the diagonals.
std::int32_t SpriteOf(std::int32_t facing)
{
    // Facings count eighths of a turn from north: 0 and 4 give 191, 2 and 6 give 193, the odd ones
    // 192.
    if (facing % 4 == 0)
        return 191;
    return facing % 2 == 0 ? 193 : 192;
}

bool StopsTag(const CCell& cell) { return cell.Type == eCellType::Wall || cell.Type == eCellType::HardWall; }

} // namespace

CActor* AsActor(IGameObj* object)
{
    // The type is checked before the static_cast, which checks nothing itself; null comes back as
    // null.
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

void CTagImpl::WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const
{
    if (!destination || size < kExtraRecordSize)
        return;
    // Cleared as a whole before the count goes into byte 0, so no old buffer contents end up in
    // the record.
    std::fill(destination, destination + kExtraRecordSize, std::uint8_t{0});
    destination[0] = uses_;
}

bool CTagImpl::ReadExtraRecord(const std::uint8_t* source, std::uint16_t size)
{
    if (!source || size < kExtraRecordSize)
        return false;
    // Taken as it stands, even above kMaxUses; Validate is what turns such a count down.
    uses_ = source[0];
    UpdateDisplayName();
    return true;
}

bool CTagImpl::Validate() { return IItemImpl::Validate() && uses_ <= kMaxUses; }

bool CTagImpl::CopyFrom(const IItemImpl* other)
{
    // The type is tested before the base copy runs, so a source that is not a tag leaves this one
    // unchanged.
    const auto* tag = dynamic_cast<const CTagImpl*>(other);
    if (!tag || !IItemImpl::CopyFrom(other))
        return false;
    uses_ = tag->uses_;
    displayName_ = tag->displayName_;
    return true;
}

bool CTagImpl::SameAs(const IItemImpl* other) const
{
    const auto* tag = dynamic_cast<const CTagImpl*>(other);
    return tag && IItemImpl::SameAs(other) && uses_ == tag->uses_;
}

bool CTagImpl::CanCombine(const IItemImpl* material) const
{
    if (!material || material->GetCategory() != Tag)
        return false;
    // The kind tested is that of the receiving tag; of the material only the category counts.
    switch (GetKind()) {
    case AccelerateTag:
    case ItemDropTag:
    case ReviveTag:
    case WhiteTag:
        return false;
    default:
        return true;
    }
}

bool CTagImpl::Combine(IItemImpl* material)
{
    const auto* tag = dynamic_cast<const CTagImpl*>(material);
    if (!tag || !CanCombine(material))
        return false;
    // Uses above the cap are lost: 7 and 6 give 10, not 13. The material keeps its own count, so
    // the caller has to dispose of it.
    AddUses(tag->uses_);
    return true;
}

void CTagImpl::UpdateAbilityCapacity()
{
    const TagDesc* desc = GetTagDesc(GetKind());
    IItemImpl::SetCapacity(desc ? static_cast<std::int32_t>(desc->abilities.size()) : 0);
    IItemImpl::UpdateAbilityCapacity();
}

bool CTagImpl::LoadParams()
{
    const TagDesc* desc = GetTagDesc(GetKind());
    Abilities() = desc ? desc->abilities : std::vector<std::int16_t>{};
    return true;
}

void CTagImpl::UpdateDisplayName()
{
    const CDungeonItemManager* registry = ItemRegistry();
    const char* alias = registry ? registry->Identification().GetAlias(GetCategory(), GetKind()) : nullptr;
    // An alias of the kind replaces its name, and the count follows: 3 uses append "(3)".
    displayName_ = alias ? alias : GetName();
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    displayName_ += "(" + std::to_string(uses_) + ")";
#pragma GCC diagnostic pop
}

// The stored name is empty until UpdateDisplayName or a copy has filled it; until then the plain
// kind name stands in.
const char* CTagImpl::GetDisplayName() const { return displayName_.empty() ? GetName() : displayName_.c_str(); }

const char* CTagImpl::GetName() const { return ValidKind(GetKind()) ? kTagTexts[GetKind()].name : ""; }

const char* CTagImpl::GetReading() const
{
    if (Hidden(*this))
        return kHiddenTagReading;
    return ValidKind(GetKind()) ? kTagTexts[GetKind()].reading : "";
}

const char* CTagImpl::GetDescription() const
{
    if (Hidden(*this))
        return kHiddenTagDescription;
    return ValidKind(GetKind()) ? kTagDescriptions[GetKind()] : "";
}

// Priced per use: 3 uses at 40 each make 120, and a tag with none left is worth 0.
std::int32_t CTagImpl::GetBuyPrice() const { return uses_ * UsePrice(GetKind(), true); }
std::int32_t CTagImpl::GetSellPrice() const { return uses_ * UsePrice(GetKind(), false); }

void CTagImpl::SetDropValue(std::int32_t value)
{
    // Clamped before narrowing: 300 becomes 10, where a bare cast to a byte would give 44.
    uses_ = static_cast<std::uint8_t>(std::clamp<std::int32_t>(value, 0, kMaxUses));
    UpdateDisplayName();
}

std::int32_t CTagImpl::UseUp(std::int32_t n)
{
    // A negative n spends nothing, and an n at or above the count leaves 0. From 3 uses, n = 2
    // leaves 1.
    uses_ = n < uses_ ? static_cast<std::uint8_t>(uses_ - std::max(n, 0)) : 0;
    UpdateDisplayName();
    return uses_;
}

std::int32_t CTagImpl::AddUses(std::int32_t n)
{
    // Summed wide: a large or negative n neither wraps round nor leaves 0..10.
    const std::int64_t sum = static_cast<std::int64_t>(uses_) + n;
    uses_ = static_cast<std::uint8_t>(std::clamp<std::int64_t>(sum, 0, kMaxUses));
    UpdateDisplayName();
    return uses_;
}

bool CTagImpl::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    // A target that is null or not an actor counts as not applied.
    return actor ? ApplyEffect(commands, user, actor, delay) : false;
}

// The plain tag has no effect; false tells the caller that nothing was applied.
bool CTagImpl::ApplyEffect(CCommandController*, CActor*, CActor*, float) { return false; }

void CTagImpl::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    if (commands && target)
        ApplyEffect(commands, thrower, target, delay);
}

CTagImpl::Flight CTagImpl::TraceFlight(const CActor& user)
{
    Flight flight;
    const CDungeonMap* map = user.Manager().GetMap();
    // Masked to 0..7, so it can index the direction offsets.
    const std::int32_t facing = user.GetFacing() & 7;
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(facing)];
    if (!map || !map->GetCell(user.cell.x, user.cell.y))
        return flight;
    GridPoint at{user.cell.x + step.x, user.cell.y + step.y};
    const CCell* cell = map->GetCell(at.x, at.y);
    if (!cell)
        return flight;
    // Set only once a cell ahead exists. The earlier returns hand back the default Flight, on
    // which Use relies to queue nothing at the edge of the map.
    flight.flies = true;
    flight.end = at;
    for (; cell; at = {at.x + step.x, at.y + step.y}, cell = map->GetCell(at.x, at.y)) {
        // The end follows visible cells only, while the search goes on past them: the sprite may
        // stop at the edge of sight although an actor further on is still hit.
        if (map->IsTileVisible(&user, at))
            flight.end = at;
        // Tested after the end is moved, so the sprite flies into a visible wall, and before the
        // occupant, so an actor standing in a wall is not hit.
        if (StopsTag(*cell))
            break;
        if (CActor* actor = AsActor(cell->Occupant(kGameObjActor))) {
            flight.target = actor;
            break;
        }
    }
    return flight;
}

float CTagImpl::AddFlightSteps(CCommandController& commands, CActor& user, GridPoint end)
{
    const std::int32_t facing = user.GetFacing() & 7;
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(facing)];
    SoundManager* sound = user.run ? user.run->sound : nullptr;
    commands.AddCommand(new CCmdAttackAnim(&user, false, 0));
    // Starts when the attack motion for this facing has run its length, so the throw is not cut
    // short.
    commands.AddCommand(new CCmdIdleAnim(&user, user.GetMotionDuration(CCmdAttackAnim::kDefaultOffset + facing)));
    commands.AddCommand(new CCmdPlaySE(sound, kThrowSound, kLeaveTime));
    commands.AddCommand(new CCmdSystemVoice(&user, kThrowVoice, 0, false, false, sound));

    constexpr float kCell = CDungeonMap::kCellSize;
    // The way begins half a cell ahead of the user and ends at the point (50, 25) inside the end
    // cell.
    const FloatPoint from{user.cell.x * kCell + 50 + step.x * kCell / 2, user.cell.y * kCell + 25 + step.y * kCell / 2};
    const FloatPoint to{end.x * kCell + 50, end.y * kCell + 25};
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // A way of 400 units takes 0.2 s, so the tag arrives at 0.46 s.
    const float arrival = kLeaveTime + kTagSecondsPerUnit * distance;
    CGameObjManager& objects = user.Manager();
    // If no sprite can be created, the sounds stay queued and the arrival time is still returned,
    // so the effect keeps its timing.
    if (CEffect* sprite = objects.CreateEffect(SpriteOf(facing))) {
        sprite->SetScale(kSpriteScale, kSpriteScale);
        sprite->SetPosition(from.x, from.y);
        // Each picture is drawn for its first facing (north, north-east, east) and turned from there.
        constexpr float kQuarter = static_cast<float>(std::numbers::pi) / 2;
        // Odd facings turn by quarters: 1, 3, 5 and 7 give 0, 90, 180 and 270 degrees. Of the even
        // ones, 0 and 2 stay as drawn, while 4 and 6 get a half turn.
        sprite->rotation = facing % 2 == 1 ? kQuarter * static_cast<float>(facing / 2)
                                           : (facing >= 4 ? 2 * kQuarter : 0.0f);
        // Showing and moving share the same start and end, so the sprite is visible exactly while
        // it travels.
        commands.AddCommand(new CCmdPlayEffect(&objects, sprite, nullptr, false, kLeaveTime, arrival));
        commands.AddCommand(new CCmdMoveLocation(sprite, from, to, kLeaveTime, arrival));
    }
    return arrival;
}

void CTagImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float)
{
    if (!commands || !user)
        return;
    const Flight flight = TraceFlight(*user);
    if (!flight.flies)
        return;
    const float arrival = AddFlightSteps(*commands, *user, flight.end);
    // Passing the arrival time makes the effect start as the sprite lands. The count in uses_ is
    // not lowered here, whether or not anyone is hit.
    if (flight.target)
        ApplyEffect(commands, user, flight.target, arrival);
}
