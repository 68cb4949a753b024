// The real program, headless, on content a designer got wrong: each row changes one chunk of
// the home dungeon's pack (or of the characters' status pack) that a new game reads first. A
// refused description is said, naming its pack, chunk and field, and the program goes back to
// the title; a value the game falls back from, or a script function that fails during play, is
// said once on stderr and the floor plays on. Either way the run ends when the test closes it:
// nothing freezes (a script that never returns is stopped by its instruction bound or its time
// limit, whatever it catches; one that piles up memory by the state's memory limit; the game reads
// script tables raw, so no metamethod runs outside a bound) and nothing crashes. Each row runs
// under a limit of real time of its own, so a bound that regresses fails its row in seconds.

#include "app/AppProgramFixture.h"
#include "app/CTitleScene.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeonScene.h"
#include "items/ItemLibrary.h"
#include "support/DataFileEntries.h"
#include "support/ProgramRun.h"
#include "support/RecordingMessageSink.h"
#include "support/WallClockLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kDescriptionLoaderProgramTestConfirm = 43;

// No row may take longer, of real time, even under the sanitizers.
constexpr int kRowSeconds = 60;

// Refused: back to the title; PlaysOn: the floor is played; StartUpRefused: a pack the game
// reads at start-up is refused and the program stops with its failure message.
enum class Outcome { Refused, PlaysOn, StartUpRefused };

struct LoaderRow {
    const char* what;
    const char* pack;   // the script pack changed
    std::uint32_t chunk;
    const char* change; // Lua run after the chunk's own text; a leading '=' replaces the text
    Outcome outcome;
    const char* said;   // what stderr (and, for a refused dungeon, the message shown) says; null: no script error at all
    std::uint32_t playFrames = 0; // frames the floor is played (the attack key pressed) before the test closes it
    bool saidAtEachCall = false;  // an event function runs again at every talk; anything else is said once
    std::uint64_t pressEvery = 20; // frames between two presses of the confirm key once in the dungeon
    int seconds = kRowSeconds;     // the row's limit of real time
    const char* repeated = nullptr; // added after the change this many times, for a chunk text too long to write out
    std::uint32_t repeats = 0;
};

// Frames between two presses once in the dungeon for a row that presses nothing there.
constexpr std::uint64_t kNoPress = 1'000'000;
// A row whose script only meets its time limit: its 5 seconds, a library call past them, and the
// program's own start, well inside this.
constexpr int kTimeLimitRowSeconds = 30;
// No row may make the program hold this much more memory at its peak than before it.
constexpr long kRowPeakGrowthKb = 1024 * 1024;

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
    // 4,096 layers of the largest map sharing one ground text would take gigabytes of tiles:
    // the floor is refused before any is made.
    {"a fixed floor of 4096 layers", "dungeon11.spk", 1,
     "FloorDesc.map_size = {127, 127} local ground = 'AAAA' for i = 1, 17 do ground = ground .. ground end FloorDesc.level_elements = ground "
     "FloorDesc.room_types = {} FloorDesc.layers = {} for i = 1, 4096 do "
     "FloorDesc.layers[i] = {priority = 12, visibility = true, texture_id = 2, base64str = ground} end",
     Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, field FloorDesc.layers: 4096 layers of the 127 x 127 map hold 66064384 tiles, "
     "more than the 262144 a floor may hold",
     0, false, kNoPress},
    // The leader's status lacks its size: no leader of made-up numbers is made.
    {"a status table missing a row", "actor.spk", 51, "Status.player[3] = nil", Outcome::Refused,
     "actor.spk chunk 51, field Status.player[3]: missing or not a number"},
    // A floor whose set-up fails or is stopped lacks its stairs: it is refused as its chunk would be.
    {"an init stopped before its stairs", "dungeon11.spk", 1,
     KEEP_HOME_INIT "function init() while true do pcall(function() while true do end end) end setUpHome() end",
     Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, function init: the function ran past 10000000 instructions without returning"},
    {"an init that fails", "dungeon11.spk", 1, "function init() error('no stairs today', 0) end", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1, function init: no stairs today"},
    // An error that is not a text is named by its type; its __tostring (here endless) is never called.
    {"an error that is a table", "dungeon11.spk", 1,
     "error(setmetatable({}, {__tostring = function() while true do end end}))", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1: the script raised a value of type table, not a message"},
    // Lua runs a finaliser with the hooks off: no script may make a userdata that has one.
    {"a finaliser loop", "dungeon11.spk", 1,
     "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end p = nil", Outcome::Refused,
     "attempt to call global 'newproxy' (a nil value)"},
    {"a finaliser loop collected at once", "dungeon11.spk", 1,
     "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end p = nil collectgarbage()",
     Outcome::Refused, "attempt to call global 'newproxy' (a nil value)"},
    // Few instructions that each copy megabytes (here 4 MB): the time limit stops them.
    {"a big string copied without end", "dungeon11.spk", 0,
     "local s = 'x' for i = 1, 22 do s = s .. s end while true do local t = s .. 'y' end", Outcome::Refused,
     "dungeon11.spk chunk 0: the chunk ran past 5 seconds without returning"},
    // A loop around library calls that each run long (compiling 2 MB of text, sorting a million
    // numbers): the time limit stops it within a call, though a thousand instructions of it run
    // some 300 calls.
    {"a floor chunk compiling long texts in a loop", "dungeon11.spk", 1,
     "local t = '+1' for i = 1, 12 do t = t .. t end local s = 'x = 1' .. t .. ' ' for i = 1, 8 do s = s .. s end "
     "local load = loadstring while true do load(s) load(s) load(s) load(s) end",
     Outcome::Refused, "dungeon11.spk chunk 1, floor 1: the chunk ran past 5 seconds without returning", 0, false, 20,
     kTimeLimitRowSeconds},
    {"an item chunk sorting a long list in a loop", "item_desc.spk", 3,
     "local list, sort = {}, table.sort for i = 1, 2^20 do list[i] = i end "
     "while true do sort(list) sort(list) sort(list) sort(list) end",
     Outcome::StartUpRefused, "item_desc.spk chunk 3: the chunk ran past 5 seconds without returning", 0, false, 20,
     kTimeLimitRowSeconds},
    // One library call or compile that runs long by itself, with no instruction between where
    // the time limit could look: each is stopped within moments of its 5 seconds, or refused.
    // Their rows keep the common limit: Lua's own calls run minutes past it. A text of one
    // statement of 262,144 "and"s, whose compile walks a longer jump list at each.
    {"a floor chunk compiling one long and-chain", "dungeon11.spk", 1,
     "local p = ' and a' for i = 1, 18 do p = p .. p end local f = loadstring('x = a' .. p)", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1: the chunk ran past 5 seconds without returning"},
    // The chunk's own text is such a statement (2 MB), compiled before its first instruction.
    {"a floor chunk that is one long and-chain", "dungeon11.spk", 1, "local a = true x = a", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1: the chunk ran past 5 seconds without returning", 0, false, 20, kRowSeconds,
     " and a", 340'000},
    {"a floor chunk past what one compile takes", "dungeon11.spk", 1, "local a = true x = a", Outcome::Refused,
     "dungeon11.spk chunk 1, floor 1: the text to compile holds", 0, false, 20, kRowSeconds, " and a", 700'000},
    // 65,536 references to two 8 MB texts that differ only at their ends: each comparison reads
    // them whole (minutes in all).
    {"an item chunk sorting long texts", "item_desc.spk", 3,
     "local s = 'x' for i = 1, 23 do s = s .. s end local a, b = s .. 'a', s .. 'b' s = nil "
     "local list = {} for i = 1, 65536 do list[i] = i % 2 == 0 and a or b end table.sort(list)",
     Outcome::StartUpRefused, "item_desc.spk chunk 3: the chunk ran past 5 seconds without returning"},
    // A collector told to finish a whole collection at every step makes each allocation of a
    // library call cost the state's whole memory (this join took 13 s).
    {"a collector collecting at every allocation", "item_desc.spk", 3,
     "local heap = {} for i = 1, 300000 do heap[i] = {i} end "
     "collectgarbage('setpause', 0) collectgarbage('setstepmul', 0) "
     "local piece, parts = 'x', {} for i = 1, 10 do piece = piece .. piece end for i = 1, 4096 do parts[i] = piece end "
     "local all = table.concat(parts, ',')",
     Outcome::StartUpRefused, "item_desc.spk chunk 3: a collector step multiplier of 0 is outside 1 to 1000"},
    // Rules that each keep their own bound add up: every script call of one load shares its
    // 5 seconds. A thousand drop rows ask a rule of some ten milliseconds (a minute in all).
    {"a thousand slow dungeon rules", "dungeon11.spk", 0,
     "function slow() for i = 1, 200000 do local t = {} end return true end ConditionalItems = { 'slow' } "
     "ItemDropTable = {} for i = 1, 1000 do ItemDropTable[i] = {0, 1, 10, {0, 0}, {0, 0}, 1} end",
     Outcome::Refused, "dungeon11.spk chunk 0: the load's scripts ran past 5 seconds in all"},
    // A character made while its floor starts shares the floor's limit: 4,096 drop rows whose
    // rule never returns (each stopped by its own bound) refuse her, and the floor.
    {"a status whose drop rows ask an endless rule", "actor.spk", 0,
     "function endless() while true do end end ConditionalItems = { 'endless' } "
     "local rows = {} for i = 1, 4096 do rows[i] = {1, 1, 10, {0, 0}, {0, 0}, 1} end Status.npc.ItemDropTable = rows",
     Outcome::Refused, "dungeon11.spk chunk 1, floor 1, function init: the load's scripts ran past 5 seconds in all"},
    // Lists inside lists multiply: each list keeps its 4,096 rows, but the rows of one load
    // count together.
    {"shops sharing one long list", "dungeon11.spk", 0,
     "local items = {} for i = 1, 4096 do items[i] = {3, 2, 10} end "
     "for i = 1, 16 do ShopTable[i] = { item_count = { {9, 1} }, items = items } end",
     Outcome::Refused, "dungeon11.spk chunk 0: its lists hold more than the 16384 rows one load may walk in all"},
    {"help topics sharing one long list", "help.spk", 0,
     "local page = { name = 'p', text = 'p', read_flag = 0 } local pages = {} for i = 1, 4096 do pages[i] = page end "
     "local topic = { name = 't', num_info = 4096, infos = pages } for i = 1, 256 do Help[i] = topic end num_items = 256",
     Outcome::StartUpRefused, "help.spk chunk 0: its lists hold more than the 16384 rows one load may walk in all"},
    {"weapons sharing one long rank list", "item_desc.spk", 0,
     "local ranks = {} for i = 1, 4096 do ranks[i] = Desc.Ranks[1][1] end "
     "for k = 1, 28 do Desc[k][1] = 4096 Desc.Ranks[k] = ranks end",
     Outcome::StartUpRefused,
     "item_desc.spk, chunk 0 (weapons): its lists hold more than the 16384 rows one load may walk in all"},
    // Memory piled up without end: the state's memory limit refuses it.
    {"a string doubled 40 times", "dungeon11.spk", 0, "local s = 'x' for i = 1, 40 do s = s .. s end", Outcome::Refused,
     "dungeon11.spk chunk 0: not enough memory"},
    {"a huge table.concat in an item chunk", "item_desc.spk", 3,
     "local piece, parts = 'x', {} for i = 1, 20 do piece = piece .. piece end for i = 1, 4096 do parts[i] = piece end "
     "local all = table.concat(parts)",
     Outcome::StartUpRefused, "item_desc.spk chunk 3: not enough memory"},
    // A bound met inside a coroutine the script resumed is said, though the script returned.
    {"a bound met in a resumed coroutine", "dungeon11.spk", 1,
     KEEP_HOME_INIT "FloorDesc.floor_type = 1 function isAchievedGoal() "
     "coroutine.resume(coroutine.create(function() while true do end end)) end "
     "function init() setUpHome() Dungeon.create_actor(3, eActorType.Yukkuri, eActorRank.Rank01, 1, 0, 8, 9)" FACE_DOWN "end",
     Outcome::PlaysOn,
     "Lua error (dungeon11.spk chunk 1, floor 1, function isAchievedGoal): the function ran past 1000000 instructions "
     "without returning",
     1200},
    // A story that only yields ends with its whole run's bound, and the floor goes to the player.
    {"a prologue yielding for ever", "dungeon11.spk", 1, "function prologue() while true do coroutine.yield() end end",
     Outcome::PlaysOn,
     "Lua error (dungeon11.spk chunk 1, floor 1, function prologue): the story ran past 100000000 instructions in all",
     0, false, 4},
    // The game reads description and status tables raw: a metamethod of theirs never runs.
    {"an __index loop on a floor description", "dungeon11.spk", 1,
     "setmetatable(FloorDesc, {__index = function() while true do end end})", Outcome::PlaysOn, nullptr},
    {"an __index error on a floor description", "dungeon11.spk", 1,
     "setmetatable(FloorDesc, {__index = function(t, k) error('no field ' .. k) end})", Outcome::PlaysOn, nullptr},
    {"an __index loop on a status row", "actor.spk", 0,
     "setmetatable(Status.npc, {__index = function() while true do end end})", Outcome::PlaysOn, nullptr},
    {"an __index error on a status row", "actor.spk", 0,
     "setmetatable(Status.npc, {__index = function(t, k) error('no field ' .. k) end})", Outcome::PlaysOn, nullptr},
    // A floor script function that fails during play answers nothing: the floor plays on.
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
    // Lua may count a list with holes as long as its last power-of-two key: her drop list (built
    // with its keys given) claims 268,435,456 rows for 29 entries, and she is refused rather
    // than walked through.
    {"a status drop list with holes", "actor.spk", 0,
     "local src = 'return {' for i = 0, 28 do src = src .. '[' .. 2^i .. '] = {1, 1, 10}, ' end "
     "Status.npc.ItemDropTable = loadstring(src .. '}')()",
     Outcome::PlaysOn,
     "Lua error (actor.spk): actor.spk chunk 0, field Status.npc.ItemDropTable: counts 268435456, more than the 4096 a "
     "script may ask for"},
    // No key ends an unskippable wait: a prologue that waits for ever waits a minute, and the
    // floor goes to the player without a key pressed.
    {"an unskippable prologue wait without end", "dungeon11.spk", 1,
     "function prologue() AdvSys.wait(1e30, true) coroutine.yield() end", Outcome::PlaysOn,
     "Warning: dungeon11.spk chunk 1, floor 1, function prologue: an unskippable wait of 1e+30 seconds waits 60", 0,
     false, kNoPress},
    // Waits each inside the limit, without end: the story's unskippable waits take a minute in
    // all, then wait no more, and the floor comes once the story's run is spent.
    {"unskippable prologue waits without end", "dungeon11.spk", 1,
     "function prologue() while true do AdvSys.wait(59, true) coroutine.yield() end end", Outcome::PlaysOn,
     "Warning: dungeon11.spk chunk 1, floor 1, function prologue: the story's unskippable waits pass 60 seconds in "
     "all: the rest are not waited",
     0, false, kNoPress},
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

// The most memory the program has held at once so far, in kB.
long PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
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
        for (std::uint32_t i = 0; i < row.repeats; ++i)
            chunk += row.repeated;
        const std::string copy = dir_.File("morvandel4.dat");
        ASSERT_TRUE(test::WriteDataFileWithScriptPack(options_.dataFile, row.pack, chunks, copy));
        options_.dataFile = copy;
    }
};

TEST_P(DescriptionLoaderProgram, SaysWhatIsWrongAndGoesOn)
{
    const LoaderRow& row = GetParam();
    const test::WallClockLimit limit(std::string("the loader row \"") + row.what + "\"", row.seconds);
    UseChangedData(row);
    InstallItemLibrary(); // as the program's entry does
    const long peakBefore = PeakMemoryKb();

    // Read and written on the game thread only.
    bool dungeonEntered = false, floorPlayed = false, backAtTitle = false, inPlayAtEnd = false;
    std::uint64_t titleFrame = 0, framesPlayed = 0;
    HeadlessRunRequest request = test::LockStepRun(options_, 60, 6000);
    // Past the opening and the title animation, "new game", then the home floor's prologue and,
    // on the floor, the attack; nothing once the title is back (a new game would start again).
    request.keysOfFrame = [&](std::uint64_t frame) {
        const std::uint64_t every = dungeonEntered ? row.pressEvery : 20;
        return frame >= 20 && frame % every < 2 && !backAtTitle ? std::vector<int>{kDescriptionLoaderProgramTestConfirm} : std::vector<int>{};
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

    EXPECT_LT(PeakMemoryKb() - peakBefore, kRowPeakGrowthKb) << "the program held gigabytes for a script";
    if (row.said)
        EXPECT_NE(said.find(row.said), std::string::npos) << "stderr:\n" << said;
    else
        EXPECT_EQ(said.find("Lua error"), std::string::npos) << "stderr:\n" << said;
    if (row.outcome == Outcome::StartUpRefused) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_FALSE(dungeonEntered);
        return;
    }
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_LT(result.framesRun, 6000u) << "the test closed the run";
    EXPECT_TRUE(dungeonEntered);
    if (row.outcome == Outcome::PlaysOn) {
        EXPECT_TRUE(floorPlayed);
        EXPECT_TRUE(inPlayAtEnd) << "the floor plays on";
        EXPECT_FALSE(backAtTitle);
        if (row.said && !row.saidAtEachCall) {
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
