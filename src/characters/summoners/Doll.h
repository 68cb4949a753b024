#pragma once
// A doll Alice sends out: Alice's behaviour, with the kind's own rules (no Magician, no
// summoning by choice).

#include "characters/summoners/Alice.h"

class Doll : public Alice {
public:
    using Alice::Alice;
};
