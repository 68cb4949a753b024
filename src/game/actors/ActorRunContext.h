#pragma once
// What every actor of a run shares: the game's generator, the item registry's answers, the
// turn loop, the action makers, the floor's type, the partners' friendship record and the
// hide-enemies setting. The actor kind's handler holds it; the run fills it.

#include <cstdint>
#include <vector>

class CActionManager;
class CActor;
class IActorItemHost;
class SoundManager;
class ITurnHooks;
class ITurnRunHost;
class IMessageWindow;
class ICameraControl;
class IDungeonScreen;
class IScreenEffect;
class IFloorRunState;
class GameSetting;
struct ActionMakers;

namespace Kavra {
class CTexCache;
}
namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// The floor type on which equipment effects and friendship stand still.
inline constexpr std::int32_t kStrongholdFloor = 2;

struct ActorRunContext {
    Kavra::Random::IKavraRandomGenerator* random = nullptr;
    IActorItemHost* items = nullptr;
    ITurnHooks* turns = nullptr;
    /// The dungeon run's exit flags and the floor services the turn loop reaches, or null.
    ITurnRunHost* dungeon = nullptr;
    ActionMakers* actions = nullptr;
    /// The action queue the controllers and behaviours post their actions to, or null.
    CActionManager* actionQueue = nullptr;
    std::int32_t floorType = 0;
    /// The progress record's friendship by eFriendType (Suwako, Kanako, Reimu, Riduzi), or null.
    std::int16_t* friendship = nullptr;
    bool enemiesHidden = false;
    /// The sheet of condition icons (the run sets DungeonDescription::InterfaceTextures), or null.
    Kavra::CTexCache* conditionIcons = nullptr;
    /// The texture set whose texture kGlintTexture holds the 32 x 32 marks that make held items glint, or null.
    Kavra::CTexCache* glintSheet = nullptr;
    /// The message log conditions write to, or null.
    IMessageWindow* messages = nullptr;
    /// The sound manager the actors' voices play through, or null.
    SoundManager* sound = nullptr;
    /// The game's number font, for the pop-ups.
    Kavra::FontLib::CBmpFont* numberFont = nullptr;
    /// The present floor's effect bits, the word of the progress record that the floor's
    /// scripts, the cards and the save share (0x10 keeps the map in memory, 0x80 locks the
    /// dash and stops the leader's regeneration), or null off a floor.
    std::uint16_t* FloorEffectFlags = nullptr;
    /// The present floor's effect bits (none off a floor).
    std::uint32_t FloorEffects() const { return FloorEffectFlags ? *FloorEffectFlags : 0u; }
    /// The party's purse (yen), or null; the damage formulas read and ThrowingCoins spends it.
    std::int32_t* purse = nullptr;
    /// The dungeon camera the strikes shake, or null.
    ICameraControl* camera = nullptr;
    /// The dungeon screen (menus, head-up display, guide, minimap, darkness, overlay), or null.
    IDungeonScreen* screen = nullptr;
    /// The floor's screen effect, whose flash the presentations colour the screen with, or null.
    IScreenEffect* screenEffect = nullptr;
    /// The run's answers about the present floor (music, monster house, shop, landforms), or null.
    IFloorRunState* floorRun = nullptr;
    /// The player's settings (the dash mode), or null.
    GameSetting* settings = nullptr;
    /// While the turn loop asks a stretch of actors for their choice (a stretch in which nobody
    /// is hit, joins the party or becomes a decoy): the listed actors that are party members or
    /// under Scapegoat, in list order; null otherwise. An enemy that aims only at those reads
    /// them here instead of walking the whole crowd.
    const std::vector<CActor*>* partyAndDecoys = nullptr;
};
