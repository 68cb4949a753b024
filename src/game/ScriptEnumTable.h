#pragma once
// The enumeration tables the game publishes to its Lua states by name: each maps its member
// names to 0, 1, 2 ... in order and has one more key, its count key, holding the number of
// members. The status scripts' state and the dungeon run's state publish sets of them.

#include <cstdint>
#include <span>
#include <string_view>

struct lua_State;

struct ScriptEnumTable {
    /// The table of that global name, or null when the game publishes none by that name.
    static const ScriptEnumTable* Find(std::string_view tableName);

    /// Sets the global of the table's name to a new table of its members and its count key;
    /// replaces an older global of that name.
    void Register(lua_State* state) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(names.size()); }

    const char* name;
    const char* countKey;
    std::span<const char* const> names;
};
