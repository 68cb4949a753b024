#pragma once
// One frame of the game, the same for the program and for the test frame pump, so the two
// cannot drift: the game buttons, sound, the registered per-frame parts, the screen fade
// and the scene stack advance by one step, then the top scene queues its drawing. The
// program adds what only a real machine has (device polling, pacing, presenting).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IGameServices;

class GameFrame {
public:
    /// A part of the game run once a frame with the frame's seconds.
    using Part = std::function<void(float dt)>;

    /// Adds a part run every frame after the buttons and sound and before the fade and the
    /// scenes, in the order added; the name is for reports.
    void AddPart(std::string name, Part part);
    /// The names of the parts, in the order they run.
    std::vector<std::string> PartNames() const;

    /// Advances the game by dt seconds and queues the top scene's drawing, sorted. False when
    /// the scene stack or the top scene's drawing ends the frame loop; a part missing from the
    /// services (no keys, no sound, no queue) is passed over.
    bool Update(IGameServices& services, float dt);
    /// Runs the queued drawing, then the fade over it, into the services' sprite drawer.
    static void Draw(IGameServices& services);

private:
    struct NamedPart {
        std::string name;
        Part part;
    };
    std::vector<NamedPart> parts_;
};
