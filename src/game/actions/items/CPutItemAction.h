#pragma once
// An actor puts a carried item (or one from a container it acts from) down on its cell, or on
// the nearest free cell around it, where the item hops to.

#include "game/actions/ActAction.h"

#include <cstdint>

class CActor;
class IItemImpl;

class CPutItemAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 12;
    static constexpr float kHopSeconds = 0.1f;

    /// A spare that is not a spare container is not kept.
    CPutItemAction(CActor* actor, IItemImpl* item, IItemImpl* spare);

    std::int32_t GetType() const override { return kTypeId; }
    /// The list is built when the action starts; always true.
    bool Prepare() override;
    /// Builds the refusal or the put-down, then plays it.
    void Begin() override;

private:
    void Build();

    CActor* putter_;
    IItemImpl* item_;
    IItemImpl* spare_;
};
