// A Nue hiding as an item comes out when the player uses it.
#include "items/IItemImpl.h"

#include "app/IGameServices.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::int32_t kNue = 41;
constexpr std::int32_t kRevealEffect = 117;
constexpr std::int32_t kRevealSound = 8;
constexpr float kRevealWait = 0.3f;
constexpr std::int32_t kIItemImplDisguiseImmediate = 0;
constexpr std::int32_t kRevealMessage = -1;

// The places around the user tried for the Nue, nearest rows first.
constexpr GridPoint kOffsets[] = {{0, 0},  {1, 0},  {-1, 0},  {0, -1}, {1, -1}, {-1, -1}, {0, 1},  {1, 1},  {-1, 1},
                                  {2, 0},  {-2, 0}, {2, -1},  {-2, -1}, {2, 1},  {-2, 1},  {0, -2}, {1, -2}, {-1, -2},
                                  {2, -2}, {-2, -2}, {0, 2},  {1, 2},  {-1, 2}, {2, 2},   {-2, 2}};

// A null cell is refused like an occupied one, so PlaceFor can pass on whatever GetCell returns
// without checking it first.
bool TakesTheNue(const CCell* cell)
{
    if (!cell || cell->Occupant(0))
        return false;
    return cell->Type == eCellType::Floor || cell->Type == eCellType::Corridor || cell->Type == eCellType::Entrance ||
           cell->Type == eCellType::Door;
}

// The first acceptable cell in table order wins. With the user at (5, 5), (5, 5) itself is tried,
// then (6, 5), then (4, 5), so reordering kOffsets changes where the Nue appears.
GridPoint PlaceFor(const CDungeonMap& map, const GridPoint& around)
{
    for (const GridPoint& offset : kOffsets) {
        const GridPoint at{around.x + offset.x, around.y + offset.y};
        if (TakesTheNue(map.GetCell(at.x, at.y)))
            return at;
    }
    return {-1, -1}; // the map chooses
}

// snprintf cuts the text to fit the 512 bytes, terminator included. A pattern with a single %s
// ignores the second argument, which is why b can default to an empty string.
std::string Format(const char* pattern, const char* a, const char* b = "")
{
    char line[512];
    std::snprintf(line, sizeof line, pattern, a, b);
    return line;
}

SoundManager* Sound(CActor& user)
{
    return user.run ? user.run->sound : nullptr;
}

} // namespace

// The spawn happens at once, while message, effect, sound and wait are added to the controller in
// the order they should play.
void IItemImpl::RevealDisguise(CCommandController* commands, CActor* user)
{
    if (!commands)
        return;
    IMessageWindow* window = user && user->run ? user->run->messages : nullptr;
    CDungeonMap* map = user ? user->Manager().GetMap() : nullptr;
    IGameObj* nue = nullptr;
    if (IsDisguise() && user && map)
        nue = map->SpawnActor(kNue, kActorEnemy, disguiseRank_, disguiseLevel_, PlaceFor(*map, user->cell), 0);
    // One branch covers an item that is no disguise, a missing user or map, and a failed spawn:
    // the log then says that the item vanished.
    if (!nue) {
        commands->AddCommand(new CCmdLogMessage(window, Format("%sは、消え去った。", GetDisplayName()), 0.0f));
        return;
    }
    // The Nue already stands on the map here, so it is hidden until the CCmdSetVisibility added at
    // the end shows it again.
    nue->SetVisible(false);
    commands->AddCommand(new CCmdLogMessage(window, Format("%sは、%sだった！", GetDisplayName(), nue->GetName()), 0.0f));
    CGameObjManager& manager = user->Manager();
    // Only the show depends on the tile being visible; out of sight, the Nue still gets its
    // visibility command and its gauge.
    if (map->IsTileVisible(nue, nue->cell)) {
        if (CEffect* effect = manager.CreateEffect(kRevealEffect)) {
            effect->SetCentre(50, 0);
            effect->SetScale(2, 2);
            // Cells are 100 units wide, so cell (3, 4) gives (350, 400): the middle of the cell
            // across, its upper y bound down.
            effect->SetPosition(static_cast<float>(nue->cell.x * 100 + 50), static_cast<float>(nue->cell.y * 100));
            // The smoke's animation loops for ever: it plays one pass, or the reveal (and the
            // turn it holds) would never end.
            commands->AddCommand(new CCmdPlayEffect(&manager, effect, nullptr, true, 0.0f, EffectRecord::PlaySeconds(kRevealEffect)));
        }
        commands->AddCommand(new CCmdPlaySE(Sound(*user), kRevealSound, 0.0f));
        commands->AddCommand(new CCmdWait(true, kRevealWait));
        if (map->Leader)
            manager.SendMessage(map->Leader->GetId(), 0, kRevealMessage, kIItemImplDisguiseImmediate, 0);
    }
    commands->AddCommand(new CCmdSetVisibility(nue, true, 0.0f));
    // The sum is computed as int and narrowed back to 16 bits. It is applied directly, not through
    // a command.
    nue->gauge = static_cast<std::int16_t>(nue->gauge + nue->GetSpeed());
}
