#pragma once
// The leader collects a power item lying on or next to its cell: the power takes effect at
// once; an item on the leader's own cell shows its points at once, one beside it flies to the
// leader first (1600 pixels a second) and shows them on arrival. Runs beside the queue.

#include "engine/media/eDrawPriority.h"
#include "game/actions/CAction.h"
#include "game/objects/FloatPoint.h"

#include <cstdint>

class CActor;
class IItemImpl;

namespace Kavra {
class CTexCache;
class CTexCacheContainer;
}

class CCollectPowerAction : public CAction {
public:
    static constexpr std::int32_t kTypeId = 22;
    static constexpr float kSpeed = 1600.0f;

    /// The actor collects the floor item object holding a power item.
    CCollectPowerAction(CActor* actor, IGameObj* powerItem);
    /// Gives the item bank's picture back.
    ~CCollectPowerAction() override;

    std::int32_t GetType() const override { return kTypeId; }
    /// Applies the power and destroys the item; false (nothing to play) when it lay on the
    /// actor's own cell, which then shows its points at once.
    bool Prepare() override;
    /// Flies toward the actor; true on arrival (the points show) or when the actor has no HP.
    bool Update(float dt) override;
    bool CanRunTogether() const override { return true; }
    /// The flying power at its position less the camera, its bottom centre there; nothing
    /// while its picture is still loading.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    /// The flying power item, among the floor's objects.
    std::int32_t DrawPriority() const override { return Kavra::GameObj; }

    const FloatPoint& FlyingPosition() const { return position_; }
    std::int32_t Amount() const { return amount_; }

private:
    void ShowPoints();

    CActor* collector_;
    IGameObj* floorItem_;
    std::int32_t kind_ = 0;
    std::int32_t amount_ = 0;
    FloatPoint position_{};
    FloatPoint velocity_{};
    Kavra::CTexCache* picture_ = nullptr;
    Kavra::CTexCacheContainer* bank_ = nullptr; // the object manager's item bank
    std::int32_t pictureKey_ = -1;
};
