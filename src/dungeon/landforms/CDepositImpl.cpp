/*
 * Counts turn ends until the deposit vanishes, or turns it into a money item when someone digs.
 * OnDig picks the drop row at once, while the item itself is created and dropped by a queued step.
 * Both endings remove the landform.
 */
#include "dungeon/landforms/CDepositImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "items/CDungeonItemManager.h"

namespace {
constexpr std::int16_t kLifetime = 100;
constexpr std::int32_t kDepositDigSound = 128;
} // namespace

void CDepositImpl::Setup()
{
    owner_->groundAnim.SetSize(110, 110);
    turns_ = 0;
}

void CDepositImpl::Save(Serializer& out) const { out.WriteShort(static_cast<std::uint16_t>(turns_)); }

void CDepositImpl::Load(Deserializer& in) { turns_ = in.ReadShort(); }

bool CDepositImpl::OnTurn(CCommandController& commands, CLandform*)
{
    // Incremented before the test: calls 1 to 99 return false and the 100th removes the deposit.
    if (++turns_ < kLifetime)
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

bool CDepositImpl::OnDig(CCommandController& commands, CActor*)
{
    // From here on LetsItemsLie answers true, so the money can lie on this cell.
    dug_ = 1;
    CDungeonMap* map = owner_->GetMap();
    const DungeonDescription* description = map ? map->GetDescription() : nullptr;
    const DropRow* row =
        description ? PickWeightedEntry(description->FloorDrops[DungeonDescription::Money], map->Random()) : nullptr;
    if (row) {
        // Row and cell are copied into the step because it runs after this call and must not
        // depend on the deposit still being there.
        const DropRow money = *row;
        const GridPoint from = owner_->cell;
        LandformSteps::Later(commands, 0.0f, [money, from] {
            CDungeonItemManager* registry = ItemRegistry();
            if (IItemImpl* item = registry ? registry->CreateFromDropRow(money) : nullptr)
                LandformSteps::DropItem(item, from);
        });
    }
    LandformSteps::Se(commands, kDepositDigSound);
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
