/*
 * Supplies the settings that the Debilitation constructor hands to VirusAttack.
 */
#include "game/attacks/Debilitation.h"

#include "game/actors/ConditionController.h"

const VirusAttack::Settings Debilitation::kSettings{145, Debility, 202, "%sは、衰弱ウィルスをふりまいた！"};
