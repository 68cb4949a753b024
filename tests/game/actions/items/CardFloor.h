#pragma once
// A floor for the spell cards: the item action floor with a card table (every kind buys for
// 100 x (kind + 1) and sells for a quarter; the kinds that act on a chosen item ask for one)
// and a way to declare a card through the real use action and play it out.

#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CUseItemAction.h"
#include "support/RecordingTurnHooks.h"

class CardFloor : public ItemActionFloor {
protected:
    static constexpr const char* kCardLua = R"(
Desc = {}
for k = 1, 41 do Desc[k] = { 1, 0, {}, {{100 * k, 25 * k}}, 1 } end
for _, k in ipairs({2, 5, 6, 7, 15}) do Desc[k + 1][5] = 3 end
)";

    void SetUp() override
    {
        ItemActionFloor::SetUp();
        ASSERT_TRUE(RunDescChunk(kCardChunk, kCardLua));
    }

    /// Routes the deaths the cards hand to the turn loop into `deaths`.
    void RecordDeaths() { rig->objects.ActorKind().run.turns = &deaths; }

    /// The user declares the card (on a chosen item or none) and the whole list plays out;
    /// the lines logged from the declaration on.
    std::vector<RecordingMessageWindow::Line> Declare(CActor& user, IItemImpl* card, IItemImpl* chosen = nullptr)
    {
        const std::size_t before = rig->log.lines.size();
        CUseItemAction action(&user, card, chosen, nullptr);
        EXPECT_TRUE(Prepare(action));
        EXPECT_GT(PlayAction(action), 0);
        return {rig->log.lines.begin() + static_cast<std::ptrdiff_t>(before), rig->log.lines.end()};
    }
    /// The same, answering the texts only.
    std::vector<std::string> DeclareTexts(CActor& user, IItemImpl* card, IItemImpl* chosen = nullptr)
    {
        std::vector<std::string> texts;
        for (const auto& line : Declare(user, card, chosen))
            texts.push_back(line.text);
        return texts;
    }
    /// The user declares the card through the action queue, which plays until it and every
    /// action started beside it are done.
    void DeclareQueued(CActor& user, IItemImpl* card, IItemImpl* chosen = nullptr)
    {
        rig->objects.ActorKind().run.actionQueue = &rig->actions;
        rig->actions.PushAction(new CUseItemAction(&user, card, chosen, nullptr));
        Play();
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    RecordingTurnHooks deaths;
};
