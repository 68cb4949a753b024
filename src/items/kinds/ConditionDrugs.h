#pragma once
// The drugs whose whole effect is their table row: a condition and a picture. They add nothing
// to the family, so they share one file.

#include "items/kinds/CDrugImpl.h"

class StrongDrink : public CDrugImpl {};
class MightyDrink : public CDrugImpl {};
class SpeedUpDrink : public CDrugImpl {};
class BerserkDrink : public CDrugImpl {};
class ConfusionDrink : public CDrugImpl {};
class SleepingDrink : public CDrugImpl {};
class SlowmoDrink : public CDrugImpl {};
class Sake : public CDrugImpl {};
class Tea : public CDrugImpl {};
class RedPotion : public CDrugImpl {};
class WaftagePotion : public CDrugImpl {};
