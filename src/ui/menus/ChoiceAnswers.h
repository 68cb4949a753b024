#pragma once
// The answers of a menu's choice box drawn on the dungeon's UI sheet: one framed plate per
// answer in a column at the screen's centre, the selected one on a highlighted bar.

#include "ui/UiServices.h"

class ChoiceBox;

/// Draws the box's answers at the alpha; nothing without a drawer or a font.
void DrawChoiceAnswers(const UiServices& ui, const ChoiceBox& choices, float alpha);
