/*
 * Checks putting equipment on and off through one table of cases. A case describes what is worn,
 * what is chosen and which of them is cursed or frozen, followed by the expected message, sounds
 * and weapon in hand. The loop builds a new floor for each row, prepares and plays one equip
 * action and compares the outcome. Refusals also prepare and play, since they have a message to
 * show.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CEquipAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"

using ItemActionSteps::NameOf;

namespace {

using CEquipActionTest = ItemActionFloor;

TEST_F(CEquipActionTest, PutsOnTakesOffOrRefusesByWhatIsWornAndWhatIsChosen)
{
    struct Case {
        const char* what;
        bool wearFirst, chooseWorn, wornCursed, chosenCursed, chosenFrozen;
        const char* line; // %s the chosen item, or the worn one for a refusal
        std::vector<std::int32_t> sounds;
        bool wearsChosen, wearsOld;
    };
    const Case cases[] = {
        {"take off the worn one", true, true, false, false, false, "%sをはずした。", {17}, false, false},
        {"the worn one is cursed", true, true, true, false, false, "%sは呪われていて、はずすことができない！", {226}, true, true},
        {"a cursed worn one blocks a change", true, false, true, false, false, "%sは呪われていて、はずすことができない！", {226}, false, true},
        {"replace the worn one", true, false, false, false, false, "%sを装備した。", {17}, true, false},
        {"a cursed new one", false, false, false, true, false, "%sを装備した。\nなんと、%sは呪われていた！", {226}, true, false},
        {"a frozen new one", false, false, false, false, true, "%sは凍っていて、装備することができない！", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Build({"HHHH", "H@.H", "HHHH"});
        CActor& leader = Actor('@');
        IItemImpl* old = Give(leader, Weapon, 0);
        // Choosing the worn weapon is how an actor takes it off, so in those rows old and chosen
        // are the same object.
        IItemImpl* chosen = c.chooseWorn ? old : Give(leader, Weapon, 1);
        if (c.wearFirst)
            leader.EquipWeapon(old);
        // The curse is put on after the weapon has been equipped, so it bears on the action under
        // test and not on the setup.
        if (c.wornCursed)
            old->SetStatus(0x02);
        if (c.chosenCursed)
            chosen->SetStatus(0x02);
        if (c.chosenFrozen)
            chosen->SetStatus(0x08);
        // A refusal over a cursed weapon names the worn one, even when another was chosen. The
        // name is read after the status changes and before the action runs.
        const std::string named = NameOf(c.wornCursed ? old : chosen);
        CEquipAction action(&leader, chosen);
        ASSERT_TRUE(Prepare(action));
        EXPECT_EQ(Sounds(action), c.sounds);
        EXPECT_GT(PlayAction(action), 0);
        // The name is passed twice because the line for a cursed new weapon uses it twice. The
        // other lines take it once and leave the second argument unused.
        EXPECT_EQ(Lines(), (std::vector<std::string>{TimedSteps::Format(c.line, named.c_str(), named.c_str())}));
        EXPECT_EQ(leader.GetWeapon() == chosen, c.wearsChosen);
        // If the worn weapon was chosen, the check above has already covered it.
        if (!c.chooseWorn) {
            EXPECT_EQ(leader.GetWeapon() == old, c.wearsOld);
        }
    }
}

} // namespace
