// Queuing the floor's drawing, and aiming the darkness at the leader.

#include "dungeon/map/CDungeonMap.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CLayer.h"
#include "dungeon/map/DarknessOverlay.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/map/Minimap.h"
#include "engine/media/CTexCache.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/eDrawPriority.h"
#include "game/objects/IGameObj.h"

namespace {

constexpr std::uint8_t kDungeonMapDrawingStrongholdFloor = 2;
// Index into the zone set, whereas the minimap and darkness indices below refer to the common set.
constexpr std::int32_t kWaterTexture = 0;
constexpr std::int32_t kMinimapTexture = 3;
constexpr std::int32_t kDarknessTexture = 4;

// The texture of a set without waiting: null while a load holds the set, for a missing set
// and for a negative index.
Kavra::Graphics::IKavraTexture* TryTexture(Kavra::CTexCache* set, std::int32_t index)
{
    return set && index >= 0 ? set->TryGetTexture(index) : nullptr;
}

} // namespace

void CDungeonMap::Draw(Kavra::KaRenderQueue& queue, Kavra::Graphics::IKavraSpriteDraw& drawer,
                       const IMapCameraView& camera)
{
    // Without a description both sets are null, which TryTexture turns into null textures, so the
    // calls are still queued.
    Draw(queue, drawer, camera, description_ ? description_->ZoneTextures() : nullptr,
         description_ ? description_->InterfaceTextures() : nullptr);
}

void CDungeonMap::Draw(Kavra::KaRenderQueue& queue, Kavra::Graphics::IKavraSpriteDraw& drawer,
                       const IMapCameraView& camera, Kavra::CTexCache* zone, Kavra::CTexCache* common)
{
    // Leaves before anything is queued, so blindness hides layers, darkness and minimap together.
    // Without a leader the floor is drawn normally.
    if (Leader && host_.HasCondition(Leader, IFloorMapHost::ActorCondition::Blind))
        return;
    for (const auto& entry : Layers) {
        // Layers holds the interface type; an entry that is not a CLayer has no Visible, TextureId
        // or Priority to read here and is skipped.
        const auto* layer = dynamic_cast<const CLayer*>(entry.get());
        if (!layer || !layer->Visible)
            continue;
        // The call runs later and holds a bare pointer to the layer, so the layer must not be
        // deleted, as by Clear, while the call is still queued. Its TextureId is read when the
        // call runs, but its priority is fixed now.
        queue.Add(
            [layer, &drawer, &camera, zone] {
                layer->Draw(drawer, TryTexture(zone, layer->TextureId), TryTexture(zone, kWaterTexture), camera);
            },
            static_cast<std::uint32_t>(layer->Priority));
    }
    // The overlay pointer is captured unowned too, so CreateOverlays or Clear must not replace it
    // before the queue has run. Darkness is tested at queuing time only.
    if (darkness_ && IsDark()) {
        queue.Add([overlay = darkness_.get(), &drawer, &camera,
                   common] { overlay->Draw(drawer, TryTexture(common, kDarknessTexture), camera); },
                  Kavra::Gloom);
    }
    // The minimap takes no camera, unlike the layers and the darkness.
    if (FloorKind != kDungeonMapDrawingStrongholdFloor && minimap_ && minimap_->Visible) {
        queue.Add([minimap = minimap_.get(), &drawer,
                   common] { minimap->Draw(drawer, TryTexture(common, kMinimapTexture)); },
                  Kavra::MiniMap);
    }
}

void CDungeonMap::UpdateDarkness(float seconds)
{
    if (darkness_ && IsDark())
        darkness_->Update(seconds);
}

void CDungeonMap::SnapDarkness()
{
    if (darkness_ && IsDark())
        darkness_->Snap();
}

void CDungeonMap::AimDarkness(const IGameObj* actor)
{
    // On a lit floor, or without an actor, the darkness keeps its earlier aim.
    if (!darkness_ || !IsDark() || !actor)
        return;
    // An actor taken off the map stands at (-1, -1), for which GetCell gives null, so the darkness
    // stays where it was.
    const CCell* cell = GetCell(actor->cell.x, actor->cell.y);
    if (!cell)
        return;
    // The move is finished at once, so it takes no time either way.
    if (GetRoom(cell->Room))
        darkness_->FocusRoom(*cell, true);
    else
        darkness_->FocusSpot(*cell, true);
    SnapDarkness();
}

void CDungeonMap::UpdateDarknessForLeader() { AimDarkness(Leader); }

void CDungeonMap::FollowActor(const IGameObj* actor)
{
    // The camera is told on lit floors as well. A null actor sends -1 as the target, and
    // AimDarkness then changes nothing.
    if (camera_)
        camera_->SetFollowTarget(actor ? actor->GetId() : -1);
    AimDarkness(actor);
}
