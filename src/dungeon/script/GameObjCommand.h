#pragma once
// The script command that lets floor scripts and story scenes read and change single floor
// objects by handle (object id): the tables "GameObj" (any object), "Actor" (actors) and
// "Item" (items). The object is kept in the script state's registry, so a script that
// overwrites the published global cannot make the functions act on anything else. Items a
// script receives from "Actor.get_item" are tokens looked up again on every use, never
// pointers: a token of an item that is gone touches nothing.

#include "app/ScriptCommandBase.h"

#include <cstdint>
#include <vector>

class CGameObjManager;
class GameProgressData;
class IItemImpl;

class GameObjCommand : public ScriptCommandBase<GameObjCommand> {
public:
    static constexpr int kGameObjFunctions = 22;
    static constexpr int kActorFunctions = 29;
    static constexpr int kItemFunctions = 6;

    /// Acts on the manager's objects; the progress record (may be null) gives "get_friendship".
    GameObjCommand(CGameObjManager& objects, GameProgressData* progress) : objects_(objects), progress_(progress) {}

    /// Publishes the global "GameObjCommand" and keeps the object under the same key in the
    /// registry, where the functions find it; true.
    bool Publish(lua_State* state) override;
    /// Sets the globals "GameObj", "Actor" and "Item" to their tables of functions; true.
    bool Register(lua_State* state) override;
    /// "GameObjCommand".
    const char* GetName() const override { return "GameObjCommand"; }

    /// The object kept in the state's registry; null when the state holds none.
    static GameObjCommand* Find(lua_State* state);

    CGameObjManager& Objects() const { return objects_; }
    GameProgressData* Progress() const { return progress_; }

    /// The script's token for an item (the same token each time for the same item); 0 for null.
    std::int32_t TokenOf(IItemImpl* item);
    /// The item a token names when the item registry still lists it; null otherwise.
    IItemImpl* ItemOfToken(std::int32_t token) const;

private:
    CGameObjManager& objects_;
    GameProgressData* progress_;
    std::vector<IItemImpl*> tokens_; // token t names tokens_[t - 1]
};

/// Registers the functions of one table under a global name (the three files of the tables).
struct GameObjCommandTable {
    const char* name;
    const luaL_Reg* functions;
    int count;
};
GameObjCommandTable GameObjFunctions();
GameObjCommandTable ActorFunctions();
GameObjCommandTable ItemFunctions();
