// The real program, headless, on content a designer got wrong: each row changes one chunk of
// the home dungeon's pack (or of the characters' status pack) that a new game reads first. A
// refused description is said, naming its pack, chunk and field, and the program goes back to
// the title; a value the game falls back from, or a script function that fails during play, is
// said once on stderr and the floor plays on. Either way the run ends when the test closes it:
// nothing freezes (a script that never returns is stopped by its instruction bound, whatever it
// catches) and nothing crashes.

#include "app/AppProgramFixture.h"
#include "app/CTitleScene.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeonScene.h"
#include "items/ItemLibrary.h"
#include "support/DataFileEntries.h"
#include "support/ProgramRun.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kDescriptionLoaderProgramTestConfirm = 43;

enum class Outcome { Refused, PlaysOn };

struct LoaderRow {
    const char* what;
    const char* pack;   // the script pack changed
    std::uint32_t chunk;
    const char* change; // Lua run after the chunk's own text; a leading '=' replaces the text
    Outcome outcome;
    const char* said;   // what stderr (and, for a refused dungeon, the message shown) says
    std::uint32_t playFrames = 0; // frames the floor is played (the attack key pressed) before the test closes it
    bool saidAtEachCall = false;  // an event function runs again at every talk; anything else is said once
};

// The home floor's own set-up, kept by the rows that add to it.
#define KEEP_HOME_INIT "local setUpHome = init "
// Faces the leader (who starts on (8, 8)) toward the cell below.
#define FACE_DOWN " Actor.set_direction(Dungeon.get_player_handle(), 4) "

const LoaderRow kRows[] = {
    // A dungeon chunk 0 that is refused leaves for the title as a refused floor does.
    {"an endless dungeon chunk", "dungeon11.spk", 0, "while true do end", Outcome::Refused,
     "dungeon11.spk chunk 0: the chunk ran past 10000000 instructions without returning"},
    // The bound once met raises again at the next instruction: a pcall only moves it outward.
    {"an endless loop wrapped in pcall", "dungeon11.spk", 0,
     "while true do pcall(function() while true do end end) end", Outcome::Refused,
     "dungeon11.spk chunk 0: the chunk ran past 10000000 instructions without returning"},
    {"an endless drop-row rule", "dungeon11.spk", 0,
     "function endless() while true do end end ConditionalItems = { 'endless' } TrapTable = { {10, 1, 10, {0, 0}, {0, 0}, 1} }",
     Outcome::Refused,
     "dungeon11.spk chunk 0, field TrapTable[1]: the rule \"endless\" fails: the function ran past 1000000 instructions "
     "without returning"},
    {"a dungeon chunk that does not compile", "dungeon11.spk", 0, "DungeonDesc = {", Outcome::Refused,
     "dungeon11.spk chunk 0: [string \"?\"]:"},
    {"a dungeon chunk that fails", "dungeon11.spk", 0, "error('no tables today', 0)", Outcome::Refused,
     "dungeon11.spk chunk 0: no tables today"},
    {"a floor chunk past the pack", "dungeon11.spk", 0, "DungeonDesc.floor_script_table = {{{1, 0}, 2}}",
     Outcome::Refused,
     "dungeon11.spk chunk 0, field DungeonDesc.floor_script_table[1]: chunk 2 is not a floor chunk of the pack (1 to 1)"},
    {"a negative drop weight", "dungeon11.spk", 0, "ItemDropTable = {{0, 1, 10}, {0, 2, -5}}", Outcome::Refused,
     "dungeon11.spk chunk 0, field ItemDropTable[2]: the pick weight -5 is negative"},
    {"an endless floor chunk", "dungeon11.spk", 1, "while true do end", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1: the chunk ran past 10000000 instructions without returning"},
    {"a floor chunk that sets no FloorDesc", "dungeon11.spk", 1, "=local nothing = true", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc: missing or not a table"},
    {"a negative generator weight", "dungeon11.spk", 1, "FloorDesc.generator = {{0, 5}, {1, -3}}", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc.generator[2]: the pick weight -3 is negative"},
    {"a short cell text", "dungeon11.spk", 1, "FloorDesc.level_elements = 'AAAAAAAAAAAAAAAAAAAAAA=='",
     Outcome::Refused, "dungeon11.spk chunk 1, floor 1, field FloorDesc.level_elements: holds 1 cell entries, the 30 x 16 map needs 480"},
    {"a short room text", "dungeon11.spk", 1, "FloorDesc.room_types = {'AAAAAAAAAAAAAAAAAAAAAA=='}", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc.room_types[1]: holds 1 cell entries, the 30 x 16 map needs 480"},
    {"a layer without its text", "dungeon11.spk", 1, "FloorDesc.layers[2].base64str = nil", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc.layers[2].base64str: a fixed floor's layer needs its tile text"},
    {"a start on the map's edge", "dungeon11.spk", 1, "FloorDesc.player_point = {0, 8}", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc.player_point: (0, 8) is not an inner cell of the 30 x 16 map"},
    {"a generated floor too small to lay out", "dungeon11.spk", 1,
     "FloorDesc.map_type = 0; FloorDesc.map_size = {12, 9}; FloorDesc.player_point = {-1, -1}", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc.map_size: a generated floor needs at least"},
    // The leader's status lacks its size: no leader of made-up numbers is made.
    {"a status table missing a row", "actor.spk", 51, "Status.player[3] = nil", Outcome::Refused,
     "actor.spk chunk 51, field Status.player[3]: missing or not a number"},
    // A floor script function that fails during play answers nothing: the floor plays on.
    {"an endless init", "dungeon11.spk", 1,
     KEEP_HOME_INIT "function init() setUpHome() while true do pcall(function() while true do end end) end end",
     Outcome::PlaysOn,
     "Lua error (dungeon11.spk chunk 1, floor 1, function init): the function ran past 10000000 instructions without returning"},
    {"an endless event function", "dungeon11.spk", 1,
     KEEP_HOME_INIT "function endless() while true do pcall(function() while true do end end) end end "
     "function init() setUpHome() Dungeon.set_cell_event(8, 9, 0, 1, 'endless')" FACE_DOWN "end",
     Outcome::PlaysOn,
     "Lua error (dungeon11.spk chunk 1, floor 1, function endless): the story ran past 20000000 instructions without yielding",
     120, true},
    // The goal script runs on a boss floor once an actor dies: the leader strikes a weak enemy below.
    {"an endless goal script", "dungeon11.spk", 1,
     KEEP_HOME_INIT "FloorDesc.floor_type = 1 function isAchievedGoal() while true do end end "
     "function init() setUpHome() Dungeon.create_actor(3, eActorType.Yukkuri, eActorRank.Rank01, 1, 0, 8, 9)" FACE_DOWN "end",
     Outcome::PlaysOn,
     "Lua error (dungeon11.spk chunk 1, floor 1, function isAchievedGoal): the function ran past 1000000 instructions "
     "without returning",
     1200},
    // Akyu's status script never returns: she is not made, said once, and the yard plays on.
    {"an endless status script", "actor.spk", 0, "while true do end", Outcome::PlaysOn,
     "Lua error (actor.spk): actor.spk chunk 0: the chunk ran past 10000000 instructions without returning"},
    // Fallbacks the floor plays on.
    {"generator weights all 0", "dungeon11.spk", 1, "FloorDesc.generator = {{0, 0}, {3, 0}}", Outcome::PlaysOn,
     "Warning: dungeon11.spk chunk 1, floor 1, field FloorDesc.generator: every weight is 0"},
    // 63 bytes, then a two-byte character the 64-byte field cannot hold whole (chunks are
    // written as UTF-8 and packed in Shift-JIS).
    {"a floor name past 64 bytes", "dungeon11.spk", 1,
     reinterpret_cast<const char*>(u8"FloorDesc.floor_name = 'nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn境内'"),
     Outcome::PlaysOn,
     "Warning: dungeon11.spk chunk 1, floor 1, field FloorDesc.floor_name: the text of 67 bytes is cut to 63"},
    {"a floor name that is not Shift-JIS", "dungeon11.spk", 1, "FloorDesc.floor_name = 'yard\\255'", Outcome::PlaysOn,
     "Warning: dungeon11.spk chunk 1, floor 1, field FloorDesc.floor_name: the text holds bytes that are not Shift-JIS"},
    {"a zone the picture bank lacks", "dungeon11.spk", 1, "FloorDesc.zone_id = 40", Outcome::PlaysOn,
     "Warning: dungeon11.spk chunk 1, floor 1, field FloorDesc.zone_id: zone 40 is not in dungeon11.cat: the floor has no tiles"},
    {"a character name past 32 bytes", "actor.spk", 58, "Status.npc[1] = 'ssssssssssssssssssssssssssssssssssssssss'", Outcome::PlaysOn,
     "Warning: actor.spk chunk 58, field Status.npc[1]: the name of 40 bytes is cut to 32"},
};

void PrintTo(const LoaderRow& row, std::ostream* out)
{
    *out << row.what;
}

class DescriptionLoaderProgram : public AppProgramFixture, public testing::WithParamInterface<LoaderRow> {
protected:
    /// Points the program at a copy of the built data file whose pack has the row's change.
    void UseChangedData(const LoaderRow& row)
    {
        std::vector<std::string> chunks = test::ScriptPackChunks(options_.dataFile, row.pack);
        ASSERT_GT(chunks.size(), row.chunk) << row.pack;
        std::string& chunk = chunks[row.chunk];
        chunk = row.change[0] == '=' ? std::string(row.change + 1) : chunk + "\n" + row.change + "\n";
        const std::string copy = dir_.File("morvandel4.dat");
        ASSERT_TRUE(test::WriteDataFileWithScriptPack(options_.dataFile, row.pack, chunks, copy));
        options_.dataFile = copy;
    }
};

TEST_P(DescriptionLoaderProgram, SaysWhatIsWrongAndGoesOn)
{
    const LoaderRow& row = GetParam();
    UseChangedData(row);
    InstallItemLibrary(); // as the program's entry does

    // Read and written on the game thread only.
    bool dungeonEntered = false, floorPlayed = false, backAtTitle = false, inPlayAtEnd = false;
    std::uint64_t titleFrame = 0, framesPlayed = 0;
    HeadlessRunRequest request = test::LockStepRun(options_, 60, 6000);
    // Past the opening and the title animation, "new game", then the home floor's prologue and,
    // on the floor, the attack; nothing once the title is back (a new game would start again).
    request.keysOfFrame = [&](std::uint64_t frame) {
        return frame >= 20 && frame % 20 < 2 && !backAtTitle ? std::vector<int>{kDescriptionLoaderProgramTestConfirm} : std::vector<int>{};
    };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        const auto top = game.GetSceneController()->GetTopScene();
        dungeonEntered = dungeonEntered || std::dynamic_pointer_cast<CDungeonScene>(top);
        if (dungeonEntered && !backAtTitle && std::dynamic_pointer_cast<CTitleScene>(top)) {
            backAtTitle = true;
            titleFrame = frame;
        }
        CDungeon* run = test::RunOf(game);
        inPlayAtEnd = run && test::FloorInPlay(*run);
        floorPlayed = floorPlayed || inPlayAtEnd;
        framesPlayed += floorPlayed ? 1 : 0;
        if ((floorPlayed && framesPlayed > row.playFrames) || (backAtTitle && frame > titleFrame + 60))
            game.RequestClose();
    };
    test::RecordedMessages().Take();
    testing::internal::CaptureStderr();
    const HeadlessRunResult result = RunHeadless(request);
    const std::string said = testing::internal::GetCapturedStderr();
    const auto shown = test::RecordedMessages().Take();

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_LT(result.framesRun, 6000u) << "the test closed the run";
    EXPECT_TRUE(dungeonEntered);
    EXPECT_NE(said.find(row.said), std::string::npos) << "stderr:\n" << said;
    if (row.outcome == Outcome::PlaysOn) {
        EXPECT_TRUE(floorPlayed);
        EXPECT_TRUE(inPlayAtEnd) << "the floor plays on";
        EXPECT_FALSE(backAtTitle);
        if (!row.saidAtEachCall) {
            EXPECT_EQ(said.find(row.said), said.rfind(row.said)) << "said once";
        }
        return;
    }
    EXPECT_TRUE(backAtTitle);
    EXPECT_FALSE(floorPlayed);
    if (std::string(row.pack) != "actor.spk") {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const auto& message) { return message.text.find(row.said) != std::string::npos; }))
            << "the player is told";
    }
}

std::string RowName(const testing::TestParamInfo<LoaderRow>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = !std::isalnum(static_cast<unsigned char>(*c));
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, DescriptionLoaderProgram, testing::ValuesIn(kRows), RowName);

} // namespace
