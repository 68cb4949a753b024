#pragma once
// An item lying on a floor cell: the floor object that carries one item, places and draws it
// (its cell of the item sheet, the animated stairs, hidden traps), springs a trap the leader
// steps on and saves the link to its item.

#include "game/objects/IGameObj.h"
#include "items/IItemImpl.h"

#include <cstdint>

class CActionManager;
class CActor;
class CDungeonMap;
class CTrapImpl;

namespace Kavra {
class CTexCache;
}

class CItem : public IGameObj, public IFloorItemHolder {
public:
    static constexpr float kStairPeriod = 0.8f;
    static constexpr std::int32_t kCellSize = 128;
    static constexpr std::int32_t kCellsPerRow = 8;
    static constexpr std::int32_t kTripCell = 14;
    /// The item bank's entries: the item sheet, then one sheet per stair kind.
    static constexpr std::int32_t kSheetEntry = 0;
    static constexpr std::int32_t kFirstStairEntry = 1;

    explicit CItem(std::uint32_t& idCounter);
    /// Destroys the carried item through the registry (Restoration honoured).
    ~CItem() override;

    /// Base record, then the carried item's serial (-1 without one).
    void Save(Serializer& out) const override;
    /// Base record, then (format 0x10001 on) the serial: the registered item with it is
    /// carried when nothing holds it yet.
    void Load(Deserializer& in) override;
    std::int32_t GetGameObjType() const override { return kGameObjItem; }
    /// The carried item's display name; empty without one.
    const char* GetName() const override;
    /// Stairs advance their phase, wrapping at the period.
    void Update(float seconds) override;
    /// The stairs' own tall pass (nothing for other items or while the leader trips).
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& position) const override;
    bool IsStopAnim() const override { return true; }
    void SetAnim(std::int32_t) override {}

    /// Draws the item's cell (or the stair frame) at its position less the camera.
    void DrawSprite(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera);
    /// A trap the leader stepped on springs or misses (an action is queued); nothing for
    /// anyone else or any other item.
    void OnSteppedOn(CActor* actor, bool forced);
    /// Binds the floor map; stairs get their period and tall sprite; traps scale 1.0, others 0.78125.
    void InitSprite(CDungeonMap* map);
    /// The carried item (holder Floor); the previous one loses its holder and is destroyed.
    IItemImpl* SetItem(IItemImpl* item);
    IItemImpl* GetItem() const { return item_; }
    /// Hands the carried item out alive with no holder (taken into an inventory, say); the object
    /// then carries nothing. Null when it carried none.
    IItemImpl* ReleaseItem();
    /// False only for a hidden trap while traps are not shown.
    bool IsVisible(bool showTraps) const;
    float GetStairPhase() const { return phase_; }

    void LetGoOfItem(IItemImpl* item) override;
    void CarryItem(IItemImpl* item) override;

    /// The floor object an item lies in; null when the item does not lie on the floor.
    static CItem* LyingIn(const IItemImpl* item);

    /// Where stepped-on traps queue their action; the run sets it.
    static void SetActionManager(CActionManager* actions) { actions_ = actions; }
    static CActionManager* GetActionManager() { return actions_; }
    /// The floor map InitSprite bound, or null.
    CDungeonMap* GetMap() const { return map_; }

private:
    bool LeaderTrips() const;
    Kavra::CTexCache* Picture(std::int32_t entry);
    void ReleasePictures();

    static inline CActionManager* actions_ = nullptr;
    CDungeonMap* map_ = nullptr;
    IItemImpl* item_ = nullptr;
    std::int16_t spriteWidth_ = 100;
    std::int16_t spriteHeight_ = 100;
    float phase_ = 0;
    float period_ = 0;
    Kavra::CTexCache* pictures_[3] = {};
};

/// The cell of the item sheet that pictures an item of (category, kind).
std::int32_t ItemSpriteCell(std::int32_t category, std::int32_t kind);
/// How far the cell's picture is drawn above the position (0 or 16 pixels).
std::int32_t ItemSpriteLift(std::int32_t cell);
/// The stair frame of a phase: trunc(phase x 20), 0..15.
std::int32_t StairFrame(float phase);
