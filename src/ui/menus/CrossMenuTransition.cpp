/*
 * The calling menu owns the state and both timers. Neither timer is reset here, so the caller
 * zeroes timer before it sets StateClosing.
 */
#include "ui/menus/CrossMenuTransition.h"

#include "ui/Menu.h"

#include <algorithm>

bool CrossMenuTransition::Step(std::int32_t& state, float& timer, float& chosenTimer, bool directionChosen,
                               float seconds)
{
    switch (state) {
    case Menu::StateOpening:
        timer += seconds;
        if (timer >= Menu::kTransitionSeconds)
            state = Menu::StateOpen;
        return true;
    case Menu::StateOpen:
        return true;
    case Menu::StateClosing:
        timer += seconds;
        if (!directionChosen) {
            if (timer < kCloseSeconds)
                return true;
        } else {
            // timer stops at 0.05 while chosenTimer counts on to 0.2 and alone decides when the
            // state becomes StateClosed.
            timer = std::min(timer, kCloseSeconds);
            chosenTimer += seconds;
            if (chosenTimer < kChosenSeconds)
                return true;
        }
        state = Menu::StateClosed;
        return false;
    default:
        return false;
    }
}
