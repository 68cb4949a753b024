/*
 * Runs the cross of four panels: SetActor stores the leader and the floor's lock, Open works out
 * which panels are usable, and Update turns a direction press into the next menu's index with its
 * argument in nextArg_. WorkOutDisabled also notes in stairs_ what kind of stairs lie underfoot,
 * which later decides where the down panel leads. The chosen direction outlives Update, because
 * the closing animation treats that panel differently from the rest.
 */
#include "ui/menus/CCrossMenu.h"

#include "app/GameProgressData.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorItemHost.h"
#include "items/ItemTypes.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kCrossMenuButtonUp = 0, kCrossMenuButtonRight = 1, kCrossMenuButtonDown = 2, kCrossMenuButtonLeft = 3, kButtonMenu = 4;
constexpr std::int32_t kCrossMenuSEOpen = 217;
constexpr std::int32_t kGuideCross = 3;
/// The floor's story flag that locks the cross for the whole floor.
constexpr std::uint16_t kFloorFlagLock = 0x80;

struct Panel {
    KaRectF destination;
    KaRectF source;
};

// In direction order: up, left, down, right.
constexpr std::array<Panel, 4> kPanels{{
    {{580, 182, 700, 302}, CCrossMenu::kPanelSources[0]},
    {{462, 300, 582, 420}, CCrossMenu::kPanelSources[1]},
    {{580, 418, 700, 538}, CCrossMenu::kPanelSources[2]},
    {{698, 300, 818, 420}, CCrossMenu::kPanelSources[3]},
}};

} // namespace

CCrossMenu::CCrossMenu(const UiServices& ui, CActionManager&, DungeonMenuController&) : ui_(ui) {}

void CCrossMenu::SetActor(CActor* leader)
{
    actor_ = leader;
    // Without progress data the floor counts as unlocked.
    const bool locked = ui_.progress && (ui_.progress->CurrentFloor.FloorFlags & kFloorFlagLock) != 0;
    SetFloorLock(locked ? kFloorLock : 0);
}

void CCrossMenu::WorkOutDisabled()
{
    if (!actor_)
        return;
    // Bit 0 is up and bit 2 is down, so 0x05 greys both and leaves left and right alone.
    if (actor_->conditions.IsActive(Yukkuri))
        disable_ |= 0x05;
    const IActorController* controller = actor_->GetController();
    const CDungeonMap* map = controller ? controller->Map() : nullptr;
    if (!map || map->PartnerCount <= 0)
        disable_ |= 0x02;

    const CCell* cell = map ? map->GetCell(actor_->cell.x, actor_->cell.y) : nullptr;
    IGameObj* lying = cell ? cell->Occupant(kGameObjItem) : nullptr;
    IActorItemHost* items = actor_->run ? actor_->run->items : nullptr;
    const IItemImpl* item = lying && items ? items->FloorItemOf(lying) : nullptr;
    // An empty cell, or any missing link on the way to the item, counts as Power, so one test
    // disables the down panel both for a Power item and for nothing underfoot.
    const std::int32_t category = item ? items->Category(item) : Power;
    if (category == Power)
        disable_ |= 0x04;
    else if (category == Stair)
        stairs_ = items->Kind(item) == 0 ? kStairsOfKind0 : kOtherStairs;
}

void CCrossMenu::Open(std::int32_t)
{
    // Clears the low nibble alone. IsDisabled(2) tests 0x44, the down bit of both nibbles, so a
    // floor lock still holds after this.
    disable_ &= 0xF0;
    Menu::Open(0);
    chosen_ = kNoDirection;
    nextArg_ = -1;
    stairs_ = 0;
    chosenTimer_ = 0;
    // Must follow the resets above, as it adds to the disable bits and may set stairs_.
    WorkOutDisabled();
    ui_.PlaySE(kCrossMenuSEOpen);
    if (ui_.guide)
        ui_.guide->Select(kGuideCross);
}

void CCrossMenu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
    chosenTimer_ = 0;
}

std::int32_t CCrossMenu::Update(float)
{
    // Tested before the directions, so a direction pressed in the frame the button is let go has
    // no effect.
    if (!ui_.IsDown(kButtonMenu)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    const auto choose = [this](std::uint8_t direction) {
        chosen_ = direction;
        ui_.PlaySE(SEConfirm);
    };
    // The directions are tried up, left, down, right, and the first usable one wins when several
    // are pressed at once. A disabled panel is passed over without a sound.
    if (ui_.IsPressed(kCrossMenuButtonUp) && !IsDisabled(Up)) {
        choose(Up);
        nextArg_ = 0;
        ui_.DisableKeys();
        return MenuInventory;
    }
    if (ui_.IsPressed(kCrossMenuButtonLeft) && !IsDisabled(Left)) {
        choose(Left);
        return MenuPartnerCross;
    }
    if (ui_.IsPressed(kCrossMenuButtonDown) && !IsDisabled(Down)) {
        choose(Down);
        ui_.DisableKeys();
        // Stairs of kind 0 open the stair menu with 0, other stairs with 1. An ordinary item also
        // gives 1 but goes to the inventory, which the up panel opens with 0.
        if (stairs_ & kStairsOfKind0) {
            nextArg_ = 0;
            return MenuStair;
        }
        nextArg_ = 1;
        return (stairs_ & kOtherStairs) ? MenuStair : MenuInventory;
    }
    if (ui_.IsPressed(kCrossMenuButtonRight) && !IsDisabled(Right)) {
        choose(Right);
        ui_.DisableKeys();
        return MenuConfiguration;
    }
    return kStay;
}

bool CCrossMenu::UpdateTransition(float seconds)
{
    return CrossMenuTransition::Step(state_, timer_, chosenTimer_, chosen_ != kNoDirection, seconds);
}

void CCrossMenu::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const auto draw = [&](std::size_t i, float grey, float alpha, float scale) {
        const float colour[4] = {grey, grey, grey, alpha};
        drawer.SetColor(colour);
        DrawScaledSprite(kPanels[i].destination, drawer, sheet, kPanels[i].source, scale);
    };
    const auto shade = [this](std::size_t i) { return IsDisabled(static_cast<std::int32_t>(i)) ? 0.5f : 1.0f; };

    if (state_ == StateOpening) {
        const float t = timer_ / kTransitionSeconds;
        // Both curves start fast: halfway through, alpha is already 0.75 and the scale about 1.19.
        // The last factor of the scale is 1/3790, which makes its bracket exactly -1 at the start.
        const float alpha = t * (2 - t);
        // 0.8 at the start, swelling a little past 1 before it settles at 1.
        const float scale = 1 + 0.2f * (t - 1) * (t - 1) * (35791 * t - 3790) * 0.00026385224f;
        for (std::size_t i = 0; i < kPanels.size(); ++i)
            draw(i, shade(i), alpha, scale);
    } else if (state_ == StateClosing) {
        const float a = timer_ / kCloseSeconds;
        const float u = a * a;
        const float w = chosenTimer_ / kChosenSeconds;
        // The chosen panel grows to 1.2 while it fades on its own timer; the others shrink towards
        // 0.8. With no choice made, chosen_ is 255 and matches no panel, so all four shrink.
        for (std::size_t i = 0; i < kPanels.size(); ++i) {
            if (i == chosen_)
                draw(i, 1, 1 - w, 1 + 0.2f * w);
            else
                draw(i, shade(i), 1 - u, 1 - 0.2f * u);
        }
    } else if (state_ == StateOpen) {
        for (std::size_t i = 0; i < kPanels.size(); ++i)
            draw(i, shade(i), 1, 1);
    }
}

std::unique_ptr<Menu> MakeCrossMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    // The leader is still null here; until SetActor gives one, WorkOutDisabled leaves the low
    // nibble empty.
    return std::make_unique<CCrossMenu>(ui, actions, menus);
}
