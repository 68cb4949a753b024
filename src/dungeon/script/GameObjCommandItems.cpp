// The table "Item": a floor item's category, kind and counts, a kind's name, the status bits
// of an item a script took from an inventory, and a trap's revealed flag.

#include "dungeon/script/GameObjCommandArgs.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/IItemImpl.h"
#include "items/ItemTextTable.h"
#include "items/ItemTypes.h"
#include "items/kinds/COtherImpl.h"
#include "items/kinds/CPowerImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"

#include <array>

namespace {

using namespace gameobj_script;

// The status bits a script may set; it never clears one.
constexpr std::uint16_t kScriptStatusBits = kItemCursed | kItemBlessed | kItemFrozen;

// The categories whose kinds have a name of their own (weapons, shields and newspapers do not).
constexpr std::array<bool, MaxItem> kNamedCategory = {false, false, true, true, true, true, true,
                                                      true,  true,  true, true, true, false, true};

// Resolves a floor item's handle to the item it holds. Null covers a bad handle, an object of
// another kind and a floor item holding nothing, so callers test just once.
IItemImpl* CarriedItem(lua_State* s)
{
    CItem* object = ItemObjectArg(s);
    return object ? object->GetItem() : nullptr;
}

int GetItemCategory(lua_State* s)
{
    IItemImpl* item = CarriedItem(s);
    item ? lua_pushinteger(s, item->GetCategory()) : lua_pushnil(s);
    return 1;
}

int GetItemType(lua_State* s)
{
    IItemImpl* item = CarriedItem(s);
    item ? lua_pushinteger(s, item->GetKind()) : lua_pushnil(s);
    return 1;
}

int GetNameFrom(lua_State* s)
{
    // The arguments are a category and a kind, not a handle, so a name can be asked for without
    // any item on the floor. The range test must come first because the category then indexes the
    // array. A category without names, an unknown text or an empty name all answer nil.
    const std::int32_t category = Integer(s, 1);
    const ItemKindText* text = category >= 0 && category < MaxItem && kNamedCategory[static_cast<std::size_t>(category)]
                                   ? GetItemKindText(category, Integer(s, 2))
                                   : nullptr;
    text && !text->name.empty() ? lua_pushstring(s, text->name.c_str()) : lua_pushnil(s);
    return 1;
}

int SetUseCount(lua_State* s)
{
    IItemImpl* item = CarriedItem(s);
    const std::int32_t n = Integer(s, 2);
    if (!item)
        return 0;
    // The meaning of the number depends on the category: a tag receives it through AddUses, the
    // other three through a setter for capacity or amount. Remaining categories ignore the call.
    switch (item->GetCategory()) {
    case Tag:
        // The cast gives null when the object is not of the expected class, and the item is then
        // left alone.
        if (auto* tag = dynamic_cast<CTagImpl*>(item))
            tag->AddUses(n);
        break;
    case Sukima:
        if (auto* sukima = dynamic_cast<CSukimaImpl*>(item))
            sukima->SetCapacity(n);
        break;
    case Other:
        // This category holds more than money, so the kind must match as well as the class.
        if (auto* money = dynamic_cast<Money*>(item); money && item->GetKind() == kOtherMoney)
            money->SetAmount(n);
        break;
    case Power:
        if (auto* power = dynamic_cast<CPowerImpl*>(item))
            power->SetAmount(n);
        break;
    default:
        break;
    }
    return 0;
}

int SetItemFlags(lua_State* s)
{
    GameObjCommand* command = GameObjCommand::Find(s);
    // Argument 1 is a token from "Actor.get_item", not an object handle. It is looked up afresh on
    // each call, so the token 0 or one whose item is no longer listed changes nothing. Bits
    // outside the permitted three are masked away before the status is set.
    if (IItemImpl* item = command ? command->ItemOfToken(Integer(s, 1)) : nullptr)
        item->SetStatus(static_cast<std::uint16_t>(Integer(s, 2) & kScriptStatusBits));
    return 0;
}

int SetTrapDetect(lua_State* s)
{
    IItemImpl* item = CarriedItem(s);
    // The condition covers both the null test and the category, so the cast is tried only on a
    // trap. As usual in Lua, any value but false or nil reveals it, including 0; a missing
    // argument hides it.
    if (auto* trap = item && item->GetCategory() == Trap ? dynamic_cast<CTrapImpl*>(item) : nullptr)
        trap->revealed = lua_toboolean(s, 2) ? 1 : 0;
    return 0;
}

const luaL_Reg kGameObjCommandItemsFunctions[] = {
    {"get_item_category", GetItemCategory},
    {"get_item_type", GetItemType},
    {"get_name_from", GetNameFrom},
    {"set_use_count", SetUseCount},
    {"set_item_flags", SetItemFlags},
    {"set_trap_detect", SetTrapDetect},
};
// The header's count must change together with this list, because Register reads exactly that many
// entries.
static_assert(std::size(kGameObjCommandItemsFunctions) == GameObjCommand::kItemFunctions);

} // namespace

GameObjCommandTable ItemFunctions()
{
    return {"Item", kGameObjCommandItemsFunctions, GameObjCommand::kItemFunctions};
}
