#include "app/PartyCarryOver.h"

void (*PartyCarryOver::dropKeptItems_)() = nullptr;

PartyCarryOver& PartyCarryOver::Instance()
{
    static PartyCarryOver record;
    return record;
}

void PartyCarryOver::Reset()
{
    PartyCarryOver& record = Instance();
    record.TitleMenuFlag = 0;
    record.Count = 0;
    for (ActorEntry& entry : record.Entries)
        entry.StashedItems.clear();
    // Only KeepItem fills the kept list, and it leaves the way to drop them here.
    if (dropKeptItems_)
        dropKeptItems_();
    record.KeptItems.clear();
}

void PartyCarryOver::ForgetItems()
{
    PartyCarryOver& record = Instance();
    for (ActorEntry& entry : record.Entries) {
        entry.Weapon = entry.Shield = entry.Amulet = nullptr;
        entry.StashedItems.clear();
    }
    record.KeptItems.clear();
}
