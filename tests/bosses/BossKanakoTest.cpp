// The boss Kanako on floors of real turns: the cells her cycle marks, the pillars of its fourth
// action and the onbashira they leave, her save record (damaged ones too) and the bank entry
// of her markers.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "bosses/BossKanako.h"
#include "bosses/CExpandedOnbashira.h"
#include "characters/moves/KanakoAttack.h"
#include "dungeon/map/CCell.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/objects/CEffect.h"
#include "support/BossRoomFloor.h"
#include "support/RecordReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>

namespace {

// Plays Kanako through real turns on small drawn floors and checks her four-step cycle: cells
// marked on the first action, pillars on the fourth, onbashira left where nobody stood. A test
// builds a floor, places her and calls Rest, which lets the leader pass turns through its input
// callback while she acts once per turn; it then reads her attackCount, markedCells and markers.
// BuildFloor has to come before Boss and Rest, because it makes the map and installs that
// callback. Later tests feed her whole and damaged save records and count the entries of the
// effect bank.
constexpr std::int32_t kBossKanakoKind = static_cast<std::int32_t>(eActorType::BossKanako);
constexpr std::int32_t kOnbashiraLandformKind = CExpandedOnbashira::kOnbashiraLandform;

// A shrine of twenty markable cells once an onbashira stands at (3, 1) (see BuildFloor): floor,
// a door, a corridor cell and an entrance; the water, the fire and the onbashira's cell are
// never marked.
const std::vector<std::string> kKanakoShrine{
    "HHHHHHHH",
    "H.....~H",
    "H.....^H",
    "H....D+H",
    "H....EHH",
    "HHHHHHHH",
};
// By row: 4 on the first (five floor cells less the onbashira's), 5 on the second, 6 on the third
// with the door and the corridor cell, and 5 on the fourth with the entrance, which makes 20. Any
// change to the drawing has to be carried over here.
constexpr std::size_t kKanakoShrineCells = 20;

class KanakoShrine : public BossRoomFloor {
protected:
    void SetUp() override
    {
        BossRoomFloor::SetUp();
        host.UseRealLandforms();
    }
    /// The floor with an onbashira at (3, 1) and the leader at the cell, who rests when Rest
    /// asks it to.
    void BuildFloor(GridPoint leaderAt, std::vector<std::string> rows)
    {
        BuildWithLeader(leaderAt, std::move(rows));
        // A failed ASSERT leaves this helper but not the test that called it, so the leader would
        // then have no input callback.
        ASSERT_NE(map.PlaceLandform(kOnbashiraLandformKind, {3, 1}, 0), nullptr);
        // Returning false tells the turn loop that the leader has not acted yet; returning true
        // spends its turn. The callback captures the fixture, so a later Rest steers it just by
        // changing rests_.
        Control(Leader()).input = [this](CActor&) {
            // This turns true only when the leader is asked with no rests left, that is, after the
            // enemies have answered its last rest.
            waiting_ = rests_ == 0;
            if (waiting_)
                return false;
            --rests_;
            return true;
        };
    }
    /// The leader rests n turns (each gives the boss one action), played out until it is asked
    /// again.
    void Rest(std::int32_t n)
    {
        rests_ = n;
        waiting_ = false;
        // Spent rests alone are not enough to stop on: the boss's answer to the last one comes
        // afterwards. Waiting for the next request and for empty queued, batched and concurrent
        // actions makes sure her step has fully played before a test looks at it.
        ASSERT_TRUE(game.RunUntil([this] {
            return rests_ == 0 && waiting_ && actions.QueuedCount() == 0 && actions.BatchCount() == 0 &&
                   actions.ConcurrentCount() == 0;
        }));
    }
    CActor& Boss(GridPoint at)
    {
        IGameObj* made = map.SpawnActor(kBossKanakoKind, kActorEnemy, 0, 1, at, 0);
        EXPECT_NE(made, nullptr);
        auto& boss = *static_cast<CActor*>(made);
        // With 999 HP she outlives the 12 points that her own pillar costs her.
        boss.status.maxHpBase = 999;
        boss.SetHp(999);
        return boss;
    }
    static BossKanako& Kanako(CActor& boss) { return static_cast<BossKanako&>(*boss.GetBehaviour()); }
    CActor* FindBoss() const { return Find(kBossKanakoKind); }
    std::int32_t OnbashiraAt(GridPoint at)
    {
        const IGameObj* landform = map.GetCell(at.x, at.y)->Occupant(kGameObjLandform);
        // An empty cell gives a null landform, so the null test has to stay in front of the kind
        // lookup. The result is 1 or 0, which lets the tests compare it with a number.
        return landform && host.LandformKind(landform) == kOnbashiraLandformKind;
    }
    /// The markers stand, each over its marked cell's middle.
    static void ExpectMarkersOn(const BossKanako& kanako)
    {
        // The count is asserted first so that the loop never asks for a marker beyond those shown.
        // Cells are 100 units wide: a marker on cell (3, 1) belongs at (350, 150).
        ASSERT_EQ(kanako.MarkersShown(), static_cast<std::int32_t>(kanako.markedCells.size()));
        for (std::size_t i = 0; i < kanako.markedCells.size(); ++i) {
            const CEffect* marker = kanako.Marker(i);
            EXPECT_TRUE(marker->visible);
            EXPECT_FLOAT_EQ(marker->position.x, kanako.markedCells[i]->X * 100.0f + 50);
            EXPECT_FLOAT_EQ(marker->position.y, kanako.markedCells[i]->Y * 100.0f + 50);
        }
    }

private:
    std::int32_t rests_ = 0;
    bool waiting_ = false;
};

// A floor and how many cells her first action marks there.
struct KanakoMarkCase {
    const char* name;
    std::vector<std::string> rows;
    std::size_t marked;
};

class KanakoMarks : public KanakoShrine, public ::testing::WithParamInterface<KanakoMarkCase> {};

// Runs once per KanakoMarkCase. The shrine has fewer markable cells than the limit, so all 20 are
// taken; the hall reaches the limit of 50.
TEST_P(KanakoMarks, TheFirstActionMarksEveryOpenCellUpToFifty)
{
    BuildFloor({1, 1}, GetParam().rows);
    const std::size_t expected = GetParam().marked;
    CActor& boss = Boss({4, 2});
    BossKanako& kanako = Kanako(boss);
    // The mask keeps just the two bits of interest, so further race bits on her would not fail the
    // check.
    EXPECT_EQ(boss.status.raceBits & (RaceBit(RaceGod) | RaceBit(RaceExtraBoss)),
              RaceBit(RaceGod) | RaceBit(RaceExtraBoss));
    ASSERT_EQ(kanako.attacks.size(), 2u);
    EXPECT_EQ(typeid(*kanako.attacks[0]), typeid(KanakoAttack));
    EXPECT_EQ(typeid(*kanako.attacks[1]), typeid(CExpandedOnbashira));
    EXPECT_EQ(kanako.MarkersShown(), 0);

    Rest(1);
    EXPECT_EQ(kanako.attackCount, 1);
    ASSERT_EQ(kanako.markedCells.size(), expected);
    // A set drops repeats, so equal sizes prove that no cell was marked twice.
    const std::set<const CCell*> distinct(kanako.markedCells.begin(), kanako.markedCells.end());
    EXPECT_EQ(distinct.size(), expected);
    // The leader's and the boss's own cells are not excluded: an actor does not keep a cell from
    // being marked, a landform does.
    for (const CCell* cell : kanako.markedCells) {
        EXPECT_TRUE(cell->Type == eCellType::Floor || cell->Type == eCellType::Corridor ||
                    cell->Type == eCellType::Entrance || cell->Type == eCellType::Door);
        EXPECT_EQ(cell->Occupant(kGameObjLandform), nullptr);
    }
    ExpectMarkersOn(kanako);
}

INSTANTIATE_TEST_SUITE_P(Floors, KanakoMarks,
                         ::testing::Values(KanakoMarkCase{"Shrine", kKanakoShrine, kKanakoShrineCells}, KanakoMarkCase{"Hall", BossRoomFloor::BossRoom(), 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one whole cycle and the first step of the next. Three actors stand on marked cells: the
// leader at (1, 1), the boss at (4, 2) and a victim at (2, 3).
TEST_F(KanakoShrine, PillarsFallOnTheFourthActionAndLeaveOnbashiraWhereNobodyStood)
{
    std::vector<std::string> rows = kKanakoShrine;
    rows[3][2] = 'p';
    BuildFloor({1, 1}, rows);
    CActor& leader = Leader();
    CActor& boss = Boss({4, 2});
    CActor& victim = Actor('p');
    // Five HP is far below the 40 points of a pillar, so this actor shows what happens to someone
    // the pillar kills.
    victim.SetHp(5);
    // The victim is given nothing to decide and an empty move, which keeps it on (2, 3) through
    // all four turns; the expected hits and bare cells depend on that.
    Control(victim).decide = [](CActor&) { return 0; };
    Control(victim).move = [](CActor&) {};
    BossKanako& kanako = Kanako(boss);
    const std::int32_t bossHp = boss.status.hp;

    Rest(3);
    EXPECT_EQ(kanako.attackCount, 3);
    EXPECT_EQ(leader.status.hp, 999) << "no pillar before the fourth action";
    ExpectMarkersOn(kanako);
    // The coordinates are copied now because the fourth action ends the cycle, and the cells are
    // needed afterwards to see what each one became.
    const std::vector<GridPoint> marked = Points(kanako.markedCells);
    ASSERT_EQ(marked.size(), kKanakoShrineCells);

    Rest(1);
    // The counter wraps to 0 on the fourth action instead of reaching 4.
    EXPECT_EQ(kanako.attackCount, 0);
    // Fixed damage: 40 on the leader, three tenths of it on her own cell (ExtraBoss).
    std::map<const IGameObj*, std::int32_t> hits;
    for (const DamageResult& result : kanako.Onbashira()->Results())
        hits[result.target] = result.lost;
    // Her share is 40 * 3 / 10 = 12. The victim's entry is 40 although it had 5 HP, so lost holds
    // the full damage and is not cut to what was left.
    EXPECT_EQ(hits, (std::map<const IGameObj*, std::int32_t>{{&leader, 40}, {&boss, 12}, {&victim, 40}}));
    EXPECT_EQ(leader.status.hp, 999 - 40);
    EXPECT_EQ(boss.status.hp, bossHp - 12);
    EXPECT_EQ(map.GetCell(2, 3)->Occupant(kGameObjActor), nullptr) << "a pillar's victim at 0 HP dies";
    EXPECT_EQ(kanako.MarkersShown(), 0);
    EXPECT_EQ(boss.cell.x, 4);
    EXPECT_EQ(boss.cell.y, 2);
    std::vector<GridPoint> bare;
    for (const GridPoint& at : marked) {
        // Occupancy counts as it was when the pillars fell: the victim's cell stays bare even
        // though the victim is dead by now.
        const bool stood = (at.x == 1 && at.y == 1) || (at.x == 4 && at.y == 2) || (at.x == 2 && at.y == 3);
        EXPECT_EQ(OnbashiraAt(at), stood ? 0 : 1) << at.x << "," << at.y;
        if (stood)
            bare.push_back(at);
    }

    // The next cycle finds only the cells where someone stood.
    Rest(1);
    // Twenty cells less the 17 that now hold an onbashira leaves three. Both lists are sorted by
    // row and then column, giving (1, 1), (4, 2), (2, 3), so the order of marking does not matter.
    std::vector<GridPoint> again = Points(kanako.markedCells);
    const auto byCell = [](GridPoint a, GridPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(again.begin(), again.end(), byCell);
    std::sort(bare.begin(), bare.end(), byCell);
    EXPECT_EQ(again, bare);
}

// Saves after the second action, when cells are marked but no pillar has fallen, and expects the
// same step, cells and markers after loading.
TEST_F(KanakoShrine, AMidCycleSaveRestoresTheStepAndTheMarkedCells)
{
    BuildFloor({1, 1}, BossRoom());
    Boss({9, 9});
    Rest(2);
    BossKanako& before = Kanako(*FindBoss());
    ASSERT_EQ(before.attackCount, 2);
    const std::vector<GridPoint> marked = Points(before.markedCells);

    // A load starts every motion again from its first frame: so does the first record here.
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const std::int32_t row = object->currentAnim;
        // Clearing the row first means SetAnim is handed a change of row, not the one already
        // current. Without this restart the first record could hold a motion part way through and
        // differ from the second.
        object->currentAnim = -1;
        object->SetAnim(row);
    }
    bool read = false;
    const std::vector<std::uint8_t> first = SaveAndReload(read);
    ASSERT_TRUE(read);
    // She is looked up again after the load instead of being reached through a reference taken
    // before it.
    CActor* loaded = FindBoss();
    ASSERT_NE(loaded, nullptr);
    BossKanako& kanako = Kanako(*loaded);
    EXPECT_EQ(kanako.attackCount, 2);
    EXPECT_EQ(Points(kanako.markedCells), marked);
    ExpectMarkersOn(kanako);
    Serializer again;
    objects.Save(again);
    // Comparing whole records also catches state that the checks above do not name.
    EXPECT_EQ(again.Bytes, first);

}

// Loads a row of altered records into one and the same boss. Each load must replace what the one
// before it left, so the single cell of the second case also shows that the fifty of the first are
// gone.
TEST_F(KanakoShrine, DamagedRecordsLoadHarmlessly)
{
    BuildFloor({1, 1}, BossRoom());
    CActor& boss = Boss({9, 9});
    BossKanako& kanako = Kanako(boss);
    Serializer base;
    kanako.Save(base);
    std::vector<std::uint8_t> head = base.Bytes;
    // The last four bytes of a fresh boss's record are cut off, and load writes its own step,
    // count and cell indices in their place.
    head.resize(head.size() - 4); // the cycle's position

    auto load = [&](std::int32_t step, std::uint32_t count, const std::vector<std::int32_t>& indices) {
        Serializer tail;
        tail.Bytes = head;
        tail.WriteDword(static_cast<std::uint32_t>(step));
        tail.WriteDword(count);
        for (std::int32_t index : indices)
            tail.WriteDword(static_cast<std::uint32_t>(index));
        Deserializer in = test::RecordReader(tail.Bytes);
        kanako.Load(in);
        return !in.Failed();
    };
    const std::int32_t width = map.GetWidth(), cells = width * map.GetHeight();
    std::vector<std::int32_t> sixty;
    // A cell's index is y * width + x, so width + 1 is cell (1, 1) and 2 * width + 3 is cell (3,
    // 2).
    for (std::int32_t i = 0; i < 60; ++i)
        sixty.push_back(width + 1 + i);

    struct Case {
        const char* what;
        std::int32_t step;
        std::uint32_t count;
        std::vector<std::int32_t> indices;
        bool read;
        std::int32_t stepAfter;
        std::vector<GridPoint> kept;
    };
    std::vector<GridPoint> fifty;
    for (std::int32_t i = 0; i < 50; ++i)
        fifty.push_back({(width + 1 + i) % width, (width + 1 + i) / width});
    // Surplus cells past fifty are dropped, and indices of -5 or one past the last cell are
    // skipped while the good one stays. A count with the top bit set reads as no cells. A count
    // larger than the data fails the read and keeps nothing, not even the one index present. Step
    // 9 falls back to 0 and its cell is discarded.
    const Case cases[] = {
        {"sixty cells", 1, 60, sixty, true, 1, fifty},
        {"outside the grid", 2, 3, {-5, cells, 2 * width + 3}, true, 2, {{3, 2}}},
        {"a count of 2^31", 3, 0x80000000u, {}, true, 3, {}},
        {"more cells than bytes", 3, 0x7FFFFFFFu, {5}, false, 3, {}},
        {"a step past the cycle", 9, 1, {2 * width + 3}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.step, c.count, c.indices), c.read);
        EXPECT_EQ(kanako.attackCount, c.stepAfter);
        EXPECT_EQ(Points(kanako.markedCells), c.kept);
        EXPECT_EQ(kanako.MarkersShown(), static_cast<std::int32_t>(c.kept.size()));
    }
}

TEST_F(KanakoShrine, HerMarkersHoldOneBankEntryWhileSheLives)
{
    BuildFloor({1, 1}, BossRoom());
    Kavra::CTexCacheContainer* bank = objects.GetBank(CGameObjManager::kEffectBank);
    ASSERT_NE(bank, nullptr);
    const std::int32_t before = bank->GetCount();
    CActor& boss = Boss({9, 9});
    EXPECT_EQ(bank->GetCount(), before + 1) << "one entry for all fifty markers";
    Rest(1);
    // One update with the markers standing comes before she is removed, so the release is tested
    // after they have been in use.
    Kanako(boss).Update(1.0f / 60);

    // Retiring comes first and DestroyRetired then destroys her; the count is read after both.
    map.RetireObject(&boss);
    objects.DestroyRetired(nullptr);
    EXPECT_EQ(bank->GetCount(), before);
}

} // namespace
