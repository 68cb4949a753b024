#pragma once
// The names by which story scripts choose voices: the table "voice" of 3486 names, id 0
// "None", then "<character>_voice_<suffix>" in the order of the voice bank.

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

class AdvVoiceNames {
public:
    static constexpr std::int32_t kCount = 3486;

    /// Every name in id order (built once, then shared).
    static const std::vector<std::string>& All();
    /// Sets the global "voice" to the table of names and ids with "MaxVoice" = 3486.
    static void Register(lua_State* state);
};
