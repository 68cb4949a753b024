#include "app/RunRecord.h"

#include <cstring>

namespace {

void ResetItem(RunItemSnapshot& item)
{
    std::memset(&item, 0, sizeof item);
    std::memset(item.Abilities, RunItemSnapshot::kNoAbility, sizeof item.Abilities);
}

} // namespace

void RunRecord::Reset(RunRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.DungeonId = -1;
    ResetItem(record.Leader.Weapon);
    ResetItem(record.Leader.Shield);
    ResetItem(record.Leader.Amulet);
    for (auto& partner : record.Partners) {
        partner.FriendType = RunPartnerSnapshot::kNoPartner;
        ResetItem(partner.Amulet);
    }
}
