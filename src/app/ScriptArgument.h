/*
 * Carries one value with a tag that tells which member holds it. The factories set both together,
 * and a reader must check `kind` before touching the union; text sits outside it because
 * std::string needs its constructor and destructor run.
 */
#pragma once
// One typed argument that the game hands to a script function.

#include <cstdint>
#include <string>

// These numbers are not Lua's LUA_T* constants (LUA_TNUMBER is 3), so they cannot be compared with
// lua_type.
enum class ScriptArgumentKind : std::int32_t {
    Nil = 0,
    Boolean = 1,
    Number = 2,
    String = 3,
    LightUserData = 8,
    Integer = 9, // pushed as a Lua integer
};

struct ScriptArgument {
    ScriptArgumentKind kind = ScriptArgumentKind::Nil;
    union {
        std::uint8_t boolean;
        double number;
        void* pointer;
        std::int32_t integer;
    } value{};
    std::string text; // the String kind's bytes

    static ScriptArgument Nil() { return {}; }
    static ScriptArgument Boolean(bool on) { ScriptArgument a; a.kind = ScriptArgumentKind::Boolean; a.value.boolean = on ? 1 : 0; return a; }
    static ScriptArgument Number(double n) { ScriptArgument a; a.kind = ScriptArgumentKind::Number; a.value.number = n; return a; }
    static ScriptArgument String(std::string s) { ScriptArgument a; a.kind = ScriptArgumentKind::String; a.text = std::move(s); return a; }
    static ScriptArgument Pointer(void* p) { ScriptArgument a; a.kind = ScriptArgumentKind::LightUserData; a.value.pointer = p; return a; }
    static ScriptArgument Integer(std::int32_t i) { ScriptArgument a; a.kind = ScriptArgumentKind::Integer; a.value.integer = i; return a; }
};
