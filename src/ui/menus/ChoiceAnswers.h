#pragma once
// The answers of a menu's choice box drawn on the dungeon's UI sheet: one framed plate per
// answer in a column at the screen's centre, the selected one on a highlighted bar; and the
// keys that answer it.

#include "ui/UiServices.h"

class ChoiceBox;

/// Draws the box's answers at the alpha; nothing without a drawer or a font.
void DrawChoiceAnswers(const UiServices& ui, const ChoiceBox& choices, float alpha);
/// While the box is undecided: up and down move its cursor (wrapping) with the cursor sound,
/// confirm decides it with `decideSound`; true when cancel was pressed (the cancel sound
/// played), for the menu to leave.
bool AnswerChoiceKeys(const UiServices& ui, ChoiceBox& choices, std::int32_t decideSound);
