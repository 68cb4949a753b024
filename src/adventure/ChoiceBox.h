#pragma once
// Two to four answer plates with a cursor: the story player's choices and three dungeon
// menus. The decided answer flashes for 0.9 s before it counts as decided.

#include "adventure/AdvPanelPainter.h"

#include <cstdint>
#include <string>

/// a + (b - a) u^2 (3 - 2u).
float SmoothStep(float u, float a, float b);

class ChoiceBox {
public:
    static constexpr int kMaxAnswers = 4;
    static constexpr float kDecideSeconds = 0.9f;
    enum Flag : std::uint16_t { Hidden = 1 << 0, Decided = 1 << 1, Narrow = 1 << 2 };

    /// Empties the answers; decided off, count and timer 0 (cursor, hidden and narrow stay).
    void Clear();
    /// Appends an answer while fewer than four are held; a null text is ignored.
    void AddAnswer(const char* text);
    /// Timer 0; a negative index selects the last answer, one past the answers the first.
    void SetCursor(int index);
    /// True once an answer was decided and its flash has ended.
    bool IsDecided() const { return (flags & Decided) && timer >= kDecideSeconds; }
    /// Advances the timer: it stops at 0.9 s once decided, else wraps within a second.
    void Update(float dt);
    /// Draws the plates; nothing when hidden, with fewer than two answers or without texture.
    void Draw(const AdvPanelPainter& painter) const;

    void Decide() { flags |= Decided; timer = 0; }
    /// The y of the first plate's row for the count of answers.
    static float FirstRow(int count);

    std::string answers[kMaxAnswers];
    std::uint8_t count = 0;
    std::uint8_t cursor = 0;
    std::uint16_t flags = 0;
    float timer = 0;

private:
    void DrawPlate(const AdvPanelPainter& painter, float row, float scale, bool highlight) const;
    void DrawAnswer(const AdvPanelPainter& painter, int index, float scale, const float* color, bool highlight) const;
};
