/*
 * Drives a boss whose attack is a repeating count of four calls instead of a chosen move. When the
 * count is 0, Attack picks random open cells and lays a marker on each; the fourth call queues the
 * pillar attack and sets the count back to 0. The list of marked cells is shared state: marker i
 * belongs to cell i, and the list survives the end of a cycle until the next pick. Update hands
 * the visible markers to the manager for drawing, and saving keeps the cells only in mid-cycle.
 */
#include "bosses/BossKanako.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "bosses/CExpandedOnbashira.h"
#include "bosses/CellListRecord.h"
#include "characters/CharacterKit.h"
#include "bosses/GuardSteps.h"
#include "characters/moves/KanakoAttack.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/attacks/CAttackAction.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>

namespace {

constexpr float kBossKanakoMarkerScale = 0.78125f;
/// A marker stands on floor, corridor, entrance or door, where no landform stands.
bool Markable(const CCell& cell) { return cell.IsFloor() && !cell.Occupant(kGameObjLandform); }

} // namespace

BossKanako::BossKanako(CActor& owner) : IActorImpl(owner) {}

BossKanako::~BossKanako() { DestroyMarkers(); }

void BossKanako::BuildAttacks()
{
    CActor& owner = Owner();
    ClearAttacks();
    CharacterKit::AddRaces(owner, RaceBit(RaceGod) | RaceBit(RaceExtraBoss));
    attacks.push_back(std::make_unique<KanakoAttack>(Map()));
    attacks.push_back(std::make_unique<CExpandedOnbashira>(Map()));
    // A second build replaces the attacks but keeps the markers that already exist.
    if (markers_.empty())
        CreateMarkers();
}

CExpandedOnbashira* BossKanako::Onbashira() const
{
    // The cast relies on BuildAttacks putting the pillars at index 1.
    return attacks.size() > 1 ? static_cast<CExpandedOnbashira*>(attacks[1].get()) : nullptr;
}

void BossKanako::CreateMarkers()
{
    markers_ = GuardSteps::MakeMarkers(Owner(), kMarkerEffect, kMarkerCount);
    for (const auto& marker : markers_)
        marker->SetAnchor(0.5f, 0.5f);
}

void BossKanako::DestroyMarkers() { GuardSteps::ReleaseMarkers(Owner(), kMarkerEffect, markers_); }

void BossKanako::PickMarkerCells()
{
    markedCells.clear();
    CDungeonMap* map = Map();
    // The marked list is already empty here, so without a map PlaceMarkers hides every marker.
    if (!map)
        return;
    // Every open cell is listed for the draw, which stays the one shuffle of them all; the
    // list is kept between picks, as a crowd of her would otherwise build one each.
    static std::vector<CCell*> open;
    // The list is static and may still hold cells of another floor; emptying it keeps them out of
    // this draw.
    open.clear();
    for (const auto& cell : map->Cells) // row by row, as the shuffle's indices count them
        if (cell && Markable(*cell))
            open.push_back(cell.get());
    for (std::int32_t index : map->ShuffledPrefix(open.size(), kMarkerCount))
        markedCells.push_back(open[static_cast<std::size_t>(index)]);
}

void BossKanako::PlaceMarkers()
{
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        CEffect& marker = *markers_[i];
        // With 30 marked cells, markers 30 to 49 have no cell and are hidden, which also clears
        // leftovers of an earlier, fuller cycle.
        if (i >= markedCells.size()) {
            marker.SetVisible(false);
            continue;
        }
        const CCell& cell = *markedCells[i];
        marker.SetVisible(true);
        marker.SetScale(kBossKanakoMarkerScale, kBossKanakoMarkerScale);
        marker.SetCell(cell.X, cell.Y);
        // The middle of the cell, matching the centred anchor set in CreateMarkers.
        marker.SetPosition(static_cast<float>(cell.X) * CDungeonMap::kCellSize + CDungeonMap::kCellSize / 2,
                           static_cast<float>(cell.Y) * CDungeonMap::kCellSize + CDungeonMap::kCellSize / 2);
        marker.SetAnim(0);
    }
}

void BossKanako::HideMarker(std::size_t index)
{
    if (index < markers_.size())
        markers_[index]->SetVisible(false);
}

const CEffect* BossKanako::Marker(std::size_t index) const
{
    return index < markers_.size() ? markers_[index].get() : nullptr;
}

std::int32_t BossKanako::MarkersShown() const
{
    return static_cast<std::int32_t>(
        std::count_if(markers_.begin(), markers_.end(), [](const auto& marker) { return marker->visible; }));
}

void BossKanako::Update(float seconds)
{
    CGameObjManager& manager = Owner().Manager();
    for (const auto& marker : markers_) {
        if (!marker->visible)
            continue; // a hidden marker draws nothing
        marker->Update(seconds);
        manager.AddTransientDraw(marker.get());
    }
}

bool BossKanako::Attack()
{
    if (attackCount == 0) {
        PickMarkerCells();
        PlaceMarkers();
    }
    // The count goes 1, 2, 3 and then 4, which queues the pillars. It restarts even when there is
    // no queue to take them.
    if (++attackCount >= kCycle) {
        CActor& owner = Owner();
        if (CActionManager* queue = owner.run ? owner.run->actionQueue : nullptr)
            queue->PushAction(new CAttackAction(&owner, nullptr, Onbashira()));
        attackCount = 0;
    }
    // False even when the pillar action was just queued.
    return false;
}

void BossKanako::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(attackCount));
    // The list is written only in mid-cycle, so Load has to make the same test on the position
    // before reading it.
    if (attackCount > 0)
        CellListRecord::Write(out, Map(), markedCells);
}

void BossKanako::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    const std::int32_t position = in.ReadInt();
    markedCells.clear();
    // The list is read even for a position past the cycle, so that the reader moves beyond it.
    if (position > 0)
        CellListRecord::Read(in, Map(), markedCells, kMarkerCount);
    // A position outside the cycle starts a new one.
    attackCount = position < kCycle ? std::max(position, 0) : 0;
    // A position of 7 becomes 0, and the cells just read are dropped, since the next Attack picks
    // new ones.
    if (attackCount == 0)
        markedCells.clear();
    PlaceMarkers();
}
