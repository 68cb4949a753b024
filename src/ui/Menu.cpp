/*
 * Runs the timed fade shared by the menus: Open and Close only set the state and restart the
 * timer, and UpdateTransition, given the elapsed seconds, then moves progress_ and settles the
 * state.
 */
#include "ui/Menu.h"

void Menu::SetActor(CActor*) {}

// Opening eases out (a(2 - a)), closing eases in (1 - a^2), both over 0.1 s.
bool Menu::UpdateTransition(float seconds)
{
    switch (state_) {
    case StateOpening:
        timer_ += seconds;
        if (timer_ >= kTransitionSeconds) {
            state_ = StateOpen;
            progress_ = 1;
        } else {
            // Halfway through, at 0.05 s, a is 0.5 and progress_ is already 0.75.
            const float a = timer_ / kTransitionSeconds;
            progress_ = a * (2 - a);
        }
        return true;
    case StateClosing: {
        timer_ += seconds;
        if (timer_ >= kTransitionSeconds) {
            state_ = StateClosed;
            progress_ = 0;
            return false;
        }
        const float a = timer_ / kTransitionSeconds;
        progress_ = 1 - a * a;
        return true;
    }
    case StateOpen:
        return true;
    default:
        return false;
    }
}

void Menu::Open(std::int32_t)
{
    state_ = StateOpening;
    timer_ = 0;
    progress_ = 0;
}

void Menu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
}
