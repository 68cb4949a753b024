/*
 * Runs actors against a small in-memory archive, a fake renderer and a recording drawer, covering
 * creation from status scripts, motions, names, speed and drawing. Each fake texture holds its own
 * name as its bytes, so a recorded draw tells which bank entry and texture was used. The fixture
 * sets the renderer before it loads resources, and clears the manager before it takes the renderer
 * away. Behaviour factories and counters are static or global, so the test that uses them has to
 * reset them itself.
 */
#include "support/TestDataArchive.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/actors/FloatCondition.h"
#include "game/actors/HeldItemDrawing.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "app/ScriptManager.h"
#include "game/objects/CGameObjManager.h"
#include "kfapack/KfaWriter.h"
#include "support/FakeActorItemHost.h"
#include "support/FakeRenderer.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/SynchronousWorkerPool.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kavra::Testing::FakeRenderer;
using Kavra::Testing::FakeTexture;

// Status scripts: kind 0 an enemy family "Imp", kind 1 a character with a leader entry.
const char* const kImpScript = R"(
Status = {
  player = { "Hero", 7, 1.0 },
  friend = { "Imp pal", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  enemy = { { "Imp", 7, 1.0, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0} } },
  boss = { "Imp lord", 7, 1.4, {300, 300, 0}, {12}, {40, 40, 0}, {10, 10, 0}, {900, 900, 0} },
}
)";

/// A nested bank: entry k holds `textures` textures named "s<k>t<i>".
std::vector<std::uint8_t> TextBank(std::int32_t entries, std::int32_t textures)
{
    // The bytes of each picture spell its name, so "s7t2" read back from a draw means entry 7,
    // texture 2.
    std::vector<kfapack::PackEntry> objects;
    for (std::int32_t k = 0; k < entries; ++k) {
        std::vector<kfapack::PackEntry> pictures;
        for (std::int32_t i = 0; i < textures; ++i) {
            // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a
            // length of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
            const std::string text = "s" + std::to_string(k) + "t" + std::to_string(i);
#pragma GCC diagnostic pop
            pictures.push_back({text, std::vector<std::uint8_t>(text.begin(), text.end())});
        }
        // Each object is a packed archive inside the outer one, which makes the bank nested.
        objects.push_back({"object" + std::to_string(k), kfapack::PackArchive(pictures, {})});
    }
    return kfapack::PackArchive(objects, {});
}

std::vector<std::uint8_t> PlainBank(const std::string& text)
{
    return kfapack::PackArchive({{text, std::vector<std::uint8_t>(text.begin(), text.end())}}, {});
}

std::string TextOf(Kavra::Graphics::IKavraTexture* texture)
{
    // The cast holds only for textures made by FakeRenderer; a missing texture gives an empty
    // string, so the comparison fails instead of crashing.
    return texture ? static_cast<FakeTexture*>(texture)->bytes : "";
}

class CActorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kavra::CTexCacheContainer::SetRenderer(renderer);
        // The second status script counts its runs in a global and clears the Status table, so it
        // runs without error yet yields no status.
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor_dds.cat", TextBank(179, 11)},
            {"dungeon_items.cat", PlainBank("gap")},
            {"item_weapon.cat", kfapack::PackArchive({{"w0", {'w', '0'}}, {"w1", {'w', '1'}}}, {})},
            {"effect.cat", kfapack::PackArchive({{"e0", {'e', '0'}}}, {})},
            {"actor.spk", TestDataArchive::ScriptPack({kImpScript, "statusRuns = (statusRuns or 0) + 1 Status = nil"})},
        });
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
    }
    void TearDown() override
    {
        // The actors and banks go first, while the renderer is still installed; only then is the
        // fixture's own reference to it released.
        manager.ClearAll(false);
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        renderer->Release();
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    FakeRenderer* renderer = new FakeRenderer;
    std::unique_ptr<TestDataArchive> archive;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    Kavra::Testing::RecordingSpriteDrawer drawer;
};

TEST_F(CActorTest, CreationClampsLevelAndRankAndFacesSouth)
{
    struct Case {
        std::int32_t level, rank, wantLevel, wantRank;
    };
    // Level is held within 0 to 99 and rank stops at 6.
    for (const Case& c : {Case{150, 0, 99, 0}, Case{-3, 0, 0, 0}, Case{5, 9, 5, 6}}) {
        CActor* actor = manager.CreateActor(c.level, c.rank, kActorEnemy, 0, 0);
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->status.level, c.wantLevel);
        EXPECT_EQ(actor->status.rank, c.wantRank);
        EXPECT_EQ(actor->GetFacing(), 4);
        EXPECT_EQ(actor->centre.x, 50);
        EXPECT_EQ(actor->centre.y, 80);
        EXPECT_EQ(actor->anchor.y, 1.0f);
        EXPECT_EQ(actor->priority, kPrioritySorted);
        EXPECT_EQ(actor->currentAnim, 4);
    }
    EXPECT_EQ(manager.Count(kGameObjActor), 3);
    // The list keeps creation order, so two steps from the first reach the third actor, whose rank
    // of 6 selected the boss entry of the script.
    const auto* boss = static_cast<CActor*>(CGameObjManager::Next(CGameObjManager::Next(manager.First(kGameObjActor))));
    EXPECT_STREQ(boss->GetName(), "Imp lord");
    EXPECT_TRUE(boss->status.HasRace(kRaceExtraBoss));
}

TEST_F(CActorTest, StatusComesFromTheScriptAndABrokenScriptMakesNoCharacter)
{
    CActor* imp = manager.CreateActor(12, 0, kActorEnemy, 0, 0);
    ASSERT_NE(imp, nullptr);
    // The level is appended to the family name: "Imp" at level 12.
    EXPECT_STREQ(imp->status.name, "Imp12");
    EXPECT_EQ(imp->status.texType, 7);
    EXPECT_EQ(imp->status.hp, imp->status.GetMaxHp());

    // The chunk sets no table: a character of made-up numbers is not made, and a refused read
    // (which may have spent its whole time limit) is not run again at each creation.
    for (int creation = 0; creation < 3; ++creation)
        EXPECT_EQ(manager.CreateActor(3, 0, kActorEnemy, 1, 0), nullptr);
    lua_State* state = manager.GetScriptManager()->GetState();
    lua_getglobal(state, "statusRuns");
    // Three creations ran the script once, so the failure is remembered.
    EXPECT_EQ(lua_tointeger(state, -1), 1);
    // Takes the global off again, because the manager's scripts share this stack.
    lua_pop(state, 1);
}

TEST_F(CActorTest, MotionsByCategoryAndSleep)
{
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    // A category 0 actor uses its own standing block from row 33; an enemy's starts at 0.
    EXPECT_EQ(leader->currentAnim, 33 + 4);
    leader->PlayMotion(2);
    EXPECT_EQ(leader->currentAnim, 35);
    leader->conditions.SetActive(Yukkuri, true);
    leader->PlayMotion(2);
    // Under Yukkuri the leader loses that offset and plays row 2 itself.
    EXPECT_EQ(leader->currentAnim, 2);

    CActor* imp = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    imp->PlayWalkMotion(6);
    // Walking rows start at 16, so direction 6 gives 22.
    EXPECT_EQ(imp->currentAnim, 22);
    imp->conditions.SetActive(Dozing, true);
    imp->PlayMotion(6);
    EXPECT_EQ(imp->currentAnim, 24);
    // Advances the clock to a value above zero, so that a restart would be visible.
    imp->Update(0.3f);
    const float time = imp->animTime;
    imp->PlayWalkMotion(3);
    // While dozing, a request to walk is answered with the sleeping row whatever the direction.
    EXPECT_EQ(imp->currentAnim, 24);
    EXPECT_EQ(imp->animTime, time); // not restarted
}

TEST_F(CActorTest, YukkuriLookPlaysTheBuiltInRows)
{
    CActor* imp = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    imp->motions[10].frameCount = 2; // as a behaviour may rewrite its copy
    imp->SetAnim(10);
    EXPECT_EQ(imp->CurrentRow()->frameCount, 2);
    imp->status.displayFlags = kDisplayYukkuri;
    imp->SetAnim(10);
    // The altered count of 2 in the actor's own table is bypassed; the built-in row still has 8
    // frames.
    EXPECT_EQ(imp->CurrentRow()->frameCount, 8);
}

TEST_F(CActorTest, OneShotMotionHoldsItsLastFrame)
{
    CActor* imp = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    imp->SetAnim(8); // 8 frames at 20 per second
    EXPECT_FALSE(imp->IsStopAnim());
    imp->Update(0.5f);
    EXPECT_TRUE(imp->IsStopAnim());
    // 8 frames at 20 per second last 0.4 s, and the clock is held there although 0.5 s passed.
    EXPECT_FLOAT_EQ(imp->animTime, 0.4f);
    EXPECT_FLOAT_EQ(imp->GetMotionDuration(8), 0.4f);
}

TEST_F(CActorTest, DrawsPictureNFromTextureNOver36)
{
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    leader->SetPosition(300, 200);
    leader->SetAnim(40); // the leader facing north-west: pictures 272 ... 279
    leader->Update(0.1f); // frame 2: picture 274, texture 7, cell 22
    drawer.ClearRecords();
    leader->Draw(drawer, {100, 50});
    ASSERT_EQ(drawer.draws.size(), 1u);
    EXPECT_EQ(TextOf(drawer.draws[0].texture), "s7t7");
    // A sheet is 6 cells wide, each 170 pixels: cell 22 is column 4 and row 3, so left is 680 and
    // top is 510.
    EXPECT_FLOAT_EQ(drawer.draws[0].source.left, (22 % 6) * 170.0f);
    EXPECT_FLOAT_EQ(drawer.draws[0].source.top, (22 / 6) * 170.0f);

    leader->status.displayFlags = kDisplayShadow | kDisplayScapegoat;
    drawer.ClearRecords();
    leader->Draw(drawer, {0, 0});
    ASSERT_EQ(drawer.draws.size(), 2u);
    EXPECT_EQ(TextOf(drawer.draws[0].texture), "s0t0"); // shadow first
    // The scapegoat look swaps the bank entry (131 for 7) but keeps the picture number, so texture
    // 7 is used again.
    EXPECT_EQ(TextOf(drawer.draws[1].texture), "s131t7");

    leader->status.displayFlags = kDisplayInGap | kDisplayShadow;
    drawer.ClearRecords();
    leader->Draw(drawer, {0, 0});
    // Inside a gap one picture replaces the figure, and the shadow is dropped even though its flag
    // is set.
    ASSERT_EQ(drawer.draws.size(), 1u);
    EXPECT_EQ(TextOf(drawer.draws[0].texture), "gap");
    EXPECT_FLOAT_EQ(drawer.draws[0].source.left, 896.0f);
}

TEST_F(CActorTest, AFloatingActorIsDrawnRaisedAboveItsShadow)
{
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    leader->SetPosition(300, 200);
    leader->status.displayFlags = kDisplayShadow;
    leader->AddCondition(Float, -1);
    const FloatCondition* floating = leader->FindFloatCondition();
    ASSERT_NE(floating, nullptr);
    leader->conditions.UpdateIcons(0.3f); // the hover swings with its own clock
    const float height = floating->Height();
    // At height zero the final comparison would hold without any raising, so the test stops here
    // in that case.
    ASSERT_GT(height, 0.0f);
    drawer.ClearRecords();
    leader->Draw(drawer, {0, 0});
    ASSERT_EQ(drawer.draws.size(), 2u);
    // Screen y grows downwards, so the raised figure has the smaller bottom edge.
    EXPECT_FLOAT_EQ(drawer.draws[0].destination.bottom - drawer.draws[1].destination.bottom, height)
        << "the shadow stays on the floor, the figure hovers";
}

TEST_F(CActorTest, NamesAndSpeed)
{
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    CActor* imp = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    EXPECT_STREQ(imp->GetName(), "Imp");
    leader->conditions.SetActive(Blind, true);
    // Blindness of the leader hides the names of others but not its own.
    EXPECT_STREQ(imp->GetName(), "？？？");
    EXPECT_STREQ(leader->GetName(), "Hero");
    // Lifted again, so that the next hidden name can only come from Stealth.
    leader->conditions.SetActive(Blind, false);
    imp->conditions.SetActive(Stealth, true);
    EXPECT_STREQ(imp->GetName(), "？？？");
    // The leader's Clairvoyance overrides the Stealth that is still active on the target.
    leader->conditions.SetActive(Clairvoyance, true);
    EXPECT_STREQ(imp->GetName(), "Imp");
    imp->status.displayFlags = kDisplayYukkuri;
    // A borrowed look brings its own fixed name in place of the one from the script.
    EXPECT_STREQ(imp->GetName(), "ゆっくり霊夢");
    imp->status.displayFlags = kDisplayScapegoat;
    EXPECT_STREQ(imp->GetName(), "さなえモドキ");

    EXPECT_EQ(imp->GetSpeed(), 100);
    imp->conditions.SetActive(Slow, true);
    EXPECT_EQ(imp->GetSpeed(), 50);
    // Slow is still active here, so Quick takes precedence instead of the two evening out at 100.
    imp->conditions.SetActive(Quick, true);
    EXPECT_EQ(imp->GetSpeed(), 200);
}

TEST_F(CActorTest, HeldWeaponShowsItsSpriteUntilUnequipped)
{
    FakeActorItemHost items;
    manager.ActorKind().run.items = &items;
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    FakeActorItem sword;
    sword.category = kItemWeapon;
    // The holder must be the leader, since an item nobody holds is refused with the same result of
    // 0.
    sword.holder = leader;
    sword.texType = 1;
    sword.effectId = 0;
    ASSERT_EQ(leader->EquipWeapon(items.Make(sword)), 0);
    ASSERT_NE(leader->GetWeaponSprite(), nullptr);
    EXPECT_EQ(TextOf(leader->GetWeaponSprite()->TryGetTexture(0)), "w1");
    ASSERT_NE(leader->GetWeaponEffect(), nullptr);
    EXPECT_EQ(TextOf(leader->GetWeaponEffect()->TryGetTexture(0)), "e0");
    leader->UnequipWeapon();
    EXPECT_EQ(leader->GetWeaponSprite(), nullptr);
    EXPECT_EQ(leader->GetWeaponEffect(), nullptr);
    // Unequipping has to give the texture back as well as hide the sprite, or the bank would keep
    // an entry for every weapon ever worn.
    EXPECT_EQ(manager.GetBank(CGameObjManager::kWeaponBank)->GetCount(), 0);
}

// A behaviour that counts how often it was made and asked for its attacks.
struct BehaviourCounts {
    int made = 0;
    int attacksBuilt = 0;
};
// Global because the factory lambda captures nothing and can reach the counts only this way.
BehaviourCounts behaviourCounts;

class CountingBehaviour : public IActorImpl {
public:
    using IActorImpl::IActorImpl;
    void BuildAttacks() override { ++behaviourCounts.attacksBuilt; }
};

TEST_F(CActorTest, SetActorTypeRebuildsOnlyWhenChangedOrForced)
{
    behaviourCounts = {};
    // Installed before the actor is made, since creation already asks the factory for a behaviour.
    CActor::SetBehaviourFactory([](std::int32_t, CActor& actor) -> std::unique_ptr<IActorImpl> {
        ++behaviourCounts.made;
        return std::make_unique<CountingBehaviour>(actor);
    });
    CActor* imp = manager.CreateActor(5, 0, kActorEnemy, 0, 0);
    ASSERT_EQ(behaviourCounts.made, 1);
    IActorImpl* first = imp->GetBehaviour();
    // Sleep and the low HP are markers: a rebuild wipes both, so their survival proves that the
    // unforced call returned early.
    imp->conditions.SetActive(Sleep, true);
    imp->status.hp = 3;

    imp->SetActorType(0, false); // unchanged: nothing happens
    EXPECT_EQ(imp->GetBehaviour(), first);
    EXPECT_TRUE(imp->conditions.IsActive(Sleep));
    EXPECT_EQ(imp->status.hp, 3);

    imp->SetActorType(0, true); // forced: everything is rebuilt
    EXPECT_EQ(behaviourCounts.made, 2);
    // The new behaviour is asked for its attacks again, once for each time one is made.
    EXPECT_EQ(behaviourCounts.attacksBuilt, 2);
    EXPECT_FALSE(imp->conditions.IsActive(Sleep));
    EXPECT_EQ(imp->status.hp, imp->status.GetMaxHp());
    EXPECT_STREQ(imp->status.name, "Imp5");
    // The factory is static, so it is removed for the tests that follow.
    CActor::SetBehaviourFactory(nullptr);
}

TEST_F(CActorTest, HeldWeaponDrawsOneHalfOfItsPictureAtTheHand)
{
    FakeActorItemHost items;
    // Type 3 gets two rows, numbers 0 and 1, which makes row 2 in the last case a missing one.
    items.Rows[{kHeldWeapon, 3}] = {HeldItemRow{}, HeldItemRow{}};
    manager.ActorKind().run.items = &items;
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    leader->SetScale(2, 2);
    leader->rotation = 0.5f;
    ASSERT_EQ(leader->EquipWeapon(items.Make({.category = kItemWeapon, .holder = leader, .texType = 1})), 0);
    HeldItemKeyFrame frames[2];
    frames[0] = {.x = 10, .y = -20, .scaleX = 1.5f, .scaleY = 1.5f, .rotation = 0.25f, .layer = -1, .flags = kHeldRightHalf};
    frames[1] = {.x = -4, .y = 6, .layer = 1, .flags = kHeldLeftHalf};
    const HeldItemKeyFrameSet set{frames, 2};

    struct Case {
        std::int32_t counter, layer, row;
        bool drawn;
        // Left at zero in the cases that draw nothing, where these values are never compared.
        float left = 0, right = 0, pivotX = 0, pivotY = 0, x = 0, y = 0, scale = 0, angle = 0;
    };
    // The fake picture is 64 x 64: each half is 32 wide, from one texel in.
    const Case cases[] = {
        {2, -1, 1, true, 33, 65, 116.5f, 181.3f, 110, 180, 3, 0.75f},
        {3, 1, 0, true, 1, 33, 138.8f, 180.5f, 96, 206, 2, 0.5f},
        {3, -1, 0, false},  // that frame lies behind the body
        {0, -1, 2, false},  // the type has no third row
    };
    for (const Case& c : cases) {
        drawer.ClearRecords();
        DrawHeldItemFrame(drawer, *leader, kHeldWeapon, 3, c.row, c.layer, set, c.counter, 100, 200);
        // Checked fatally, because the code below indexes the first draw.
        ASSERT_EQ(drawer.draws.size(), c.drawn ? 1u : 0u) << c.counter << " " << c.layer;
        if (!c.drawn)
            continue;
        const auto& draw = drawer.draws[0];
        EXPECT_EQ(TextOf(draw.texture), "w1");
        EXPECT_EQ(draw.source.left, c.left);
        EXPECT_EQ(draw.source.right, c.right);
        EXPECT_EQ(draw.source.top, 1);
        EXPECT_EQ(draw.source.bottom, 65);
        EXPECT_EQ(draw.pivotX, c.pivotX);
        EXPECT_EQ(draw.pivotY, c.pivotY);
        EXPECT_EQ(draw.destination.left, c.x);
        EXPECT_EQ(draw.destination.top, c.y);
        EXPECT_EQ(draw.scaleX, c.scale);
        EXPECT_FLOAT_EQ(draw.angle, c.angle);
    }
    drawer.ClearRecords();
    // With no frames there is nothing for counter 7 to wrap to, so the call must return before it
    // picks one.
    DrawHeldItemFrame(drawer, *leader, kHeldWeapon, 3, 0, 1, HeldItemKeyFrameSet{}, 7, 100, 200);
    EXPECT_TRUE(drawer.draws.empty()); // an empty set draws nothing
}

TEST_F(CActorTest, HeldWeaponIsNotDrawnWhileItsPictureLoads)
{
    // This test needs real worker threads, because the draw has to happen while a load is still
    // under way.
    WorkerThreadPool::Create();
    {
        FakeActorItemHost items;
        items.Rows[{kHeldWeapon, 0}] = {HeldItemRow{}};
        manager.ActorKind().run.items = &items;
        CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
        const HeldItemKeyFrameSet standing = HeldItemKeyFrames::Weapon(4, false);
        ASSERT_EQ(standing.count, 1);
        // Asking for the frame's own layer rules out a layer mismatch as the reason for the empty
        // first draw.
        const std::int32_t layer = standing.frames[0].layer;
        // Closed before the weapon is equipped, so that its texture load is sure to get stuck.
        renderer->textures->CloseGate();
        ASSERT_EQ(leader->EquipWeapon(items.Make({.category = kItemWeapon, .holder = leader, .texType = 1})), 0);
        renderer->textures->WaitForWaiter(); // the worker holds the weapon's bank entry
        // The worker is blocked at this point, so a draw that waited for the picture would hang;
        // it has to give up at once.
        DrawHeldItemFrame(drawer, *leader, kHeldWeapon, 0, 0, layer, standing, 0, 0, 0);
        EXPECT_TRUE(drawer.draws.empty());
        renderer->textures->OpenGate();
        // The load finishes on another thread, so the second draw must not come before the pool is
        // idle.
        WorkerThreadPool::WaitIdle();
        DrawHeldItemFrame(drawer, *leader, kHeldWeapon, 0, 0, layer, standing, 0, 0, 0);
        EXPECT_EQ(drawer.draws.size(), 1u);
        // The weapon and the actors are released inside this scope, while the item host and the
        // worker pool both still exist.
        leader->UnequipWeapon();
        manager.ClearAll(false);
    }
    WorkerThreadPool::Destroy();
}

} // namespace
