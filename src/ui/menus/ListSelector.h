#pragma once
// The ability panel beside an item list: the item's ability slots as a grid of two rows of ten,
// one slot selected, with the selected ability's short mark, reading, description and its five
// property marks. While active, the multi button held with a direction moves the selection.

#include "ui/UiServices.h"

#include <cstdint>

class IItemImpl;

class ListSelector {
public:
    static constexpr float kMoveSeconds = 0.06f;
    static constexpr std::int32_t kNoSlot = -1;

    explicit ListSelector(const UiServices& ui) : ui_(ui) {}

    /// Shows the item (may be null) with its first ability selected (none without abilities).
    void SetItem(const IItemImpl* item);
    /// Slot 0 when the item has an ability, else none; the move timer at rest.
    void Reset();
    void SetActive(bool active) { active_ = active; }
    /// With the multi button held while active and two abilities or more, a repeating direction
    /// moves the selection (left and right wrap, up and down change rows); the timer grows.
    void Update(float seconds);
    /// The panel's window, the slots, and the selected ability's texts and property marks.
    void Draw(const float* colour) const;

    const IItemImpl* GetItem() const { return item_; }
    std::int32_t GetSlot() const { return slot_; }
    float GetTimer() const { return timer_; }
    bool IsActive() const { return active_; }
    /// The red, green and blue of the window's frame.
    float tint[3] = {1, 1, 1};

private:
    std::int32_t AbilityCount() const;
    bool ShowsAbilities() const;

    UiServices ui_;
    const IItemImpl* item_ = nullptr;
    std::int32_t slot_ = kNoSlot;
    float timer_ = kMoveSeconds;
    bool active_ = false;
};
