#include "app/PartyCarryOver.h"

PartyCarryOver& PartyCarryOver::Instance()
{
    static PartyCarryOver record;
    return record;
}

void PartyCarryOver::Reset()
{
    Instance().TitleMenuFlag = 0;
}
