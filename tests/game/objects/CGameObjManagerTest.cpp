/*
 * Exercises the object manager through its whole cycle: linking objects into one list per kind,
 * retiring and destroying them, drawing them in passes, and saving and loading the lists. Test
 * handlers create the actors, items and landforms and note what is released, while effects come
 * from the manager itself. Drawing is observed through a recording drawer whose calls are turned
 * back into object ids. The saving tests build a small known population, write it to bytes, and
 * load those bytes, intact or altered, into a second manager. Handlers have to be attached to that
 * manager before it loads.
 */
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/objects/GameObjDrawView.h"
#include "support/RecordReader.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTurnHooks.h"
#include "support/TestGameObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

class CGameObjManagerTest : public ::testing::Test {
protected:
    CGameObjManagerTest()
    {
        kinds.AttachTo(manager);
        // Large enough that nothing is left out for its position unless a test narrows the view.
        view.view = {0, 0, 100000, 100000};
    }

    TestGameObj* Actor(float x, float y)
    {
        TestGameObj* object = actors.Make(manager);
        object->SetPosition(x, y);
        return object;
    }
    // Places the object at the middle of its cell's bottom edge: cell (2, 2) gives position (250,
    // 300). Cell and position are set separately, so a test can move one without the other.
    TestGameObj* Item(std::int32_t cellX, std::int32_t cellY, eGameObjPriority priority = kPrioritySorted)
    {
        TestGameObj* object = items.Make(manager);
        object->SetCell(cellX, cellY);
        object->SetPosition(cellX * 100.0f + 50, cellY * 100.0f + 100);
        object->SetPriority(priority);
        return object;
    }
    TestGameObj* Landform(std::int32_t cellX, std::int32_t cellY)
    {
        TestGameObj* object = landforms.Make(manager);
        object->SetCell(cellX, cellY);
        object->SetPosition(cellX * 100.0f + 50, cellY * 100.0f + 100);
        return object;
    }
    /// The ids of the objects drawn, in order.
    std::vector<std::int32_t> DrawnIds()
    {
        // Runs a real draw pass, so calling this has effects: it uses up the transient draws and
        // adds to the handlers' floorSprites. Effects without a texture record no draw and are
        // missing from the result.
        Kavra::Testing::RecordingSpriteDrawer drawer;
        manager.DrawObjects(drawer, view);
        EXPECT_EQ(drawer.begins, 1);
        EXPECT_EQ(drawer.ends, 1);
        std::vector<std::int32_t> ids;
        for (const auto& call : drawer.draws)
            ids.push_back(static_cast<std::int32_t>(call.source.left));
        // A test object's id travels in the left edge of its source rectangle, which is how a
        // recorded call is traced to its object.
        return ids;
    }
    // Counts linked objects only; retired ones are reported by RetiredCount.
    std::int32_t TotalCount() const
    {
        std::int32_t total = 0;
        for (std::int32_t kind = 0; kind < CGameObjManager::kKindCount; ++kind)
            total += manager.Count(kind);
        return total;
    }

    // The counter and the handlers are declared before the manager, so they are ready when it is
    // built and are destroyed after it.
    std::uint32_t counter = 100;
    TestKindHandlers kinds;
    TestKindHandler& actors = kinds.actors;
    TestKindHandler& items = kinds.items;
    TestKindHandler& landforms = kinds.landforms;
    CGameObjManager manager{counter};
    GameObjDrawView view;
};

TEST_F(CGameObjManagerTest, RetiringUnlinksAndTheObjectIsNoLongerFound)
{
    // A list of one, where the same object is both first and last. Below, a is removed from the
    // front and c from the end of a list of three, which leaves b alone with no neighbour.
    TestGameObj* only = Landform(1, 1);
    manager.Retire(only);
    EXPECT_EQ(manager.Count(kGameObjLandform), 0);
    EXPECT_EQ(manager.First(kGameObjLandform), nullptr);
    EXPECT_EQ(manager.FindById(only->id), nullptr);
    EXPECT_TRUE(only->IsRetired());

    TestGameObj* a = Item(0, 0);
    TestGameObj* b = Item(1, 0);
    TestGameObj* c = Item(2, 0);
    manager.Retire(a);
    EXPECT_EQ(manager.First(kGameObjItem), b);
    EXPECT_EQ(CGameObjManager::Next(b), c);
    manager.Retire(c);
    EXPECT_EQ(CGameObjManager::Next(b), nullptr);
    EXPECT_EQ(manager.FindById(b->id), b);
    EXPECT_EQ(manager.RetiredCount(), 3);
}

TEST_F(CGameObjManagerTest, RetiringTwiceOrRetiringAStrangerChangesNothing)
{
    TestGameObj* a = Item(0, 0);
    TestGameObj* b = Item(1, 0);
    manager.Retire(a);
    manager.Retire(a);
    manager.Retire(nullptr);
    // Same kind and same counter, but never handed to the manager. It lives on the stack, so the
    // manager must not take it for release.
    TestGameObj stranger(counter, kGameObjItem);
    manager.Retire(&stranger);
    EXPECT_EQ(manager.Count(kGameObjItem), 1);
    EXPECT_EQ(manager.First(kGameObjItem), b);
    EXPECT_EQ(manager.RetiredCount(), 1);
    EXPECT_FALSE(manager.Adopt(a)); // already on the retired list
    // Copied now because DestroyRetired ends the object's life.
    const std::int32_t aId = a->id;
    manager.DestroyRetired(nullptr);
    // A single entry shows that the second Retire did not queue the object for release twice.
    EXPECT_EQ(items.released, std::vector<std::int32_t>{aId});
    EXPECT_EQ(manager.RetiredCount(), 0);
    EXPECT_EQ(manager.Count(kGameObjItem), 1);
}

TEST_F(CGameObjManagerTest, RetiredObjectIsNeitherUpdatedNorDrawnAndDiesWithItsMessages)
{
    RecordingTurnHooks turns;
    manager.CreateMessageQueue();
    TestGameObj* kept = Actor(100, 100);
    TestGameObj* gone = Actor(200, 200);
    ASSERT_EQ(manager.SendMessage(gone->id, -1, 2, 50, 0), 1);
    ASSERT_EQ(manager.SendMessage(kept->id, -1, 2, 50, 0), 1);
    const std::int32_t goneId = gone->id;
    manager.Retire(gone);

    // Between Retire and DestroyRetired the object still exists, so both the update and the draw
    // have to pass it by.
    manager.UpdateAll(0.016f);
    EXPECT_EQ(kept->updates, 1);
    EXPECT_EQ(gone->updates, 0);
    EXPECT_EQ(DrawnIds(), std::vector<std::int32_t>{kept->id});

    manager.DestroyRetired(&turns);
    EXPECT_EQ(actors.released, std::vector<std::int32_t>{goneId});
    // Two messages were queued. The one addressed to the destroyed object goes with it, so none is
    // later delivered to an id that no longer exists.
    EXPECT_EQ(manager.QueuedMessageCount(), 1u);
    manager.DeliverDueMessages(50);
    EXPECT_EQ(kept->messages.size(), 1u);
}

TEST_F(CGameObjManagerTest, ClearAllKeepingThePartyKeepsItsMembersAndTheirIds)
{
    TestGameObj* leader = Actor(100, 100);
    leader->party = true;
    TestGameObj* partner = Actor(200, 100);
    partner->party = true;
    Actor(300, 100);
    Item(1, 1);
    Landform(2, 2);
    manager.CreateEffect(5);
    const std::int32_t leaderId = leader->id;
    const std::int32_t partnerId = partner->id;

    manager.ClearAll(true);
    EXPECT_EQ(manager.Count(kGameObjActor), 2);
    EXPECT_EQ(manager.FindById(leaderId), leader);
    EXPECT_EQ(manager.FindById(partnerId), partner);
    EXPECT_EQ(TotalCount(), 2);
    EXPECT_EQ(manager.RetiredCount(), 0);
    // One actor, one item and one landform. The effect is the fourth object removed, but it does
    // not pass through these handlers, so only the total count shows that it is gone.
    EXPECT_EQ(actors.released.size() + items.released.size() + landforms.released.size(), 3u);

    manager.ClearAll(false);
    EXPECT_EQ(TotalCount(), 0);
}

TEST_F(CGameObjManagerTest, SortedPassDrawsByDepth)
{
    // Actors sort by pixel y, everything else by its cell's row x 100 + 85; actors on the same
    // row of pixels by x + y.
    TestGameObj* right = Actor(500, 400);
    TestGameObj* left = Actor(200, 400);
    TestGameObj* high = Actor(900, 300);
    TestGameObj* item = Item(3, 2);         // depth 285
    item->SetPosition(350, 900);            // its pixel y plays no part
    TestGameObj* landform = Landform(0, 5); // depth 585
    CEffect* effect = manager.CreateEffect(0);
    effect->SetCell(0, 0);                  // depth 85; draws nothing without its texture
    // By depth: item 285, high 300, left and right both 400, landform 585. The tie is settled by x
    // + y, 600 against 900, which puts left first although right was created first.
    EXPECT_EQ(DrawnIds(), (std::vector<std::int32_t>{item->id, high->id, left->id, right->id, landform->id}));
    EXPECT_EQ(items.floorSprites, std::vector<std::int32_t>{item->id});
    EXPECT_EQ(landforms.floorSprites, std::vector<std::int32_t>{landform->id});
}

TEST_F(CGameObjManagerTest, PassesSkipHiddenInvisibleAndOutOfViewObjects)
{
    TestGameObj* shown = Actor(300, 300);
    Actor(400, 300)->hidden = true;
    Actor(500, 300)->SetVisible(false);
    Actor(5000, 300);
    // Its position (450, 500) lies inside the view, so only the cellVisible test can keep it from
    // being drawn.
    TestGameObj* dark = Item(4, 4);
    TestGameObj* above = Item(1, 1, kPriorityAboveSorted);
    view.view = {0, 0, 1280, 720};
    view.darkFloor = true;
    view.cellVisible = [&](const GridPoint& cell) { return cell != dark->cell; };
    // The item above the sorted pass draws its floor sprite and then itself, after the others.
    EXPECT_EQ(DrawnIds(), (std::vector<std::int32_t>{shown->id, above->id}));
    // By row alone the item would have depth 185 and come before the actor at 300; its priority is
    // what moves it behind the sorted pass. The dark item gets no floor sprite either.
    EXPECT_EQ(items.floorSprites, std::vector<std::int32_t>{above->id});
}

TEST_F(CGameObjManagerTest, BlindLeaderSeesOnlyHimself)
{
    TestGameObj* leader = Actor(300, 300);
    Actor(200, 300);
    Item(1, 1);
    Landform(2, 2);
    view.leader = leader;
    view.leaderBlind = true;
    // The other three objects are visible and in view, so the blind flag alone removes them,
    // together with their floor sprites.
    EXPECT_EQ(DrawnIds(), std::vector<std::int32_t>{leader->id});
    EXPECT_TRUE(items.floorSprites.empty());
    EXPECT_TRUE(landforms.floorSprites.empty());
}

TEST_F(CGameObjManagerTest, MoreThan1023ObjectsAllDrawInDepthOrder)
{
    std::vector<std::int32_t> expected;
    // 7919 shares no factor with 1500, so the remainders are all different and cover y from 100 to
    // 1599. The first three actors get 100, 519 and 938. With no equal depths, the expected order
    // is unambiguous.
    for (std::int32_t i = 0; i < 1500; ++i)
        Actor(10, static_cast<float>(100 + (i * 7919) % 1500)); // every row once, scrambled
    std::vector<std::pair<float, std::int32_t>> byDepth;
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        byDepth.emplace_back(object->position.y, object->id);
    std::sort(byDepth.begin(), byDepth.end());
    for (const auto& entry : byDepth)
        expected.push_back(entry.second);
    EXPECT_EQ(DrawnIds(), expected);
}

TEST_F(CGameObjManagerTest, TransientDrawsAreDrawnInTheNextPassOnlyWhenShown)
{
    TestGameObj* extra = Actor(10, 10);
    extra->SetVisible(true);
    manager.AddTransientDraw(extra);
    const std::vector<std::int32_t> first = DrawnIds();
    EXPECT_EQ(std::count(first.begin(), first.end(), extra->id), 2); // the transient draw and the sorted pass
    // The first pass emptied the transient list, so only the sorted draw is left.
    const std::vector<std::int32_t> second = DrawnIds();
    EXPECT_EQ(std::count(second.begin(), second.end(), extra->id), 1);

    // Without a pass to empty the list, the same object is offered three times and must still be
    // held once.
    for (int frame = 0; frame < 3; ++frame) // frames updated with no pass between them
        manager.AddTransientDraw(extra);
    const std::vector<std::int32_t> once = DrawnIds();
    EXPECT_EQ(std::count(once.begin(), once.end(), extra->id), 2) << "handed in every frame, drawn once";

    extra->alpha = 0; // faded out: the transient pass leaves it to the sorted pass's own rule
    manager.AddTransientDraw(extra);
    const std::vector<std::int32_t> faded = DrawnIds();
    EXPECT_EQ(std::count(faded.begin(), faded.end(), extra->id), 1);
}

// --- saving and loading -----------------------------------------------------------------

class ObjectListRecordTest : public CGameObjManagerTest {
protected:
    // Gives each of the four lists at least one object and sets fields away from plain values, so
    // that a skipped or shifted field shows up after loading. The tests that compute byte offsets
    // depend on this exact population: two actors, the first with one event, then one effect, one
    // item and one landform.
    void Populate()
    {
        TestGameObj* actor = Actor(150, 180);
        actor->word = 3;
        actor->SetEvent(2, std::make_unique<EventRecord>());
        Actor(250, 180)->word = 1;
        CEffect* effect = manager.CreateEffect(130);
        effect->value = 77;
        effect->blendMode = 3;
        effect->retireWhenDone = false;
        Item(2, 2)->word = 13; // the stairs
        Landform(4, 4)->word = 6;
    }
    Serializer Saved()
    {
        Serializer out;
        manager.Save(out);
        return out;
    }
    Deserializer ReaderOf(const std::vector<std::uint8_t>& bytes)
    {
        Deserializer in = test::RecordReader(bytes);
        return in;
    }
    std::vector<std::int32_t> Ids(const CGameObjManager& from)
    {
        std::vector<std::int32_t> ids;
        for (std::int32_t kind = 0; kind < CGameObjManager::kKindCount; ++kind)
            for (IGameObj* object = from.First(kind); object; object = CGameObjManager::Next(object))
                ids.push_back(object->id);
        return ids;
    }
};

TEST_F(ObjectListRecordTest, RoundTripKeepsIdsOrderAndTheCounter)
{
    Populate();
    const Serializer out = Saved();
    // Four counts; heads of 20, 4, 8 and 4 bytes; records of 140 (+56 per event), the
    // effect's 13 more bytes and each test object's word.
    const std::size_t expected = 16 + 2 * (20 + 140 + 4) + 56 + (4 + 140 + 13) + (8 + 140 + 4) + (4 + 140 + 4);
    // 16 + 328 + 56 + 157 + 152 + 148 = 857 bytes. A field added to any record changes this sum
    // and the offsets used in the damage test.
    EXPECT_EQ(out.Bytes.size(), expected);

    std::uint32_t otherCounter = 9000;
    TestKindHandlers loadedKinds;
    CGameObjManager loaded(otherCounter);
    loadedKinds.AttachTo(loaded);
    Deserializer in = ReaderOf(out.Bytes);
    loaded.Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Ids(loaded), Ids(manager));
    // Loaded objects take their ids from the record, so the second manager's counter must not
    // move.
    EXPECT_EQ(otherCounter, 9000u);
    // Called once for the list, not once for each of the two actors.
    EXPECT_EQ(loadedKinds.actors.afterLoads, 1);
    auto* effect = static_cast<CEffect*>(loaded.First(kGameObjEffect));
    EXPECT_EQ(effect->GetEffectId(), 130);
    EXPECT_EQ(effect->value, 77);
    EXPECT_EQ(effect->blendMode, 3);
    EXPECT_FALSE(effect->retireWhenDone);
    // The event was set at index 2, and 1 << 2 is 4.
    EXPECT_EQ(loaded.First(kGameObjActor)->GetEventMask(), 0x4u);

    // Saving the loaded objects again must give the same bytes, which also covers fields not
    // compared one by one above.
    Serializer again;
    loaded.Save(again);
    EXPECT_EQ(again.Bytes, out.Bytes);
}

TEST_F(ObjectListRecordTest, AnEndlessEffectsAbsurdSavedClockComesBackIntoItsLoop)
{
    std::int32_t endless = -1;
    // Takes the first endless record with a positive rate, so that the loop has a usable length.
    for (std::int32_t id = 0; id < EffectRecord::kCount && endless < 0; ++id)
        if (EffectRecord::Find(id)->loops == -1 && EffectRecord::Find(id)->FramesPerSecond() > 0)
            endless = id;
    ASSERT_GE(endless, 0);
    for (const float clock : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(clock);
        // Leaves one effect per round, so the first effect loaded is the one with this round's
        // clock.
        manager.ClearAll(false);
        CEffect* effect = manager.CreateEffect(endless);
        effect->SetAnim(0);
        effect->animTime = clock; // a damaged or crafted save
        const Serializer out = Saved();
        std::uint32_t loadCounter = 0;
        CGameObjManager loaded(loadCounter);
        kinds.AttachTo(loaded);
        Deserializer in = ReaderOf(out.Bytes);
        loaded.Load(in);
        auto* playing = static_cast<CEffect*>(loaded.First(kGameObjEffect));
        ASSERT_NE(playing, nullptr);
        // A clock of 1e30 cannot be wrapped by taking off one loop at a time: a float that large
        // does not change when a few seconds are subtracted. One update must therefore end, with
        // the time inside the loop.
        playing->Update(1.0f / 60); // never returned before
        EXPECT_GE(playing->animTime, 0.0f);
        EXPECT_LT(playing->animTime, playing->animLength);
    }
}

TEST_F(ObjectListRecordTest, CountWithBit31IsAnEmptyList)
{
    Serializer out;
    for (int list = 0; list < 4; ++list)
        out.WriteDword(0x80000005u);
    // Read as signed, 0x80000005 is negative. Each list must count as empty and not as an error,
    // and no object data follows the four counts.
    Deserializer in = ReaderOf(out.Bytes);
    manager.SetFloorType(1);
    manager.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(TotalCount(), 0);
}

TEST_F(ObjectListRecordTest, EveryTruncationFailsCleanlyAndLeavesNothing)
{
    Populate();
    const Serializer out = Saved();
    // Tries each length from 0 to one byte short of the full record, so the cut falls inside
    // counts, heads, base records and trailing words alike.
    for (std::size_t length = 0; length < out.Bytes.size(); ++length) {
        std::uint32_t loadCounter = 7;
        CGameObjManager loaded(loadCounter);
        kinds.AttachTo(loaded);
        Deserializer in = ReaderOf({out.Bytes.begin(), out.Bytes.begin() + static_cast<std::ptrdiff_t>(length)});
        loaded.Load(in);
        ASSERT_TRUE(in.Failed()) << "cut at " << length;
        // Objects read before the cut must go as well. Including RetiredCount shows that they are
        // not merely parked for a later turn.
        EXPECT_EQ(loaded.Count(kGameObjActor) + loaded.Count(kGameObjEffect) + loaded.Count(kGameObjItem) +
                      loaded.Count(kGameObjLandform) + loaded.RetiredCount(),
                  0);
        EXPECT_EQ(loadCounter, 7u);
    }
}

TEST_F(ObjectListRecordTest, DamagedCountsHeadsAndEffectIdsFail)
{
    Populate();
    const Serializer out = Saved();
    struct Damage {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    };
    // Offset of the effect's head: 4 for the actor count, 328 for two actors, 56 for the event and
    // 4 for the effect count, 392 in all. The effect's own id follows its 4-byte head and 140-byte
    // base record, at 536. The two ids must agree, which is why writing 4 into the second one
    // fails while the head still says 130.
    constexpr std::size_t kEffectHead = 4 + 2 * (20 + 140 + 4) + 56 + 4;
    const Damage damages[] = {
        {"actor count past the payload", 0, 1000},
        {"actor head the kind refuses", 4, 99},
        {"effect id 339 in the head", kEffectHead, 339},
        {"effect id 339 in the record", kEffectHead + 4 + 140, 339},
        {"effect id -1", kEffectHead, 0xFFFFFFFFu},
        {"effect record naming another effect", kEffectHead + 4 + 140, 4},
    };
    for (const Damage& damage : damages) {
        // A fresh copy each round, so that only one value is wrong at a time.
        std::vector<std::uint8_t> bytes = out.Bytes;
        // Writes the value low byte first: 339 is 0x153 and becomes 53 01 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[damage.offset + i] = static_cast<std::uint8_t>(damage.value >> (8 * i));
        std::uint32_t loadCounter = 0;
        CGameObjManager loaded(loadCounter);
        kinds.AttachTo(loaded);
        Deserializer in = ReaderOf(bytes);
        loaded.Load(in);
        EXPECT_TRUE(in.Failed()) << damage.what;
        EXPECT_EQ(loaded.Count(kGameObjActor) + loaded.Count(kGameObjEffect), 0) << damage.what;
    }
}

TEST_F(ObjectListRecordTest, NormalFloorItemsReadOnUntilTheStairs)
{
    Item(1, 1)->word = 3;
    Item(2, 2)->word = 13;
    Serializer out = Saved();
    // Claim one item only: the stairs follow past the count.
    const std::size_t itemCountAt = 4 + 4;
    // There are no actors or effects, so their two counts fill the first 8 bytes and the item
    // count starts at 8. It was 2, so changing the low byte is enough.
    out.Bytes[itemCountAt] = 1;
    Deserializer in = ReaderOf(out.Bytes);
    std::uint32_t loadCounter = 0;
    CGameObjManager loaded(loadCounter);
    loaded.SetKindHandler(kGameObjItem, &items);
    loaded.SetKindHandler(kGameObjLandform, &landforms);
    // Has to be set before Load, because on a normal floor the item list ends at the stairs and
    // not at its count.
    loaded.SetFloorType(CGameObjManager::kNormalFloor);
    loaded.Load(in);
    ASSERT_FALSE(in.Failed());
    // Both items load although the count says one. Stopping at the count would leave the stairs'
    // bytes to be read as the landform count.
    EXPECT_EQ(loaded.Count(kGameObjItem), 2);
}

TEST_F(ObjectListRecordTest, NormalFloorWithoutStairsEndsItsItemsAtTheCount)
{
    Item(1, 1)->word = 3;
    Landform(2, 2)->word = 1;
    Landform(3, 3)->word = 2;
    const Serializer out = Saved();
    Deserializer in = ReaderOf(out.Bytes);
    std::uint32_t loadCounter = 0;
    CGameObjManager loaded(loadCounter);
    loaded.SetKindHandler(kGameObjItem, &items);
    loaded.SetKindHandler(kGameObjLandform, &landforms);
    loaded.Load(in);
    ASSERT_FALSE(in.Failed());
    // No item has word 13, so the list has to end after its single item. Reading on in search of
    // stairs would consume the landform count and the two landforms behind it.
    EXPECT_EQ(loaded.Count(kGameObjItem), 1);
    EXPECT_EQ(loaded.Count(kGameObjLandform), 2);
}

} // namespace
