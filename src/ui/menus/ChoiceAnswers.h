#pragma once
// The choice box of a menu, drawn as the story's choices are (the selected plate pulsing,
// the decided one flashing until it counts), and the keys that answer it.

#include "ui/UiServices.h"

class ChoiceBox;

/// Draws the box with the story window atlas (`ChoiceBox::Draw`); nothing without a drawer
/// or the atlas, or while the box is hidden.
void DrawChoiceAnswers(const UiServices& ui, const ChoiceBox& choices);
/// While the box is undecided: up and down move its cursor (wrapping) with the cursor sound,
/// confirm decides it with `decideSound`; true when cancel was pressed (the cancel sound
/// played), for the menu to leave.
bool AnswerChoiceKeys(const UiServices& ui, ChoiceBox& choices, std::int32_t decideSound);
