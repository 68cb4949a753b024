/*
 * Takes a power item off the floor for an actor and, if it lay on another cell, animates its
 * flight to that actor. The constructor borrows the item's picture from the bank and the
 * destructor returns it. Prepare applies the power and removes the floor object, so Draw and
 * Update work only from the kind, amount and position it saved. Both endings, at once or after the
 * flight, go through ShowPoints.
 */
#include "game/attacks/CCollectPowerAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/objects/CGameObjManager.h"

#include <cmath>

namespace {
constexpr std::int32_t kPowerSe = 41;
constexpr float kArrivedSquared = 256.0f; // within 16 pixels
} // namespace

CCollectPowerAction::CCollectPowerAction(CActor* actor, IGameObj* powerItem)
    : CAction(nullptr), collector_(actor), floorItem_(powerItem)
{
    SetWatchedObject(actor);
    IActorItemHost* items = actor && actor->run ? actor->run->items : nullptr;
    IItemImpl* power = items && powerItem ? items->FloorItemOf(powerItem) : nullptr;
    Kavra::CTexCacheContainer* bank = actor ? actor->Manager().GetBank(CGameObjManager::kItemBank) : nullptr;
    if (power && bank) {
        const std::int32_t key = items->PowerSprite(items->Kind(power), false).key;
        // The key and bank are stored only once the picture is acquired, so the destructor
        // releases exactly what was taken.
        if (key >= 0 && (picture_ = bank->Acquire(key, true))) {
            pictureKey_ = key;
            bank_ = bank;
        }
    }
}

CCollectPowerAction::~CCollectPowerAction()
{
    // The collector may be gone already (a floor torn down mid-flight); the bank outlives it.
    if (picture_ && bank_)
        bank_->Release(pictureKey_);
}

void CCollectPowerAction::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    IActorItemHost* items = collector_ && collector_->run ? collector_->run->items : nullptr;
    Kavra::Graphics::IKavraTexture* texture = picture_ ? picture_->TryGetTexture(0) : nullptr;
    if (!texture || !items)
        return;
    // The cut is asked for on every draw, so it follows Trip starting or ending during the flight.
    const IActorItemHost::SpriteCut cut = items->PowerSprite(kind_, collector_->conditions.IsActive(Trip));
    const float width = cut.right - cut.left, height = cut.bottom - cut.top;
    drawer.DrawTransformed(texture, position_.x - camera.x, position_.y - camera.y, cut.left, cut.top, cut.right,
                           cut.bottom, width * 0.5f, height, 1, 1, 0);
}

bool CCollectPowerAction::Prepare()
{
    if (!collector_ || !floorItem_ || !collector_->run || !collector_->run->items)
        return false;
    if (!map)
        map = collector_->Manager().GetMap();
    IActorItemHost& items = *collector_->run->items;
    // The cell comparison, the power's data and the position must all be read before DestroyItem
    // below takes the object off the map.
    const bool onCell = floorItem_->cell == collector_->cell;
    IItemImpl* power = items.FloorItemOf(floorItem_);
    if (power) {
        items.ApplyPower(power, *collector_);
        kind_ = items.Kind(power);
        amount_ = items.Amount(power);
    }
    position_ = floorItem_->position;
    velocity_ = {0, 0};
    if (map)
        map->DestroyItem(floorItem_);
    // Clearing the pointer makes a second Prepare return false instead of applying the power
    // again.
    floorItem_ = nullptr;
    if (onCell) {
        ShowPoints();
        return false;
    }
    return true;
}

void CCollectPowerAction::ShowPoints()
{
    if (map)
        map->Host().RestartSound(kPowerSe);
    collector_->popups.Add(kPopupPoints, amount_, 0);
}

bool CCollectPowerAction::Update(float dt)
{
    // The power was already applied in Prepare, so stopping here drops only the sound and the
    // points.
    if (collector_->status.hp == 0)
        return true;
    const float dx = collector_->position.x - position_.x;
    const float dy = collector_->position.y - position_.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Guards the division when the item is practically on top of the collector; the step is then
    // zero.
    const float ux = distance < 0.00001f ? 0.0f : dx / distance;
    const float uy = distance < 0.00001f ? 0.0f : dy / distance;
    velocity_ = {ux * kSpeed * dt, uy * kSpeed * dt};
    const float step = std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y);
    // The collector's position is read anew each frame, so the item follows a moving actor. At
    // 1/60 s a step is about 26.7 pixels: from 40 away it lands 13.3 away, inside the 16 pixel
    // radius, and arrives in that frame. A step that would reach or pass the collector also counts
    // as arrival, which prevents overshooting.
    if (step < distance) {
        position_.x += velocity_.x;
        position_.y += velocity_.y;
        const float rx = collector_->position.x - position_.x;
        const float ry = collector_->position.y - position_.y;
        if (rx * rx + ry * ry > kArrivedSquared)
            return false;
    }
    ShowPoints();
    return true;
}
