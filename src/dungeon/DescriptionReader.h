#pragma once
// Checked reading of the description tables of a dungeon's script pack. Every accessor reads
// one field of the table on the stack top by the type rules of the descriptions: a missing
// field or one of another type takes the caller's default. Fields are read raw: a script's
// metamethods never run from here, outside any bound. Refusals (a required field
// missing, a value out of range) are kept as one message naming the pack, the chunk and the
// field; the first refusal wins.

#include "app/LuaHelpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;

class DescriptionReader {
public:
    /// A reader over the state, for the chunk of that number of the named pack; a floor chunk
    /// also names the floor it is read for (numbered from 1; 0 for the dungeon's own chunk).
    DescriptionReader(lua_State* state, std::string pack, std::int32_t chunk, std::int32_t floor = 0);

    /// "<pack> chunk <n>", with ", floor <f>" for a floor chunk.
    static std::string Place(const std::string& pack, std::int32_t chunk, std::int32_t floor);

    lua_State* State() const { return state_; }
    /// True once anything was refused.
    bool Failed() const { return !error_.empty(); }
    /// The first refusal: "<place>, field <field>: <why>"; empty when none.
    const std::string& Error() const { return error_; }
    /// Keeps a refusal of the field (only the first one is kept).
    void Refuse(const std::string& field, const std::string& why);
    /// Keeps a refusal of the chunk as a whole.
    void RefuseChunk(const std::string& why);
    /// Warns once on the debug output, in the refusals' form, of a value the game falls back from.
    void Warn(const std::string& field, const std::string& why) const;

    /// Pushes the global of that name when it is a table and answers true. Nil answers false
    /// with nothing pushed; any other value is refused and answers false.
    bool PushGlobalTable(const char* name);
    /// Pushes field `key` of the table on top when it is a table and answers true. Nil answers
    /// false with nothing pushed; any other value is refused under `field` and answers false.
    bool PushTableField(const char* key, const std::string& field);
    /// The same for element `index` of the table on top.
    bool PushTableElement(std::int32_t index, const std::string& field);
    /// Pops the table pushed by one of the above.
    void Pop();

    /// A number field truncated toward zero; `absent` for nil or any other type.
    std::int64_t Number(const char* key, std::int64_t absent) const;
    /// Element `index` of the table on top as a number, truncated; `absent` when not a number.
    std::int64_t Element(std::int32_t index, std::int64_t absent) const;
    /// A boolean field; only a boolean counts, anything else gives `absent`.
    bool Boolean(const char* key, bool absent) const;
    /// A whole number, or a string that converts to one; false (out unchanged) for anything else.
    bool Integral(const char* key, std::int64_t& out) const;
    /// A string field cut to `limit` bytes on a whole Shift-JIS character; nil empties the text,
    /// other types leave it as it was. A text that is cut or is not Shift-JIS is warned of
    /// under `field`.
    void Text(const char* key, const std::string& field, std::string& text, std::size_t limit) const;
    /// Whether field `key` is a string; its text, up to `limit` bytes, is copied when it is.
    bool WholeText(const char* key, std::string& text, std::size_t limit = std::string::npos) const;
    /// The Lua length of the table on top.
    std::int32_t Length() const;
    /// The most rows a list of a description may hold: far more than any floor can use.
    static constexpr std::int32_t kMaxListRows = kMaxScriptRows;
    /// The Lua length of the list on top, its rows counted against the load's budget; a list
    /// longer than kMaxListRows is refused under `field`, one that takes the load past its
    /// budget refuses the chunk, and either reads as empty.
    std::int32_t ListLength(const std::string& field);
    /// Whether a count the description gives is one the game may act on that many times; a
    /// count past kMaxListRows is refused under `field`.
    bool CountFits(std::int64_t count, const std::string& field);

private:
    lua_State* state_;
    std::string place_; ///< "<pack> chunk <n>[, floor <f>]"
    std::string error_;
};
