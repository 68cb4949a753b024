#pragma once
// The goddess boss Kanako. She never walks and never strikes on her own: her actions run a
// cycle of four. The first marks up to fifty random open cells of the floor with warning
// markers; the fourth drops a pillar on every marked cell, hurting whoever stands there and
// leaving an onbashira on the cells that were empty, which no later cycle can mark again.

#include "game/actors/IActorImpl.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCell;
class CEffect;
class CExpandedOnbashira;

class BossKanako : public IActorImpl {
public:
    static constexpr std::int32_t kKind = 85;
    static constexpr std::size_t kMarkerCount = 50;
    static constexpr std::int32_t kMarkerEffect = 321;
    /// Actions of one cycle: the pillars fall on the last.
    static constexpr std::int32_t kCycle = 4;

    explicit BossKanako(CActor& owner);
    /// The markers go, and their bank entry with them.
    ~BossKanako() override;

    /// The base record, the cycle's position and, mid-cycle, the marked cells as indices of
    /// the floor's grid.
    void Save(Serializer& out) const override;
    /// Reads it back: at most fifty cells, all inside the grid, are kept; a count the stream
    /// cannot hold fails the reader. Mid-cycle the markers stand again.
    void Load(Deserializer& in) override;
    /// God and ExtraBoss; [0] her strike, [1] the pillars; the fifty markers.
    void BuildAttacks() override;
    /// The markers' animation; those standing are drawn this frame.
    void Update(float seconds) override;
    std::int32_t CanAttackNow() override { return 1; }
    void Move() override {}
    /// One step of the cycle; the controller's choice and target are not used.
    bool Attack() override;

    /// Every open cell without a landform, shuffled; the cycle takes the first fifty.
    void PickMarkerCells();
    /// A marker stands on each marked cell.
    void PlaceMarkers();
    void HideMarker(std::size_t index);

    /// The marker shown over the cell of that index in the marked list, or null.
    const CEffect* Marker(std::size_t index) const;
    std::int32_t MarkersShown() const;
    CExpandedOnbashira* Onbashira() const;

    std::int32_t attackCount = 0;
    std::vector<CCell*> markedCells;

private:
    void CreateMarkers();
    void DestroyMarkers();

    std::vector<std::unique_ptr<CEffect>> markers_;
};
