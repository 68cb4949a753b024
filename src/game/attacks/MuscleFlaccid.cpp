/*
 * Holds the one settings record that VirusAttack's getters and Begin read.
 */
#include "game/attacks/MuscleFlaccid.h"

#include "game/actors/ConditionController.h"

const VirusAttack::Settings MuscleFlaccid::kSettings{146, Flaccid, 39, "%sは、筋弛緩ウィルスをふりまいた！"};
