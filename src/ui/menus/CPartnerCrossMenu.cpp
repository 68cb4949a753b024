/*
 * Runs a two-icon cross that stays open only while the menu button is held and hands over to the
 * tactic quick-select or the partner menu. Open settles once whether a partner stands; Update
 * tests that flag before it accepts left, and Draw greys the left icon by it. Update records the
 * direction taken, and the record outlives Close so that the closing transition can tell a choice
 * from a plain release. The leader has to be set before Open, as a missing leader counts as no
 * partner.
 */
#include "ui/menus/CPartnerCrossMenu.h"

#include "dungeon/DungeonGuide.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"

#include <algorithm>

namespace {

constexpr std::int32_t kRightButton = 1, kLeftButton = 3, kPartnerCrossMenuMenuButton = 4;
constexpr std::int32_t kPartnerCrossMenuSEOpen = 217;
constexpr std::int32_t kGuidePartnerCross = 16;

struct Icon {
    KaRectF destination;
    KaRectF source;
};
// Both icons are copied at their own size, 120 by 120, and lie evenly about x = 640: (462 + 818) /
// 2.
constexpr Icon kTactics{{462, 300, 582, 420}, {632, 392, 752, 512}};
constexpr Icon kPartnerMenu{{698, 300, 818, 420}, {872, 392, 992, 512}};

bool AnyPartnerStanding(const CActor* leader)
{
    const IActorController* controller = leader ? leader->GetController() : nullptr;
    const CDungeonMap* map = controller ? controller->Map() : nullptr;
    if (!map)
        return false;
    // The count is held to the array's size, so a stray value can't index past the end and a
    // negative one skips the loop.
    const std::int32_t count = std::clamp<std::int32_t>(map->PartnerCount, 0, static_cast<std::int32_t>(map->Partners.size()));
    for (std::int32_t i = 0; i < count; ++i) {
        // An entry that is null or not a CActor is passed over, and a partner at 0 HP doesn't
        // count as standing.
        const auto* partner = dynamic_cast<const CActor*>(map->Partners[static_cast<std::size_t>(i)]);
        if (partner && partner->status.hp > 0)
            return true;
    }
    return false;
}

} // namespace

CPartnerCrossMenu::CPartnerCrossMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus)
    : ui_(ui), menus_(menus)
{
}

void CPartnerCrossMenu::Open(std::int32_t)
{
    Menu::Open(0);
    chosen_ = None;
    chosenTimer_ = 0;
    // Taken once here, so the greyed icon and the refusal of left agree for as long as the menu is
    // open.
    partnerPresent_ = AnyPartnerStanding(leader_);
    ui_.PlaySE(kPartnerCrossMenuSEOpen);
    if (ui_.HelpShowing() && ui_.guide)
        ui_.guide->Select(kGuidePartnerCross);
}

void CPartnerCrossMenu::Close()
{
    // chosen_ is left as it is, because UpdateTransition and Draw still read it while the menu
    // closes.
    state_ = StateClosing;
    timer_ = 0;
    chosenTimer_ = 0;
}

std::int32_t CPartnerCrossMenu::Update(float)
{
    // Tested first, so letting the button go wins over a direction pressed in the same update.
    if (!ui_.IsDown(kPartnerCrossMenuMenuButton)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    if (ui_.IsPressed(kLeftButton) && partnerPresent_) {
        chosen_ = Left;
        if (HeadupDisplay* hud = menus_.Hud())
            hud->OpenTacticSelect();
        ui_.PlaySE(SEConfirm);
        ui_.DisableKeys();
        return kLeave;
    }
    if (ui_.IsPressed(kRightButton)) {
        chosen_ = Right;
        ui_.PlaySE(SEConfirm);
        ui_.DisableKeys();
        return MenuPartner;
    }
    return kStay;
}

bool CPartnerCrossMenu::UpdateTransition(float seconds)
{
    return CrossMenuTransition::Step(state_, timer_, chosenTimer_, chosen_ != None, seconds);
}

void CPartnerCrossMenu::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float leftGrey = partnerPresent_ ? 1.0f : 0.5f;
    const auto draw = [&](const Icon& icon, float grey, float alpha, float scale) {
        const float colour[4] = {grey, grey, grey, alpha};
        drawer.SetColor(colour);
        DrawScaledSprite(icon.destination, drawer, sheet, icon.source, scale);
    };
    if (state_ == StateOpening) {
        const float a = timer_ / kTransitionSeconds;
        const float alpha = a * (2 - a);
        // The size starts at 0.8, overshoots and settles: about 1.19 at a = 0.5 and exactly 1 at a
        // = 1. The opacity runs ahead of time, with 0.75 at a = 0.5.
        const float scale = 1 + 0.2f * (a - 1) * (a - 1) * (35791 * a - 3790) * 0.00026385224f;
        draw(kTactics, leftGrey, alpha, scale);
        draw(kPartnerMenu, 1, alpha, scale);
    } else if (state_ == StateOpen) {
        draw(kTactics, leftGrey, 1, 1);
        draw(kPartnerMenu, 1, 1, 1);
    } else if (state_ == StateClosing) {
        const float a = timer_ / kCloseSeconds;
        const float u = a * a;
        const float c = chosenTimer_ / kChosenSeconds;
        // Shrinking ends at 0.8 of the size on the closing timer, growing at 1.2 on the chosen
        // timer. With no direction chosen, both icons shrink.
        const auto shrink = [&](const Icon& icon, float grey) { draw(icon, grey, 1 - u, 1 - 0.2f * u); };
        const auto grow = [&](const Icon& icon, float grey) { draw(icon, grey, 1 - c, 1 + 0.2f * c); };
        // The tactics icon shrinks when it was chosen (its quick-select takes over at once) and
        // grows when the partner menu was; the partner menu's icon the other way round.
        if (chosen_ == Right)
            grow(kTactics, leftGrey);
        else
            shrink(kTactics, leftGrey);
        if (chosen_ == Left)
            grow(kPartnerMenu, 1);
        else
            shrink(kPartnerMenu, 1);
    }
}

std::unique_ptr<Menu> MakePartnerCrossMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<CPartnerCrossMenu>(ui, actions, menus);
}
