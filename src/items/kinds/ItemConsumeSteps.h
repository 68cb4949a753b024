#pragma once
// The presentation and hit steps that drinking and eating share.

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class CCommandController;
class CDrugImpl;
struct DamageResult;

/// Appends a log line at the delay to the log of the actor's run.
void Say(CCommandController& commands, CActor* about, const std::string& text, float delay);
/// Whether the player sees the actor's cell.
bool Visible(CActor& actor);
/// A one-shot picture on the actor's cell where the player sees it; nothing for -1.
void PlayEffectOn(CCommandController& commands, CActor& actor, std::int32_t effectId, float scale, float delay);
/// Applies a decided hit result to its actor (the body of a deferred call).
void ApplyResult(CActor* actor, DamageResult result);
/// One stat change of the item on the target (stat numbers of DamageRequest), decided now and
/// kept when it lands; nothing for a zero change.
void AddStatHit(std::vector<DamageResult>& results, CActor* user, CActor& target, CDrugImpl* item, std::int32_t cause,
                std::int32_t stat, std::int32_t change);
/// A certain death of the target queued with the turn hooks.
void QueueDeath(CActor* user, CActor& target, std::int32_t hitKind, std::int32_t cause, float delay);
/// The target's hurt voice and motion at the delay, then its idle motion 0.3 s later.
void AddReaction(CCommandController& commands, CActor& target, float delay);
