#include "game/actors/StatusDefinition.h"

#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/ActorStatus.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/FloatPoint.h"
#include "app/ScriptManager.h"
#include "platform/TextEncoding.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr std::int32_t kMaxExperience = 9'999'999;

/// Pops nothing; true when the value at the stack top is a table.
bool IsTable(lua_State* state) { return lua_type(state, -1) == LUA_TTABLE; }

/// Pushes t[index] of the table at the stack top.
void PushIndex(lua_State* state, int index) { lua_rawgeti(state, -1, index); }

lua_Number NumberAt(lua_State* state, int index, bool& ok)
{
    PushIndex(state, index);
    if (!lua_isnumber(state, -1))
        ok = false;
    const lua_Number value = lua_tonumber(state, -1);
    lua_pop(state, 1);
    return value;
}

std::uint16_t U16(lua_Number value) { return static_cast<std::uint16_t>(std::clamp<lua_Number>(value, 0, 65535)); }

bool ReadStat(lua_State* state, int index, StatusStat& out)
{
    PushIndex(state, index);
    bool ok = IsTable(state);
    if (ok) {
        out.atLevel1 = U16(NumberAt(state, 1, ok));
        out.atLevel99 = U16(NumberAt(state, 2, ok));
        out.curve = static_cast<std::int32_t>(NumberAt(state, 3, ok));
    }
    lua_pop(state, 1);
    return ok;
}

std::string StringAt(lua_State* state, int index)
{
    char buffer[64] = {};
    LuaGetStringIndex(index, state, buffer);
    return buffer;
}

std::string StringField(lua_State* state, const char* field)
{
    char buffer[StatusDefinition::kTalkScriptBytes + 1] = {};
    LuaGetStringField(field, state, buffer);
    return buffer;
}

/// A pair {a, b} at t[index], or (0, 0) when absent.
void PairAt(lua_State* state, int index, std::int16_t& a, std::int16_t& b)
{
    PushIndex(state, index);
    if (IsTable(state)) {
        bool ok = true;
        a = static_cast<std::int16_t>(NumberAt(state, 1, ok));
        b = static_cast<std::int16_t>(NumberAt(state, 2, ok));
    }
    lua_pop(state, 1);
}

/// A conditional row keeps its weight only while its rule answers true; a rule that fails or
/// never returns answers nothing (said once: the script runs again at every creation). One
/// stopped because the load's time is spent is not at fault alone: the load says so.
bool ConditionHolds(lua_State* state, std::int32_t condition)
{
    LuaRawGlobal(state, "ConditionalItems");
    if (!IsTable(state)) {
        lua_pop(state, 1);
        return false;
    }
    lua_rawgeti(state, -1, condition);
    const char* rule = lua_tostring(state, -1);
    bool holds = false;
    if (rule) {
        LuaRawGlobal(state, rule);
        std::string why;
        if (LuaProtectedCall(state, 0, 1, ScriptCall::Rule, &why)) {
            holds = lua_toboolean(state, -1) != 0;
            lua_pop(state, 1);
        } else if (std::string spent; !ScriptLoad::CurrentPastTime(spent)) {
            LuaReportErrorOnce("actor.spk", std::string("the rule \"") + rule + "\" fails: " + why);
        }
    }
    lua_pop(state, 2);
    return holds;
}

std::string Indexed(const std::string& field, int index)
{
    return field + "[" + std::to_string(index) + "]";
}

/// Keeps the first field found wanting, with why.
bool Want(bool ok, std::string& refusal, const std::string& field, const std::string& why = "missing or not a number")
{
    if (!ok && refusal.empty())
        refusal = field + ": " + why;
    return ok;
}

/// Whether the game may walk the length Lua gives the list at the stack top (that of a list
/// with holes can be hundreds of millions); a longer one is refused under `field`.
bool ListFits(lua_State* state, const std::string& field, std::string& refusal)
{
    std::string why;
    return Want(LuaCountFits(static_cast<std::int64_t>(lua_objlen(state, -1)), why), refusal, field, why);
}

/// ListFits for a list that is walked: its rows also count against the load's budget.
bool WalkFits(lua_State* state, const std::string& field, std::string& refusal)
{
    std::string why;
    return ListFits(state, field, refusal) &&
           Want(ScriptLoad::TakeRows(static_cast<std::int64_t>(lua_objlen(state, -1)), why), refusal, field, why);
}

/// The drop rows of the list at the stack top (the field `field`); false, with the rows
/// empty, when the list is longer than the game walks.
bool ReadDropRows(lua_State* state, const std::string& field, std::vector<DropRow>& rows, std::string& refusal)
{
    rows.clear();
    if (!IsTable(state))
        return true;
    if (!WalkFits(state, field, refusal))
        return false;
    const int count = static_cast<int>(lua_objlen(state, -1));
    for (int i = 1; i <= count; ++i) {
        PushIndex(state, i);
        if (IsTable(state)) {
            bool ok = true;
            DropRow row;
            row.Category = static_cast<std::uint8_t>(NumberAt(state, 1, ok));
            row.Kind = static_cast<std::uint8_t>(NumberAt(state, 2, ok));
            row.Weight = static_cast<std::int16_t>(NumberAt(state, 3, ok));
            PairAt(state, 4, row.Min, row.Max);
            PairAt(state, 5, row.First, row.Last);
            if (lua_objlen(state, -1) > 5)
                row.Condition = static_cast<std::int32_t>(NumberAt(state, 6, ok));
            if (row.Condition > 0 && !ConditionHolds(state, row.Condition))
                row.Weight = 0;
            if (ok)
                rows.push_back(row);
        }
        lua_pop(state, 1);
        if (std::string spent; ScriptLoad::CurrentPastTime(spent)) {
            rows.clear();
            return Want(false, refusal, field, spent);
        }
    }
    return true;
}

/// Reads the stats table at the stack top (the entry `field` of "Status"); the first row or
/// number found wanting is named in `missing`.
bool ReadStats(lua_State* state, StatusDefinition& def, const std::string& field, std::string& missing)
{
    if (!Want(IsTable(state), missing, field))
        return false;
    bool ok = true;
    def.name = StringAt(state, 1);
    bool number = true;
    def.texType = static_cast<std::int16_t>(NumberAt(state, 2, number));
    ok = Want(number, missing, Indexed(field, 2)) && ok;
    number = true;
    def.scale = static_cast<float>(NumberAt(state, 3, number));
    ok = Want(number, missing, Indexed(field, 3)) && ok;
    ok = Want(ReadStat(state, 4, def.maxHp), missing, Indexed(field, 4)) && ok;
    PushIndex(state, 5);
    number = IsTable(state);
    if (number)
        def.strength = static_cast<std::int16_t>(NumberAt(state, 1, number));
    ok = Want(number, missing, Indexed(field, 5)) && ok;
    lua_pop(state, 1);
    ok = Want(ReadStat(state, 6, def.attack), missing, Indexed(field, 6)) && ok;
    ok = Want(ReadStat(state, 7, def.defence), missing, Indexed(field, 7)) && ok;
    ok = Want(ReadStat(state, 8, def.experience), missing, Indexed(field, 8)) && ok;
    LuaRawField(state, -1, "unique_drop_rate");
    def.uniqueDropRate = static_cast<std::int32_t>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    LuaRawField(state, -1, "ItemDropTable");
    ok = ReadDropRows(state, field + ".ItemDropTable", def.ItemDropTable, missing) && ok;
    lua_pop(state, 1);
    return ok;
}

const char* EntryFor(std::int32_t category)
{
    switch (category) {
    case kActorPlayer: return "player";
    case kActorFriend: return "friend";
    case kActorNonPlayer: return "npc";
    default: return "enemy";
    }
}

bool IsRankedEnemy(std::int32_t category, std::int32_t rank)
{
    return category == kActorEnemy && rank < kBossRank;
}

/// The entry of "Status" an actor of the category and rank reads, as a field name.
std::string EntryField(std::int32_t category, std::int32_t rank)
{
    if (IsRankedEnemy(category, rank))
        return Indexed("Status.enemy", std::clamp(rank, 0, kBossRank - 1) + 1);
    return std::string("Status.") + (category == kActorEnemy ? "boss" : EntryFor(category));
}

/// Warns of a name the status cannot hold as it stands.
void CheckName(const std::string& name, const std::string& where)
{
    if (name.size() > ActorStatus::kNameBytes)
        LuaWarnOnce(where + ": the name of " + std::to_string(name.size()) + " bytes is cut to " +
                    std::to_string(ShiftJisPrefixLength(name.c_str(), ActorStatus::kNameBytes)));
    if (!platform::IsValidCp932(name))
        LuaWarnOnce(where + ": the name holds bytes that are not Shift-JIS");
}

} // namespace

std::int32_t LevelCurve(const StatusStat& stat, std::int32_t level)
{
    const float t = static_cast<float>(level - 1) * 0.010204081f;
    float c = t;
    switch (stat.curve) {
    // The quarter wave in double precision, so that level 99 lands exactly on its value.
    case kGrowthInvCos: c = static_cast<float>(1.0 - std::cos(t * kHalfPi)); break;
    case kGrowthSin: c = static_cast<float>(std::sin(t * kHalfPi)); break;
    case kGrowthHermite: c = (3.0f - 2.0f * t) * t * t; break;
    default: break;
    }
    const float span = static_cast<float>(stat.atLevel99) - static_cast<float>(stat.atLevel1);
    return static_cast<std::int32_t>(static_cast<float>(stat.atLevel1) + span * c);
}

bool ReadStatusDef(lua_State* state, std::int32_t category, std::int32_t rank, StatusDefinition& def,
                   std::string* refusal)
{
    std::string missing;
    const int top = lua_gettop(state);
    StatusDefinition read = def;
    read.npcTalkScript.clear();
    read.friendTalkScript.clear();
    const std::string entry = EntryField(category, rank);
    LuaRawGlobal(state, "Status");
    bool ok = Want(IsTable(state), missing, "Status");
    if (ok && category == kActorPlayer) {
        LuaRawField(state, -1, "player");
        ok = Want(IsTable(state), missing, entry);
        if (ok) {
            read.name = StringAt(state, 1);
            read.texType = static_cast<std::int16_t>(NumberAt(state, 2, ok));
            Want(ok, missing, Indexed(entry, 2));
            read.scale = static_cast<float>(NumberAt(state, 3, ok));
            Want(ok, missing, Indexed(entry, 3));
        }
    } else if (ok) {
        if (category == kActorFriend || category == kActorNonPlayer) {
            read.npcTalkScript = StringField(state, "npc_talk_script");
            read.friendTalkScript = StringField(state, "friend_talk_script");
        }
        if (IsRankedEnemy(category, rank)) {
            LuaRawField(state, -1, "enemy");
            ok = Want(IsTable(state), missing, "Status.enemy");
            if (ok)
                lua_rawgeti(state, -1, std::clamp(rank, 0, kBossRank - 1) + 1);
        } else {
            LuaRawField(state, -1, category == kActorEnemy ? "boss" : EntryFor(category));
        }
        ok = ok && ReadStats(state, read, entry, missing);
    }
    if (ok) {
        lua_settop(state, top);
        LuaRawGlobal(state, "Status");
        LuaRawField(state, -1, "enemy");
        ok = !IsTable(state) || ListFits(state, "Status.enemy", missing);
        read.rankCount = static_cast<std::int16_t>(IsTable(state) && ok ? lua_objlen(state, -1) : 0);
    }
    if (refusal)
        *refusal = missing;
    if (ok)
        def = std::move(read);
    lua_settop(state, top);
    return ok;
}

bool LoadStatusDef(StatusDefinition& def, CGameObjManager& manager, std::int32_t type, std::int32_t category,
                   std::int32_t rank, bool* refused)
{
    def.npcTalkScript.clear();
    def.friendTalkScript.clear();
    if (refused)
        *refused = false;
    // A refused read may have spent its whole time limit: it is not spent again at every
    // creation of the character.
    if (manager.IsStatusRefused(type, category, rank)) {
        if (refused)
            *refused = true;
        return false;
    }
    // The chunk, the rules its drop rows name and the rows share one load's limits.
    const ScriptLoad load;
    ScriptManager* scripts = manager.GetScriptManager();
    lua_State* state = scripts ? scripts->GetState() : nullptr;
    const std::string chunk = "actor.spk chunk " + std::to_string(type);
    std::string refusal, why;
    bool ran = false;
    bool ok = state != nullptr;
    if (ok) {
        // A chunk that sets nothing must not leave the previous character's table behind.
        lua_pushnil(state);
        LuaRawSetGlobal(state, "Status");
        ran = manager.RunActorScript(type, &why);
        ok = ran && ReadStatusDef(state, category, rank, def, &refusal);
    }
    if (ok) {
        CheckName(def.name, chunk + ", field " + EntryField(category, rank) + "[1]");
        return true;
    }
    // A script that is there but fails or lacks a number would give a character of made-up
    // numbers: the character is not made.
    const bool present = manager.HasActorScript(type);
    if (refused)
        *refused = present;
    if (present)
        manager.KeepStatusRefused(type, category, rank);
    // Characters of a kind are made again and again: each fault is said once.
    if (!ran)
        LuaReportErrorOnce("actor.spk", chunk + ": " + (why.empty() ? "the status script is missing" : why));
    else
        LuaReportErrorOnce("actor.spk", chunk + ", field " + refusal);
    return false;
}

void ApplyStatus(ActorStatus& status, FloatPoint& scale, const StatusDefinition& def, ApplyFlags flags,
                 std::int32_t level, std::int32_t texType)
{
    status.SetName(def.name.c_str());
    status.texType = static_cast<std::uint8_t>(texType != 0 ? texType : def.texType);
    scale = {def.scale, def.scale};

    auto statAt = [level](const StatusStat& stat) {
        return level <= 0 ? static_cast<std::int32_t>(stat.atLevel1) : LevelCurve(stat, level);
    };
    auto applyPowers = [&] {
        const std::int32_t attack = LevelCurve(def.attack, level);
        status.baseAttack = static_cast<std::uint16_t>(attack >= 1 && attack <= 65535 ? attack : 65535);
        status.baseDefence = static_cast<std::uint16_t>(std::clamp(LevelCurve(def.defence, level), 0, 65535));
    };

    const std::int32_t category = status.category;
    if (category == kActorFriend) {
        if (flags.full || flags.typeChange || flags.categoryChange) {
            status.SetMaxHpBase(statAt(def.maxHp));
            status.SetHp(status.GetMaxHp());
            status.SetMaxStrength(def.strength);
            status.SetStrength(def.strength);
        } else {
            // A level change: the partner keeps what it gained beyond its curve.
            // HP follows the base's change (not the maximum's, which rate and bonus scale).
            const std::int32_t baseBefore = status.maxHpBase;
            const std::int32_t hpBefore = status.hp;
            const std::int32_t gained = status.maxHpBase - (status.level <= 0 ? def.maxHp.atLevel1 : LevelCurve(def.maxHp, status.level));
            status.SetMaxHpBase(statAt(def.maxHp) + gained);
            status.SetHp(hpBefore + (status.maxHpBase - baseBefore));
            if (status.hp == 0)
                status.SetHp(1);
        }
        applyPowers();
    } else if (category == kActorNonPlayer || category == kActorEnemy) {
        status.SetMaxHpBase(statAt(def.maxHp));
        status.SetHp(status.GetMaxHp());
        if (flags.full || level <= 0) {
            status.SetMaxStrength(def.strength);
            status.SetStrength(def.strength);
        }
        applyPowers();
        status.experience = static_cast<std::uint32_t>(std::clamp(LevelCurve(def.experience, level), 0, kMaxExperience));
        if (category == kActorEnemy && status.rank == kBossRank)
            status.raceBits |= 1u << kRaceExtraBoss;
    }

    if (level != status.level)
        status.level = static_cast<std::uint8_t>(std::clamp(level, 0, 99));

    if (status.category == kActorEnemy && status.level >= 2 && !status.HasRace(kRaceExtraBoss)) {
        // The digits always fit: the name is cut on a character boundary to make room.
        char digits[4];
        const int length = std::snprintf(digits, sizeof digits, "%d", status.level);
        const std::size_t keep = ShiftJisPrefixLength(status.name, ActorStatus::kNameBytes - length);
        std::memcpy(status.name + keep, digits, static_cast<std::size_t>(length) + 1);
    }
}

const DropRow* PickUniqueDrop(const StatusDefinition& def, std::int32_t floorIndex,
                              Kavra::Random::IKavraRandomGenerator& random)
{
    if (def.uniqueDropRate == 0 || def.ItemDropTable.empty())
        return nullptr;
    if (static_cast<std::int64_t>(random.Next() % 100) >= def.uniqueDropRate)
        return nullptr;
    auto valid = [floorIndex](const DropRow& row) {
        return (row.First == 0 && row.Last == 0) || (row.First <= floorIndex && floorIndex <= row.Last);
    };
    std::uint32_t total = 0;
    for (const DropRow& row : def.ItemDropTable)
        if (valid(row) && row.Weight > 0)
            total += static_cast<std::uint32_t>(row.Weight);
    if (total == 0)
        return nullptr;
    const std::uint32_t r = random.Next() % total;
    std::uint32_t band = 0;
    for (const DropRow& row : def.ItemDropTable) {
        if (!valid(row) || row.Weight <= 0)
            continue;
        band += static_cast<std::uint32_t>(row.Weight);
        if (r < band)
            return &row;
    }
    return nullptr;
}

std::int32_t FriendTypeToActorType(std::int32_t friendType)
{
    static constexpr std::int32_t kKinds[] = {58, 18, 45, 30};
    return friendType >= 0 && friendType < 4 ? kKinds[friendType] : -1;
}
