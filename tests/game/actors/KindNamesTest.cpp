// The names the game's own status scripts give every kind in every role, read from the data
// file: every fight line and message names an actor by it, so it reads as the game's other
// texts do, never as the kind's spelled-out identifier.

#include "app/eActorType.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "platform/TextEncoding.h"
#include "support/DataFileEntries.h"
#include "support/ProgramDataFile.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

TEST(KindNames, EveryKindInEveryRoleIsNamedWithoutLatinLetters)
{
    // The data file's status scripts alone: an actor is named by its script, and without the
    // picture banks beside it no kind's sheets are read while its actors are made.
    std::vector<kfapack::PackEntry> entries = test::ReadDataFileEntries(Kavra::Testing::ProgramDataFilePath());
    const kfapack::PackEntry* scripts = test::FindEntry(entries, "actor.spk");
    ASSERT_NE(scripts, nullptr) << Kavra::Testing::ProgramDataFilePath();
    const TestDataArchive archive({{"actor.spk", scripts->data}});
    entries.clear();
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    ASSERT_TRUE(manager.LoadResources(0, nullptr));
    struct Role {
        std::int32_t category, rank;
        const char* what;
    };
    const Role roles[] = {
        {kActorEnemy, 0, "enemy rank 1"}, {kActorEnemy, 1, "enemy rank 2"}, {kActorEnemy, 2, "enemy rank 3"},
        {kActorEnemy, 3, "enemy rank 4"}, {kActorEnemy, 4, "enemy rank 5"}, {kActorEnemy, 5, "enemy rank 6"},
        {kActorEnemy, kBossRank, "boss"},  {kActorFriend, 0, "partner"},     {kActorNonPlayer, 0, "character"},
    };
    for (std::int32_t kind = 0; kind <= static_cast<std::int32_t>(eActorType::BossYamame); ++kind)
        for (const Role& role : roles) {
            CActor* actor = manager.CreateActor(1, role.rank, role.category, kind, 0);
            ASSERT_NE(actor, nullptr) << "kind " << kind << ", " << role.what;
            const std::string name = platform::Cp932ToUtf8(actor->GetName());
            EXPECT_FALSE(name.empty()) << "kind " << kind << ", " << role.what;
            EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                << "kind " << kind << ", " << role.what << " is named \"" << name << "\"";
            manager.Retire(actor);
        }
    manager.ClearAll(false);
}

} // namespace
