#pragma once
// An actor sticks a tag to the floor under it, where it becomes a tag landform; a universal
// remedy tag that finds something to cure on the actor is used on it instead. Each time costs
// the tag one use, and an unpaid tag one use's price.

#include "game/actions/ActAction.h"

#include <cstdint>

class CActor;
class CTagImpl;
class IItemImpl;

class CPutTagAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 11;
    /// Landform kinds of tags: this plus the tag's kind.
    static constexpr std::int32_t kFirstTagLandform = 22;

    /// A spare that is not a spare container is not kept; an item that is not a tag puts nothing.
    CPutTagAction(CActor* actor, IItemImpl* tag, IItemImpl* spare);

    std::int32_t GetType() const override { return kTypeId; }
    /// Builds the refusal, the cure or the sticking; always true.
    bool Prepare() override;

private:
    void Finish(bool placeLandform);

    CActor* actor_;
    CTagImpl* tag_;
    IItemImpl* spare_;
};
