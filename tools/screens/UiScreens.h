#pragma once
// The interface pictures of docs/ui: the real program run headless in lock step from a fixed
// seed onto the home floor a new game starts on, then steered by a key script through the
// keyboard and the virtual keys, as a player would, until the screen to take is on show.
//
// Adding a screen is one row of the table in UiScreens.cpp: a name, a key script and the
// frames to wait after it. A script is a list of steps separated by spaces:
//   KEY          the key pressed for two frames (several joined by '+' go down together)
//   KEY:N        the key held for N frames (arrows are held 6 frames to walk one cell)
//   hold:KEY     the key goes down and stays down until release:KEY or the picture
//   wait:N       N frames pass with no new press
//   stairs       the leader walks to the nearest stairs, one cell a turn
//   item         the leader walks to the nearest other item (and so picks it up)
//   goto:X,Y     the leader walks to the cell X,Y round the characters standing about (its
//                last step sets which way it faces: the counters and the gate are talked to
//                from the cell next to them, facing them)
//   talk         the leader walks up to the nearest character and turns to it (confirm then
//                talks to it)
//   floor        waits until the next floor is in play, its prologue confirmed and settled
//   story        waits until a story scene shows (the next floor's prologue), left unconfirmed
//   give:C,K     the leader is given a new item of category C, kind K (a set-up step: what
//                the picture shows needs an item a new game does not carry)
//   lay:C,K      a new item of category C, kind K is laid two or three cells from the leader
//                (a trap revealed): a set-up step for pictures of what lies on a floor
//   flag:N       sets the global flag N, as the story sets it on the way (a set-up step: the
//                row says which progress it stands for)
//   wear:K       the first partner wears a new amulet of kind K (a set-up step)
//   skill:A      ability A is added to the first partner's amulet (a set-up step)
//   playing      the picture is the first frame, from this step on, on which a queued action
//                plays (for pictures of short actions)
//   caution      the turn limit's first caution is queued for the leader, as the floor's
//                delayed message queues it at turn 800 (a set-up step; it plays once the
//                leader's turn ends)
// Keys are named after the game's buttons in the dungeon: up right down left, menu (the cross
// menu while held), confirm, cancel, turn, barrage, roomdash, map, suspend; or by the button's
// number, b0 to b11 (menus give the same buttons their own meanings: b4 the next completion
// or several items, b7 the kana marks, b10 the next page, b11 done).
// After each press the script lets kStepGap frames pass, time for a turn or a menu to move.

#include "app/GameRunOptions.h"
#include "engine/media/TextBoxLog.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct UiScreen {
    const char* name;
    const char* script;
    /// Frames after the script's last step before the picture is taken.
    std::uint32_t waitFrames;
    /// The floor a run starts straight on (the run options' start floor); none: a new game on
    /// the home floor.
    std::optional<GameRunOptions::StartFloor> start = std::nullopt;
};

/// The rows of docs/ui, in the order the README lists them.
const std::vector<UiScreen>& UiScreens();

/// One step of a key script.
struct UiScriptStep {
    enum class Kind { Press, Hold, Release, Wait, WalkToStairs, WalkToItem, WalkToCell, Talk, NextFloor, Story, Give, SetFlag, Wear, Skill, Lay,
                      Caution, Playing };
    Kind kind = Kind::Wait;
    std::vector<int> keys; ///< keyboard keys of the default binds
    std::uint32_t frames = 0;
    /// The cell of a WalkToCell; the category and kind of a Give or a Lay; x is the flag of a
    /// SetFlag, the amulet kind of a Wear or the ability of a Skill.
    std::int32_t x = 0, y = 0;
};

/// The steps of a script; empty with `error` set when a step cannot be read.
std::vector<UiScriptStep> ParseUiScript(const std::string& script, std::string& error);

/// Runs the program through the screen's script and writes its picture. 0 on success. With
/// `texts`, the boxes of the texts drawn in the picture's frame are put there; with `texts`
/// and an empty `png`, no pixel is drawn at all (see SkipPixels) and no picture written.
int TakeUiScreen(const UiScreen& screen, const std::filesystem::path& dataFile, const std::filesystem::path& png,
                 std::vector<Kavra::FontLib::DrawnTextBox>* texts = nullptr);

/// Where the texts land is laid out on the CPU, before anything reaches the graphics card: a
/// run that wants the texts alone drops every draw, which leaves the software renderer idle
/// (it spends some three quarters of a run's time drawing otherwise). Called from a frame hook.
void SkipPixels(CGameManager& game);
