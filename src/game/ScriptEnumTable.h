#pragma once
// The enumeration tables the game publishes to its Lua states by name: each maps its member
// names to 0, 1, 2 ... in order (or to the values it lists) and has one more key, its count
// key, holding the number of members. The status scripts' state and the dungeon run's state
// publish sets of them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct lua_State;

struct ScriptEnumTable {
    /// How many tables the dungeon run's state gets.
    static constexpr std::size_t kDungeonTableCount = 47;

    /// The table of that global name, or null when the game publishes none by that name.
    static const ScriptEnumTable* Find(std::string_view tableName);
    /// The tables of the dungeon run's state, in the order they are published.
    static std::span<const ScriptEnumTable> DungeonTables();

    /// Sets the global of the table's name to a new table of its members and its count key;
    /// replaces an older global of that name.
    void Register(lua_State* state) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(names.size()); }

    const char* name;
    const char* countKey;
    std::span<const char* const> names;
    /// The members' values; empty for 0, 1, 2 ... in order.
    std::span<const std::int32_t> values = {};
};

/// Sets the dungeon run's 47 enumeration tables as globals of the state, in order; each
/// replaces an older global of its name.
void ExportDungeonEnums(lua_State* state);
