/*
 * Checks what happens when an actor sticks a tag to the ground: the tag's landform appears on the
 * actor's cell, a use is spent, and an unpaid tag adds to the shop debt. Two tests build the
 * action directly, let Prepare fill it and PlayAction run it, so the state can be looked at in
 * between. The sanctuary test goes through the rig's maker and the action queue instead. Results
 * are read back from the map, the logged lines, the item registry and the fake host.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CPutTagAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "items/kinds/CTagImpl.h"
#include "support/FakeFloorObject.h"

namespace {

using ItemActionSteps::NameOf;

class CPutTagActionTest : public ItemActionFloor {
protected:
    // The table is loaded on every SetUp, so the loop that calls TearDown and SetUp by hand gets
    // it back too.
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        LoadTagTable();
    }
    // The drop value is the tag's number of uses: a tag given 2 here reads GetUses() 1 after one
    // placement.
    CTagImpl* GiveTag(CActor& actor, std::int32_t kind, std::int32_t uses)
    {
        auto* tag = dynamic_cast<CTagImpl*>(Give(actor, Tag, kind));
        EXPECT_NE(tag, nullptr);
        if (tag)
            tag->SetDropValue(uses);
        return tag;
    }
    IGameObj* LandformAt(GridPoint at) const { return rig->map.GetCell(at.x, at.y)->Occupant(kGameObjLandform); }
};

const std::vector<std::string> kPutTagActionTestRoom = {"HHHHH", "H@..H", "HHHHH"};

TEST_F(CPutTagActionTest, TheTagBecomesItsLandformUnderfoot_EachTimeCostsAUseAndAnUnpaidOneAUsesPrice)
{
    Build(kPutTagActionTestRoom);
    CActor& leader = Actor('@');
    CTagImpl* tag = GiveTag(leader, CTagImpl::SilenceTag, 2);
    tag->SetUnpaid();
    const std::string name = NameOf(tag);
    CPutTagAction action(&leader, tag, nullptr);
    ASSERT_TRUE(Prepare(action));
    EXPECT_EQ(Sounds(action), (std::vector<std::int32_t>{157}));
    EXPECT_EQ(LandformAt(leader.cell), nullptr) << "placed when the presentation reaches it";
    PlayAction(action);
    IGameObj* landform = LandformAt(leader.cell);
    ASSERT_NE(landform, nullptr);
    EXPECT_EQ(rig->host.LandformKind(landform), CPutTagAction::kFirstTagLandform + CTagImpl::SilenceTag);
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(leader.GetName()) + "は" + name + "を地面に貼りつけた。"}));
    EXPECT_EQ(tag->GetUses(), 1);
    EXPECT_EQ(rig->host.ShopDebt, kTagUsePrice) << "one use's price, not the tag's";
    EXPECT_TRUE(Registered(tag));

    // The last use: the tag is gone, and a cell that has a landform refuses the next one.
    leader.cell = {2, 1};
    // The first cell now holds a landform and would refuse the tag, so the leader moves to the
    // free cell on its right.
    rig->map.MoveObjectToCell(2, 1, &leader);
    CPutTagAction last(&leader, tag, nullptr);
    ASSERT_TRUE(Prepare(last));
    PlayAction(last);
    EXPECT_FALSE(Registered(tag));
    CTagImpl* other = GiveTag(leader, CTagImpl::FreezeTag, 1);
    CPutTagAction refused(&leader, other, nullptr);
    // A refusal still prepares successfully, because its line has to be played; it costs no use.
    ASSERT_TRUE(Prepare(refused));
    PlayAction(refused);
    EXPECT_EQ(Lines().back(), "ここには、貼ることができない！");
    EXPECT_EQ(other->GetUses(), 1);
}

TEST_F(CPutTagActionTest, FrozenOrCursedTagsAreRefusedWithTheirLine)
{
    const struct {
        std::uint16_t status;
        const char* line;
        std::vector<std::int32_t> sounds;
    } cases[] = {
        {0x08, "%sは凍っていて、貼りつけることができない！", {}},
        {0x02, "%sは呪われていて、貼りつけることができない！", {226}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The framework has already run SetUp once, so each case first takes that floor down and
        // then starts with an empty log and map.
        TearDown();
        SetUp();
        Build(kPutTagActionTestRoom);
        CActor& leader = Actor('@');
        CTagImpl* tag = GiveTag(leader, CTagImpl::SilenceTag, 3);
        tag->SetStatus(c.status);
        CPutTagAction action(&leader, tag, nullptr);
        ASSERT_TRUE(Prepare(action));
        EXPECT_EQ(Sounds(action), c.sounds);
        PlayAction(action);
        EXPECT_EQ(Lines(), (std::vector<std::string>{TimedSteps::Format(c.line, NameOf(tag).c_str())}));
        EXPECT_EQ(LandformAt(leader.cell), nullptr);
        EXPECT_EQ(tag->GetUses(), 3);
    }
}

TEST_F(CPutTagActionTest, ASanctuaryTagIsRaisedWide_ItsSlotQueuesTheAction)
{
    Build(kPutTagActionTestRoom);
    CActor& leader = Actor('@');
    CTagImpl* tag = GiveTag(leader, CTagImpl::SanctuaryTag, 1);
    // The maker only queues the action; nothing is on the ground until Play runs the queue.
    ASSERT_TRUE(rig->makers.putTag(&leader, tag, nullptr));
    Play();
    IGameObj* landform = LandformAt(leader.cell);
    ASSERT_NE(landform, nullptr);
    ASSERT_EQ(rig->host.Activated.size(), 1u);
    EXPECT_EQ(rig->host.Activated.front().first, landform);
    EXPECT_TRUE(rig->host.Activated.front().second);
    EXPECT_FALSE(Registered(tag));
}

} // namespace
