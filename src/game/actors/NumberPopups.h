#pragma once
// The floating numbers over an actor: damage, healing, "miss", points and money. Each shows
// after its start delay, rises 40 pixels while it fades, and is gone one second later. Several
// at once (the hits of one turn) stand in rows one above the other, so that each stays readable.

#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <deque>
#include <optional>

class IGameObj;

namespace Kavra::FontLib {
class CBmpFont;
}

enum ePopupKind : std::int32_t { kPopupDamage = 0, kPopupHeal = 1, kPopupMiss = 2, kPopupPoints = 3, kPopupMoney = 4 };

struct NumberPopup {
    std::int32_t kind = kPopupDamage;
    std::int32_t value = 0;
    float delay = 0;     // seconds after creation before it shows
    float age = 0;       // seconds since creation
    float halfWidth = 0; // offset that centres the text
    float lift = 0;      // pixels above the first row, clear of the pop-ups it shows with
    char text[32] = {};
};

/// Fills the record's text and half width from its kind and value.
void MakeNumberPopup(std::int32_t kind, NumberPopup& record);

class NumberPopups {
public:
    /// Where and how one pop-up shows this frame.
    struct Placement {
        const NumberPopup* popup;
        FloatPoint at;
        float colour[4];
    };

    /// Binds the list to its actor and to the game's number font (either may be null).
    void Bind(const IGameObj* owner, Kavra::FontLib::CBmpFont* font)
    {
        owner_ = owner;
        font_ = font;
    }
    /// Makes a pop-up of the kind and value that shows after `delay` seconds and queues it, in
    /// the lowest row where it never meets a queued one; when every row is taken it waits until
    /// one is free. One that would wait more than a couple of seconds drops the pop-ups still
    /// waiting instead, so the queue stays short however many come.
    void Add(std::int32_t kind, std::int32_t value, float delay);
    /// Ages every pop-up; one whose age reaches delay + 1 s is removed.
    void Update(float seconds);
    /// The shown pop-ups (delay reached) with their screen point and colour, in creation order.
    std::deque<Placement> Place(const FloatPoint& camera) const;
    /// Draws the shown pop-ups with the number font; nothing without owner or font.
    void Draw(const FloatPoint& camera) const;
    const std::deque<NumberPopup>& Queue() const { return queue_; }
    Kavra::FontLib::CBmpFont* Font() const { return font_; }
    void Clear() { queue_.clear(); }

private:
    struct Band {
        float low, high;
    };
    /// The lifts a new pop-up must keep out of so as not to meet `other`; nothing when the two
    /// never show together.
    std::optional<Band> Blocked(const NumberPopup& other, const NumberPopup& popup) const;
    /// The lowest lift where the pop-up, as timed, meets no queued one; nothing when every row
    /// is taken.
    std::optional<float> FreeLift(const NumberPopup& popup) const;
    /// Removes the queued pop-ups that have not shown yet.
    void DropWaiting();
    /// One row's height: the number font's line as drawn, its rim and a gap.
    float RowHeight() const;

    const IGameObj* owner_ = nullptr;
    Kavra::FontLib::CBmpFont* font_ = nullptr;
    std::deque<NumberPopup> queue_;
};
