/*
 * Connects floor items to the object manager: the hooks that read an object cast it to CItem first
 * and fall back when it is something else.
 */
#include "items/ItemKindHandler.h"

#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjDrawView.h"
#include "game/objects/GameObjHead.h"
#include "items/CItem.h"

// Both words are -1 when the object is no floor item or carries no item.
void ItemKindHandler::WriteHead(const IGameObj& object, GameObjHead& head) const
{
    const auto* floorItem = dynamic_cast<const CItem*>(&object);
    const IItemImpl* item = floorItem ? floorItem->GetItem() : nullptr;
    head.words[0] = item ? item->GetCategory() : -1;
    head.words[1] = item ? item->GetKind() : -1;
}

IGameObj* ItemKindHandler::CreateFromHead(CGameObjManager& manager, const GameObjHead&)
{
    auto* floorItem = new CItem(manager.IdCounter());
    // A refused object is still owned here and must be deleted; the sprite is set up only once the
    // manager has accepted it.
    if (!manager.Adopt(floorItem)) {
        delete floorItem;
        return nullptr;
    }
    floorItem->InitSprite(manager.GetMap());
    return floorItem;
}

void ItemKindHandler::Release(CGameObjManager&, IGameObj&) {}

// An object that is not a floor item counts as shown.
bool ItemKindHandler::IsShown(const IGameObj& object, const GameObjDrawView& view) const
{
    const auto* floorItem = dynamic_cast<const CItem*>(&object);
    return !floorItem || floorItem->IsVisible(view.leaderClairvoyant);
}

bool ItemKindHandler::DrawFloorSprite(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    auto* floorItem = dynamic_cast<CItem*>(&object);
    if (!floorItem)
        return false;
    floorItem->DrawSprite(drawer, camera);
    return true;
}
