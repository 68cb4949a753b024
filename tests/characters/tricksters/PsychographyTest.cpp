// Hatate's spirit photography on the registry's real items: the photographed item comes out
// identified and the line names it before and after.

#include "game/actions/items/ItemActionFloor.h"

#include "app/eActorType.h"
#include "characters/tricksters/Psychography.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackAction.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kPsychographyTestHatate = static_cast<std::int32_t>(eActorType::Hatate);

class PsychographyTest : public ItemActionFloor {
protected:
    /// Hatate photographs the leader; the lines logged.
    std::vector<std::string> Photograph(CActor& hatate, CActor& leader)
    {
        // Remembers the length of the log so that only the lines added by this attack are
        // returned.
        const std::size_t before = rig->log.lines.size();
        // Slot 1 holds the photograph; slot 0 is her first attack.
        CAttackAction action(&hatate, &leader, hatate.GetBehaviour()->GetAttack(1));
        if (Prepare(action)) {
            EXPECT_GT(PlayAction(action), 0);
        }
        std::vector<std::string> lines;
        for (std::size_t i = before; i < rig->log.lines.size(); ++i)
            lines.push_back(rig->log.lines[i].text);
        return lines;
    }
};

TEST_F(PsychographyTest, TheCarriedItemIsIdentifiedAndNamedBeforeAndAfter)
{
    Build({"HHHHHH", "H@...H", "HHHHHH"});
    CActor& leader = Actor('@');
    CActor& hatate = rig->Place(kPsychographyTestHatate, kActorEnemy, {2, 1}, 1);
    hatate.status.SetName("Hatate");
    IItemImpl* drug = Give(leader, Drug, 2);
    // The order matters: the first pass leaves the drug identified, and the second starts from
    // that state without setting it.
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "already identified" : "unidentified");
        if (!known) {
            drug->SetStatus(kItemUnidentified);
            // The shown name is refreshed after the status change, so that the name read next is
            // the unidentified one.
            drug->UpdateDisplayName();
        }
        const std::string before = drug->GetDisplayName();
        const std::vector<std::string> lines = Photograph(hatate, leader);
        EXPECT_FALSE(drug->IsUnidentified());
        const std::string after = drug->GetDisplayName();
        // The log holds one entry with a line break inside it, not two entries.
        EXPECT_EQ(lines, std::vector<std::string>{"Hatateは、" + before + "を念写した。\nもしかして：" + after});
        if (known) {
            // An item already known keeps its name, so both halves of the line show the same one.
            EXPECT_EQ(before, after);
        }
    }
}

} // namespace
