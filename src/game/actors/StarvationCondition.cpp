/*
 * Counts action ends at zero satiety in the slot's elapsed field; that count picks the warning and
 * decides whether HP is lost.
 */
#include "game/actors/StarvationCondition.h"

#include "app/SoundManager.h"
#include "game/actors/CActor.h"
#include "game/commands/IMessageWindow.h"

#include <array>

namespace {
constexpr std::array<const char*, 4> kWarnings = {
    "もうダメ……。たおれそう！",
    "なにか、食べないと……",
    "おなかがペコペコで、たおれてしまう！",
    "おなかと背中がくっつきそう！",
};
constexpr std::int32_t kWarningSound = 4;
constexpr std::int32_t kStarvationDeath = 11;
} // namespace

bool StarvationCondition::Start(std::int32_t)
{
    // Permanent and floor bits an earlier use of the slot may have left are cleared; other bits
    // stay.
    slot_->flags = static_cast<std::uint8_t>((slot_->flags | kConditionActive) & ~(kConditionPermanent | kConditionByFloors));
    slot_->elapsed = 0;
    return true;
}

bool StarvationCondition::OnActionEnd()
{
    if (owner_->status.satiety > 0)
        return true;
    const std::int32_t n = static_cast<std::int32_t>(slot_->elapsed);
    const ActorRunContext* run = owner_->run;
    if (n < static_cast<std::int32_t>(kWarnings.size())) {
        if (run && run->sound)
            run->sound->PlaySE(kWarningSound);
        if (run && run->messages)
            run->messages->AddMessage(kWarnings[static_cast<std::size_t>(n)], 0);
    }
    // Without a run there is no floor type to exempt the owner, so the HP loss still applies.
    if (!run || run->floorType != kStrongholdFloor) {
        if (n > 0)
            owner_->SetHp(owner_->status.hp - 1);
        if (owner_->status.hp == 0)
            QueueDeath(kStarvationDeath);
    }
    // Raised after use: the first action end sees 0 and spares HP, the second sees 1.
    slot_->elapsed += 1.0f;
    return false;
}
