#pragma once
// A character's numbers as its status script gives them: each stat at level 1 and at level 99
// with a growth curve between, its name, sheet and size, its unique drops and talk scripts.
// The scripts are the chunks of "actor.spk", one per character kind, run in the object
// manager's script state; each sets the global table "Status".

#include "dungeon/DropRow.h"

#include <cstdint>
#include <string>
#include <vector>

class CGameObjManager;
struct ActorStatus;
struct FloatPoint;
struct lua_State;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

enum eGrowthType : std::int32_t { kGrowthLinear = 0, kGrowthInvCos = 1, kGrowthSin = 2, kGrowthHermite = 3 };

struct StatusStat {
    std::uint16_t atLevel1 = 0;
    std::uint16_t atLevel99 = 0;
    std::int32_t curve = kGrowthLinear;
};

struct StatusDefinition {
    static constexpr std::int32_t kDefaultRankCount = 7;
    static constexpr std::size_t kTalkScriptBytes = 63;

    float scale = 1.0f;
    std::int16_t texType = 0;
    std::int16_t strength = 0;
    StatusStat maxHp, attack, defence, experience;
    std::string name;
    std::int16_t rankCount = kDefaultRankCount;
    std::int32_t uniqueDropRate = 0; // percent
    std::vector<DropRow> ItemDropTable;
    std::string npcTalkScript;
    std::string friendTalkScript;
};

/// truncate(lv1 + (lv99 - lv1) x c), c the curve at t = (level - 1) / 98 in single precision.
std::int32_t LevelCurve(const StatusStat& stat, std::int32_t level);

/// Reads the global "Status" of a state that has run a status script into `def`, for an
/// actor of the category and rank. False (the definition untouched) when "Status" or the
/// category's entry is missing or malformed, a list ("ItemDropTable", "enemy") is longer
/// than the game walks, or (in a load, ScriptLoad) the drop rows take the load past its rows or
/// its rules past its time; the first field found wanting is then named in `refusal` with why
/// ("Status.enemy[3][8]: missing or not a number").
bool ReadStatusDef(lua_State* state, std::int32_t category, std::int32_t rank, StatusDefinition& def,
                   std::string* refusal = nullptr);
/// Runs chunk `type` of "actor.spk" in the manager's state and reads it, as one load of
/// script content (ScriptLoad). A chunk that fails, gives a malformed table or takes its load
/// past its limits keeps the definition as it was (talk scripts emptied) and is reported with
/// the pack, the chunk and the field; false then, with `refused` set when the pack holds the
/// chunk (the character must not be made). The manager keeps such a refusal: the same read is
/// refused at once from then on. A name that is cut or is not Shift-JIS is warned of.
bool LoadStatusDef(StatusDefinition& def, CGameObjManager& manager, std::int32_t type, std::int32_t category,
                   std::int32_t rank, bool* refused = nullptr);

/// What ApplyStatus is asked to redo besides the level.
struct ApplyFlags {
    bool full = false;
    bool typeChange = false;
    bool categoryChange = false;
};

/// Applies a definition to a status at a level (the status's category decides what is
/// taken); `scale` gets the definition's size on both axes.
void ApplyStatus(ActorStatus& status, FloatPoint& scale, const StatusDefinition& def, ApplyFlags flags,
                 std::int32_t level, std::int32_t texType);

/// A row of the definition's drop table for an enemy to carry on floor `floorIndex` (from 0),
/// or null: a roll under the unique drop rate, then a weighted pick among the rows whose
/// band holds the floor (band (0, 0) holds every floor).
const DropRow* PickUniqueDrop(const StatusDefinition& def, std::int32_t floorIndex,
                              Kavra::Random::IKavraRandomGenerator& random);

/// eFriendType 0-3 to its character kind (Suwako, Kanako, Reimu, Riduzi); -1 otherwise.
std::int32_t FriendTypeToActorType(std::int32_t friendType);
