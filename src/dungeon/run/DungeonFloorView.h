#pragma once
// The dungeon run's answer to the floor view: reads the run's map, objects, story and menus
// as the screen shows them. Lives no longer than the run it reads.

#include "app/IFloorView.h"
#include "dungeon/map/IFloorMapHost.h"

class CActor;
class CDungeon;
class CDungeonMap;

class DungeonFloorView : public IFloorView {
public:
    explicit DungeonFloorView(const CDungeon& run) : run_(run) {}

    bool InPlay() const override;
    bool StoryShowing() const override;
    std::string StoryLine() const override;
    std::int32_t OpenMenu() const override;
    bool DialogShown() const override;
    std::int32_t FloorNumber() const override;
    bool AwaitsCommand() const override;
    std::int32_t TurnNumber() const override;
    Cell Size() const override;
    Cell LeaderCell() const override;
    std::int32_t LeaderHp() const override;
    std::int32_t LeaderMaxHp() const override;
    std::int32_t LeaderSatiety() const override;
    std::vector<std::int32_t> LeaderConditions() const override;
    Sight SightAt(Cell cell) const override;
    std::vector<Cell> VisibleEnemies() const override;
    std::vector<Cell> VisibleBosses() const override;
    std::vector<std::int32_t> ConditionsShownAt(Cell cell) const override;
    std::int32_t AuraShownAt(Cell cell) const override;
    Barrage LeaderBarrage() const override;
    std::vector<Cell> VisibleItems() const override;
    std::vector<Cell> VisibleTraps() const override;
    std::vector<Cell> VisibleGoods() const override;
    std::vector<std::int32_t> PartnersHp() const override;
    std::vector<PartnerPanel> PartnerPanels() const override;
    bool TacticSelectShown() const override;
    std::vector<Cell> KnownWater() const override;
    std::vector<Cell> MarkedCells() const override;
    std::vector<Cell> VisiblePillars() const override;
    std::vector<Character> VisibleCharacters() const override;
    KindsShown KindsInSight() const override;
    std::optional<Cell> StairsCell() const override;
    std::optional<Cell> RouteGateCell() const override;
    ItemScreen ItemScreenShown() const override;
    RouteList RoutesShown() const override;
    Choices ChoicesShown() const override;

private:
    /// Whether the cell is on screen (and, on a dark floor, in the leader's sight).
    bool OnScreen(Cell cell) const;
    /// A floor object on screen (shown, on the map) and what it shows.
    struct ShownItem {
        Cell cell;
        IFloorMapHost::FloorItemFacts facts;
    };
    /// The actors the player sees, the leader left out.
    std::vector<const CActor*> ActorsInSight() const;
    std::vector<ShownItem> ItemsOnScreen() const;
    /// The cells of the enemies in sight; with `bossesOnly`, of the floor's bosses alone.
    std::vector<Cell> EnemiesInSight(bool bossesOnly) const;
    /// Whether the player sees the actor: on the map, shown, on screen and in the leader's sight.
    bool SeesActor(const CActor& actor, const CDungeonMap& map) const;

    const CDungeon& run_;
};
