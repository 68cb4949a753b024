/*
 * Announces the turn limit to the leader and, when time is up, takes items away. Prepare changes
 * the game state at once (floor flag, lost items, facing) and queues only the text and the voice
 * as commands. Draw shows the picture separately for as long as the action runs.
 */
#include "game/turns/CCautionAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/attacks/TimedSteps.h"
#include "game/objects/SendStopDash.h"
#include "game/turns/HitSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CGameObjManager.h"
#include "game/presentation/CautionPicture.h"
#include "game/actors/ITurnRunHost.h"

#include <array>
#include <utility>
#include <vector>

namespace {

constexpr std::array<const char*, 2> kTexts{
    "このフロアにいられる時間が、少なくなってきました。\nそろそろ先に進みましょう。",
    "時間切れです。\n次のフロアに移動します。",
};
constexpr std::int32_t kCautionActionSouth = 4;
constexpr std::uint32_t kEveryCategory = 1023;
constexpr std::int32_t kFewestLost = 5, kMostLost = 10;

} // namespace

// Any kind other than kTimeUp becomes kWarning, so kind_ is 0 or 1 and can index the two texts
// without a check.
CCautionAction::CCautionAction(CActor* leader, std::int32_t kind, Kavra::CTexCache* picture)
    : ActAction(leader), leader_(leader), kind_(kind == kTimeUp ? kTimeUp : kWarning), picture_(picture)
{
}

bool CCautionAction::Prepare()
{
    commands.Clear();
    if (!leader_)
        return false;
    const char* text = kTexts[static_cast<std::size_t>(kind_)];
    // These effects happen before the presentation starts, so the lines about lost items are added
    // to the window before the queued time-up text.
    if (kind_ == kTimeUp) {
        if (leader_->run && leader_->run->dungeon)
            leader_->run->dungeon->SetGameFlags(kNextFloor);
        LoseItems();
    }
    SendStopDash(leader_->Manager(), *leader_);
    leader_->SetFacing(kCautionActionSouth);
    leader_->PlayMotion(kCautionActionSouth);
    IMessageWindow* messages = leader_->run ? leader_->run->messages : nullptr;
    SoundManager* sound = leader_->run ? leader_->run->sound : nullptr;
    commands.AddCommand(new CCmdLogMessage(messages, text, 0.0f));
    commands.AddCommand(new CCmdSystemVoice(leader_, kVoiceTime, 0.0f, true, false, sound));
    return true;
}

void CCautionAction::LoseItems()
{
    const ActorRunContext* run = leader_->run;
    IActorItemHost* items = run ? run->items : nullptr;
    // Leaves before the first random draw, so a run without an item host does not move the
    // generator on.
    if (!items || !run->random)
        return;
    std::vector<IItemImpl*> loose;
    leader_->CollectItemsByCategory(loose, kEveryCategory);
    // The shuffle draws from the game's generator like every other game rule: a sequence of
    // its own would carry on from earlier runs of the session and is in no save, so which
    // items go would not follow from the seed.
    for (std::size_t i = 0; i < loose.size(); ++i)
        std::swap(loose[i], loose[static_cast<std::size_t>(run->random->NextIntRange(0, static_cast<std::int32_t>(i)))]);
    // Drawn even when nothing is carried. The shuffle makes one draw per item, index 0 included,
    // so adding or skipping a draw here would shift later results of the same seed.
    const auto lost = static_cast<std::size_t>(run->random->NextIntRange(kFewestLost, kMostLost));
    CDungeonMap* map = leader_->Manager().GetMap();
    // After the shuffle the first `lost` entries go, and behind them only unpaid ones. With 12
    // items and a draw of 7, indexes 0 to 6 go, and 7 to 11 only if unpaid; with 4 items all go.
    for (std::size_t i = 0; i < loose.size(); ++i) {
        IItemImpl* item = loose[i];
        const bool unpaid = items->IsUnpaid(item);
        if (i >= lost && !unpaid)
            continue;
        // The name here and the price below must be read while the item still exists, before
        // DestroyItem.
        if (run->messages)
            run->messages->AddMessage(TimedSteps::Format("%sは地面に落ちた。", items->DisplayName(item).c_str()), 0);
        // Lost goods are charged like any other unpaid goods that leave the shop's reach.
        if (unpaid && map)
            map->Host().AddShopDebt(items->BuyPrice(item));
        // The item leaves the inventory before it is destroyed, so that the leader does not keep a
        // pointer to it.
        items->RemoveFromInventory(*leader_, item);
        items->DestroyItem(item, true);
    }
}

void CCautionAction::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint&)
{
    // Nothing is drawn before or after the action, without a picture sheet, or while the sheet
    // gives no texture.
    Kavra::Graphics::IKavraTexture* texture = running && picture_ ? picture_->TryGetTexture(0) : nullptr;
    if (texture)
        drawer.DrawTransformed(texture, kCautionPictureX, kCautionPictureY, kCautionPictureLeft, kCautionPictureTop,
                               kCautionPictureRight, kCautionPictureBottom, 0, 0, 1, 1, 0);
}
