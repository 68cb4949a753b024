#pragma once
// The presentation steps that drinking and eating share; their hit results come from the turn
// loop's item hit builder (HitSteps::BuildItemStatResults).

#include <cstdint>
#include <string>

class CActor;
class CCommandController;
struct ItemEffectParams;

/// Whether the player sees the actor's cell; false without a map.
bool Visible(CActor& actor);
/// A one-shot picture on the actor's cell where the player sees it; nothing for -1.
/// `drop` lowers its centre below the cell's middle (pixels).
void PlayEffectOn(CCommandController& commands, CActor& actor, std::int32_t effectId, float scale, float delay,
                  float drop = 0.0f);
/// A certain death of the target queued with the turn hooks.
void QueueDeath(CActor* user, CActor& target, std::int32_t hitKind, std::int32_t cause, float delay);
/// The target's damage reaction at the delay, then its idle motion 0.3 s later.
void AddReaction(CCommandController& commands, CActor& target, float delay);
/// The lines of the max HP, HP, max strength and strength changes that took effect, each only
/// when not 0, naming the target.
void SayStatChanges(CCommandController& commands, CActor& target, const ItemEffectParams& params, float delay);
/// The inflict message of a condition kind; null for -1 or a kind without one.
const char* ConditionLine(std::int32_t kind);
