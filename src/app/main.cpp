// The process entry: brings the engine up and ends it in order.

#include "engine/system/KaKavraManager.h"

int main()
{
    Kavra::KaKavraManager engine;
    return 0;
}
