#pragma once
// What Letty's freezing skill counts before it strikes: the Letty kinds around the user,
// whose number strengthens it.

#include <cstdint>

class CSkillAttack;

class Freezing {
public:
    /// The number of actors of the Letty kind among those the skill's user sees nearby; 0
    /// without a user or a map.
    static std::int32_t CountLettyInSight(const CSkillAttack& skill);
};
