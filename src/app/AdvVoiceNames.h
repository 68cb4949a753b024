#pragma once
// The names of the voice bank's entries, by which story scripts choose voices (the table
// "voice" of 3486 names, id 0 "None", then "<character>_voice_<suffix>" in the bank's order)
// and by which the game names the lines it plays.

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

class AdvVoiceNames {
public:
    static constexpr std::int32_t kCount = 3486;
    /// The line every voice-volume setting plays as a sample at the new volume.
    static constexpr const char* kVolumeSample = "Sanae_voice_System_001";

    /// Every name in id order (built once, then shared).
    static const std::vector<std::string>& All();
    /// The id of a named voice (the voice bank's entry); -1 for a name the bank does not hold.
    static std::int32_t IdOf(const std::string& name);
    /// Sets the global "voice" to the table of names and ids with "MaxVoice" = 3486.
    static void Register(lua_State* state);
};
