/*
 * Supplies what is particular to actors when floor objects are saved, rebuilt, released and drawn.
 * WriteHead packs five status fields, CreateFromHead makes an actor from them, and AfterLoad finds
 * the counter targets again once the actors exist. For drawing, DrawView gathers the leader's
 * state and IsShown judges an actor by it.
 */
#include "game/actors/ActorKindHandler.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/CounterCondition.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjHead.h"

void ActorKindHandler::WriteHead(const IGameObj& object, GameObjHead& head) const
{
    const ActorStatus& status = static_cast<const CActor&>(object).status;
    // The small fields travel sign-extended, as the loader reads them back.
    head.words = {static_cast<std::int8_t>(status.category), static_cast<std::int8_t>(status.type),
                  static_cast<std::int8_t>(status.rank), static_cast<std::int8_t>(status.level), status.texType};
}

IGameObj* ActorKindHandler::CreateFromHead(CGameObjManager& manager, const GameObjHead& head)
{
    const auto& w = head.words;
    // Category must be 0 to 3 and type 0 to 88; a head outside these ranges creates nothing.
    if (w[0] < 0 || w[0] > 3 || w[1] < 0 || w[1] >= 89)
        return nullptr;
    // The head is ordered category, type, rank, level, texture type, but CreateActor wants level
    // and rank first.
    return manager.CreateActor(w[3], w[2], w[0], w[1], w[4], false);
}

void ActorKindHandler::Release(CGameObjManager&, IGameObj& object) { static_cast<CActor&>(object).ReleaseSheets(); }

bool ActorKindHandler::StaysWithParty(const IGameObj& object) const
{
    return static_cast<const CActor&>(object).IsPartyMember();
}

bool ActorKindHandler::IsShown(const IGameObj& object, const GameObjDrawView& view) const
{
    const auto& actor = static_cast<const CActor&>(object);
    if (view.hideEnemies && actor.status.category == kActorEnemy)
        return false;
    // StealthEx hides even from a clairvoyant leader, so it is tested before plain Stealth.
    if (actor.conditions.IsActive(StealthEx))
        return false;
    return view.leaderClairvoyant || !actor.conditions.IsActive(Stealth);
}

GameObjDrawView ActorKindHandler::DrawView(const CDungeonMap* map) const
{
    GameObjDrawView view;
    view.hideEnemies = run.enemiesHidden;
    if (!map)
        return view;
    view.leader = map->Leader;
    if (const auto* leader = dynamic_cast<const CActor*>(map->Leader)) {
        view.leaderBlind = leader->conditions.IsActive(Blind);
        view.leaderClairvoyant = leader->conditions.IsActive(Clairvoyance);
    }
    view.darkFloor = map->IsDark();
    // The lambda keeps the map pointer, so the view must not outlive the map.
    view.cellVisible = [map](const GridPoint& cell) { return map->IsCellLit(cell); };
    return view;
}

void ActorKindHandler::DrawPopups(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint& camera)
{
    static_cast<CActor&>(object).popups.Draw(camera);
}

void ActorKindHandler::AfterLoad(CGameObjManager& manager)
{
    // Both are cleared first, so no pointer from before the load survives; the first matching
    // actor in list order then wins.
    CurseReflectionTarget = nullptr;
    GrudgeReturnTarget = nullptr;
    for (IGameObj* obj = manager.First(kGameObjActor); obj; obj = CGameObjManager::Next(obj)) {
        auto* actor = static_cast<CActor*>(obj);
        if (!CurseReflectionTarget && actor->conditions.IsActive(CounterCurse))
            CurseReflectionTarget = actor;
        if (!GrudgeReturnTarget && actor->conditions.IsActive(CounterGrudge))
            GrudgeReturnTarget = actor;
    }
}
