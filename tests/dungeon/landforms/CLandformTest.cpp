/*
 * Tests landforms on a small floor: what each kind answers to the map, how turns and strikes
 * change those answers, and how placing, digging, saving, animating and queued actions behave. A
 * CLandform carries the common part, such as animations and the record, and hands the questions to
 * the implementation of its kind. Most tests build a room, place a landform in a cell and then
 * call it directly. The room, objects and action queue are shared within a test, so loops over
 * kinds retire each landform before placing the next.
 */
#include "dungeon/landforms/LandformFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CBambooImpl.h"
#include "dungeon/landforms/CBogImpl.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "engine/graphics/KaRectF.h"
#include "game/commands/CCommandController.h"
#include "support/RecordReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>
#include <cstring>

namespace {

using Answers = std::array<bool, 10>; // slots 14 to 23

// The order here is the slot order from 14 to 23. With and FreshAnswers address the answers by
// slot number, so moving one breaks their tables.
Answers AnswersOf(const ILandformImpl& impl)
{
    return {impl.LetsActorsEnter(), impl.LetsProjectilesPass(), impl.LetsItemsLie(),  impl.LetsWalkersPass(),
            impl.AcceptsThrownItems(), impl.IsBreakable(),      impl.CanOpen(),       impl.LetsSlidersPass(),
            impl.AffectsFloatingActors(), impl.CanDig()};
}

// Slots 14 to 17 and 21 are true: by default a landform lets actors, projectiles, items, walkers
// and sliders through, and refuses the rest.
constexpr Answers kBase{true, true, true, true, false, false, false, true, false, false};

// Returns the base answers with the listed slots replaced. Slot 16 becomes index 2, so {16, false}
// says that items cannot lie there.
Answers With(std::initializer_list<std::pair<int, bool>> changes)
{
    Answers answers = kBase;
    for (auto [slot, value] : changes)
        answers[static_cast<std::size_t>(slot - 14)] = value;
    return answers;
}

// The fresh answers of every kind, as a landform placed on an ordinary floor has them.
Answers FreshAnswers(std::int32_t kind)
{
    using namespace LandformKind;
    switch (kind) {
    case Bog:
    case Poisonswamp: return With({{16, false}});
    case Fire: return With({{17, false}, {18, true}, {22, true}});
    case Deposit: return With({{16, false}, {23, true}});
    case TurbulentAir: return With({{16, false}, {17, false}, {18, true}, {22, true}});
    case Updraft:
    case RelaxationSpot:
    case Shrine: return With({{16, false}});
    case BambooShootChild:
    case BambooShoot: return With({{16, false}, {17, false}, {19, true}, {21, false}, {23, true}});
    case Bamboo: return With({{14, false}, {15, false}, {16, false}, {17, false}, {19, true}, {21, false}});
    case FountainOfWonder: return With({{16, false}, {17, false}, {18, true}});
    case BoundingSukima: return With({{16, false}, {17, false}, {18, true}});
    case Blacksmith:
    case MetalBlacksmith: return With({{16, false}, {17, false}, {18, true}, {21, false}});
    case ClearSkyBasket:
    case CloudyBasket: return With({{16, false}, {20, true}, {21, false}});
    case StormBasket:
    case RainyBasket:
    case BrightSkyBasket:
    case MistyRainBasket: return With({{16, false}, {21, false}});
    case SanctuaryTag: return With({{15, false}});
    case Icicle:
    case Onbashira: return With({{14, false}, {15, false}, {16, false}, {17, false}, {19, true}, {21, false}});
    // Kinds that are not listed above have to give the base answers, so a new kind that differs
    // from them needs its own case.
    default: return kBase;
    }
}

class CLandformTest : public LandformFloor {};

// Each kind gets a new room, so no answer can depend on a landform placed before it.
TEST_F(CLandformTest, EveryKindAnswersTheMapsQuestionsAsItsKindDoes)
{
    for (std::int32_t kind = 0; kind < LandformKind::MaxLandform; ++kind) {
        BuildRoom();
        CLandform& landform = Place(kind, {3, 2});
        ASSERT_NE(landform.GetImpl(), nullptr) << kind;
        EXPECT_EQ(AnswersOf(*landform.GetImpl()), FreshAnswers(kind)) << "kind " << kind;
        EXPECT_STREQ(landform.GetName(), LandformTable::Name(kind));
        map.RetireObject(&landform);
    }
}

TEST_F(CLandformTest, AnswersFollowTheLandformsState)
{
    BuildRoom();
    CLandform& bog = Place(LandformKind::Bog, {2, 2});
    EXPECT_FALSE(bog.GetImpl()->LetsItemsLie());
    // The return value only tells whether there is something to play. The turn end itself still
    // takes effect, as the next check shows.
    EXPECT_FALSE(bog.QueueTurnAction()) << "its turn end plays nothing";
    EXPECT_TRUE(bog.GetImpl()->LetsItemsLie()) << "a bog takes items after its first turn end";

    CLandform& bamboo = Place(LandformKind::Bamboo, {4, 2});
    CCommandController commands;
    // The first strike changes nothing the map can see. The second one fells the bamboo, and after
    // that it no longer counts as breakable.
    EXPECT_FALSE(bamboo.GetImpl()->OnStruck(commands, nullptr)) << "a bamboo stands the first strike";
    EXPECT_TRUE(bamboo.GetImpl()->IsBreakable());
    EXPECT_TRUE(bamboo.GetImpl()->OnStruck(commands, nullptr));
    EXPECT_FALSE(bamboo.GetImpl()->IsBreakable());

    // The second argument of Activate chooses the wide form. The narrow form shuts and marks its
    // own cell; the wide one leaves its own cell open and marks its neighbours, of which (4, 2) is
    // checked here.
    CLandform& narrow = Place(LandformKind::SanctuaryTag, {2, 3});
    Impl<CSanctuaryTagImpl>(narrow).Activate(nullptr, false);
    EXPECT_FALSE(narrow.GetImpl()->LetsActorsEnter());
    EXPECT_NE(map.GetCell(2, 3)->Flags & CCell::kSanctuary, 0);
    CLandform& wide = Place(LandformKind::SanctuaryTag, {5, 2});
    Impl<CSanctuaryTagImpl>(wide).Activate(nullptr, true);
    EXPECT_TRUE(wide.GetImpl()->LetsActorsEnter());
    EXPECT_EQ(map.GetCell(5, 2)->Flags & CCell::kSanctuary, 0) << "a wide sanctuary keeps its own cell open";
    EXPECT_NE(map.GetCell(4, 2)->Flags & CCell::kSanctuary, 0);
}

TEST_F(CLandformTest, PlacingRefusesOccupiedCellsUnknownKindsAndDoorsForWindAndSwamp)
{
    // The D puts a door at (6, 2), on the right-hand wall.
    Build({"HHHHHHH", "H.....H", "H.....D", "H.....H", "HHHHHHH"});
    Place(LandformKind::Fire, {2, 2});
    EXPECT_EQ(map.PlaceLandform(LandformKind::Bog, {2, 2}, 0), nullptr);
    EXPECT_EQ(map.PlaceLandform(LandformKind::MaxLandform, {3, 2}, 0), nullptr);
    EXPECT_EQ(map.PlaceLandform(-1, {3, 2}, 0), nullptr);
    EXPECT_EQ(objects.Count(kGameObjLandform), 1) << "refused landforms do not stay listed";
    for (std::int32_t kind : {LandformKind::TurbulentAir, LandformKind::Poisonswamp}) {
        EXPECT_EQ(map.PlaceLandform(kind, {6, 2}, 0), nullptr) << kind;
        // The cell (-1, -1) lets the map choose a place at random. Thirty rounds make it likely
        // that a door would turn up if doors were not excluded, and retiring each landform frees
        // its cell for the next round.
        for (int i = 0; i < 30; ++i) {
            IGameObj* placed = map.PlaceLandform(kind, {-1, -1}, 0);
            ASSERT_NE(placed, nullptr);
            EXPECT_NE(map.GetCell(placed->cell.x, placed->cell.y)->Type, eCellType::Door);
            map.RetireObject(placed);
        }
    }
    EXPECT_NE(map.PlaceLandform(LandformKind::Bog, {6, 2}, 0), nullptr) << "other kinds may lie on a door";
}

TEST_F(CLandformTest, DiggingNeedsADiggableKindThePlayerAndAnUncoveringWeapon)
{
    BuildRoom({".......", ".@.....", ".......", "...e...", "......."});
    CActor& player = Actor('@');
    CActor& enemy = Actor('e');
    constexpr std::int32_t kUncovering = 77;
    // The weapon carries the Uncovering ability with a value of 2, which is enough for two digs.
    IItemImpl* weapon = items.Held(player, 0, {{kUncovering, 2}});
    ASSERT_EQ(player.EquipWeapon(weapon), 0);
    CLandform& fire = Place(LandformKind::Fire, {2, 2});
    CLandform& shoot = Place(LandformKind::BambooShoot, {3, 2});

    EXPECT_FALSE(fire.Dig(&player)) << "a fire cannot be dug";
    EXPECT_FALSE(shoot.Dig(&enemy)) << "only the player digs";
    EXPECT_TRUE(shoot.Dig(&player));
    // The value went from 2 to 1 over three calls, so the two refused digs before this one cost
    // nothing.
    EXPECT_EQ(FakeActorItemHost::Of(weapon).abilities[kUncovering], 1) << "each dig uses one Uncovering up";
    CLandform& deposit = Place(LandformKind::Deposit, {4, 2});
    EXPECT_TRUE(deposit.Dig(&player));
    EXPECT_FALSE(Place(LandformKind::Deposit, {5, 2}).Dig(&player)) << "without Uncovering left, no dig";
    player.UnequipWeapon();
    EXPECT_FALSE(Place(LandformKind::Deposit, {5, 3}).Dig(&player));
}

TEST_F(CLandformTest, SaveLoadSaveIsIdenticalForEveryKind)
{
    BuildRoom();
    for (std::int32_t kind = 0; kind < LandformKind::MaxLandform; ++kind) {
        CLandform& landform = Place(kind, {3, 2});
        // Saving a landform that has already been through a turn end covers values other than the
        // fresh ones.
        landform.QueueTurnAction(); // a turn end changes counters
        Serializer out;
        landform.Save(out);
        // The copy is never placed in a cell; it gets the map through Init, and its state from the
        // record alone.
        CLandform copy(counter, kind);
        copy.Init(&map);
        Deserializer in = test::RecordReader(out.Bytes);
        copy.Load(in);
        EXPECT_FALSE(in.Failed()) << kind;
        // Bytes left over would mean that Load reads less than Save writes, and whatever follows
        // in a real save would then be read from the wrong position.
        EXPECT_EQ(in.Remaining(), 0u) << "kind " << kind << " reads what it wrote";
        Serializer again;
        copy.Save(again);
        EXPECT_EQ(again.Bytes, out.Bytes) << "kind " << kind;
        map.RetireObject(&landform);
        // Drops what the turn end may have queued, so that no action of a retired landform is left
        // for the next kind.
        actions.ClearAll();
    }
}

// A landform's record as a save of a format before 0x10009 holds it (no second playback rate).
std::vector<std::uint8_t> OldRecord(CLandform& landform)
{
    // The marker makes the field findable: its four bytes are searched for in the finished record
    // and cut out. This needs a value that does not occur earlier in the record, because the first
    // match is taken. The landform passed in keeps the marker as its rate.
    const float marker = 1234.5f;
    landform.playRate2 = marker;
    Serializer out;
    landform.Save(out);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &marker, 4);
    auto at = std::search(out.Bytes.begin(), out.Bytes.end(), bytes, bytes + 4);
    out.Bytes.erase(at, at + 4);
    return out.Bytes;
}

TEST_F(CLandformTest, OlderSavesKeepTheFreshStateOfTheKind)
{
    BuildRoom();
    CLandform& bog = Place(LandformKind::Bog, {2, 2});
    std::vector<std::uint8_t> record = OldRecord(bog);
    // The last four bytes of a bog's record are its bind turns. They are replaced with a
    // little-endian 9, which differs from the fresh value of 2, so the result tells whether Load
    // read them.
    record.resize(record.size() - 4);
    for (std::uint8_t byte : {9, 0, 0, 0})
        record.push_back(byte);

    // At 0x10001 the bind turns are read and give 9. At 0x10000 they are left alone and the bog
    // keeps its 2.
    for (std::uint32_t version : {0x10001u, 0x10000u}) {
        CLandform loaded(counter, LandformKind::Bog);
        loaded.Init(&map);
        Deserializer in;
        in.Bytes = record;
        in.Version = version;
        loaded.Load(in);
        EXPECT_EQ(Impl<CBogImpl>(loaded).BindTurns(), version == 0x10001u ? 9 : 2) << std::hex << version;
    }

    CLandform& sanctuary = Place(LandformKind::SanctuaryTag, {3, 3});
    Impl<CSanctuaryTagImpl>(sanctuary).Activate(nullptr, true);
    CLandform before(counter, LandformKind::SanctuaryTag);
    before.Init(&map);
    // The number of turns is drawn anew for each sanctuary, from 6 to 10 as checked below, so the
    // test remembers this one's value before loading instead of expecting a fixed number.
    const std::int16_t fresh = Impl<CSanctuaryTagImpl>(before).TurnsLeft();
    Deserializer oldTag;
    oldTag.Bytes = OldRecord(sanctuary);
    oldTag.Version = 0x10006;
    before.Load(oldTag);
    EXPECT_FALSE(Impl<CSanctuaryTagImpl>(before).IsWide()) << "a sanctuary below 0x10007 keeps its setup";
    EXPECT_EQ(Impl<CSanctuaryTagImpl>(before).TurnsLeft(), fresh);
    EXPECT_GE(fresh, 6);
    EXPECT_LE(fresh, 10);
}

TEST_F(CLandformTest, SpriteRectComesFromTheLargerAnimationAndTheObjectLayerOnATie)
{
    CLandform landform(counter, LandformKind::Fire);
    landform.objectAnim.active = 1;
    landform.groundAnim.active = 1;
    landform.objectAnim.SetSize(100, 100);
    landform.groundAnim.SetSize(100, 100);
    // Moves the object layer's left edge to 500, so that the left edge alone tells which layer was
    // used. The ground layer keeps its centred anchor: at 200 by 100 it spans 500 - 100 = 400 to
    // 600, with its top at 500 - 50 = 450.
    landform.objectAnim.anchorX = 0.0f;
    Kavra::Graphics::KaRectF rect;
    landform.GetSpriteRect(rect, {500, 500});
    EXPECT_FLOAT_EQ(rect.left, 500.0f) << "equal areas: the object layer";
    landform.groundAnim.SetSize(200, 100);
    landform.GetSpriteRect(rect, {500, 500});
    EXPECT_FLOAT_EQ(rect.left, 400.0f);
    EXPECT_FLOAT_EQ(rect.right, 600.0f);
    EXPECT_FLOAT_EQ(rect.top, 450.0f);
}

TEST_F(CLandformTest, AnimationsTakeTheirPeriodFromTheSpriteRowAndWrap)
{
    BuildRoom();
    CLandform& fire = Place(LandformKind::Fire, {2, 2});
    EXPECT_TRUE(fire.objectAnim.active);
    EXPECT_FALSE(fire.groundAnim.active);
    EXPECT_FLOAT_EQ(fire.objectAnim.period, 15.0f / 20.0f);
    EXPECT_EQ(fire.objectAnim.drawWidth, 200) << "a fresh fire of strength 25 draws 200 wide";
    // The period is 15 / 20 = 0.75, so after 0.8 the clock has wrapped once and stands at 0.05.
    fire.Update(0.8f);
    EXPECT_NEAR(fire.objectAnim.elapsed, 0.05f, 1e-5f);
    // A bog is animated on the ground layer and a fire on the object layer, each with a period
    // from its own row: 64 / 20 = 3.2 here.
    CLandform& bog = Place(LandformKind::Bog, {3, 2});
    EXPECT_TRUE(bog.groundAnim.active);
    EXPECT_FLOAT_EQ(bog.groundAnim.period, 64.0f / 20.0f);
}

TEST_F(CLandformTest, AnAbsurdSavedAnimationClockComesBackIntoItsPeriod)
{
    BuildRoom();
    CLandform& fire = Place(LandformKind::Fire, {2, 2});
    // Taking off one period at a time cannot bring these back. At 1e30 a float is too coarse for
    // 0.75 to change it, infinity stays infinity, and not-a-number fails every comparison.
    for (const float clock : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(clock);
        fire.objectAnim.elapsed = clock; // a damaged or crafted save
        Serializer out;
        fire.Save(out);
        CLandform loaded(counter, LandformKind::Fire);
        loaded.Init(&map);
        Deserializer in = test::RecordReader(out.Bytes);
        loaded.Load(in);
        ASSERT_FALSE(in.Failed());
        loaded.Update(1.0f / 60); // never returned before
        // Not-a-number would fail both of these checks, so together they also show that the clock
        // is an ordinary number again.
        EXPECT_GE(loaded.objectAnim.elapsed, 0.0f);
        EXPECT_LT(loaded.objectAnim.elapsed, loaded.objectAnim.period);
    }
}

// QueueEnter answers whether anything was queued. With no actor the bed refuses and both the queue
// and the batches stay empty. With one, the action is queued, but the bed stays listed until Play
// runs it; only then is it gone from the object list and from its cell.
TEST_F(CLandformTest, HooksPlayAsQueuedActionsAndAFalseHookLeavesNoTrace)
{
    BuildRoom({".......", ".@.....", ".......", ".......", "......."});
    CLandform& flowers = Place(LandformKind::FlowerBed, {2, 2});
    EXPECT_FALSE(flowers.QueueEnter(nullptr)) << "nothing arrived: dropped";
    EXPECT_EQ(actions.QueuedCount() + actions.BatchCount(), 0u);
    EXPECT_TRUE(flowers.QueueEnter(&Actor('@')));
    EXPECT_EQ(objects.Count(kGameObjLandform), 1) << "the removal waits for its presentation";
    ASSERT_TRUE(Play());
    EXPECT_EQ(objects.Count(kGameObjLandform), 0) << "trampled";
    EXPECT_EQ(map.GetCell(2, 2)->Occupant(kGameObjLandform), nullptr);
}

} // namespace
