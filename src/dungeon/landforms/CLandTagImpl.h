#pragma once
// A paper tag stuck to the floor (kinds 22 to 43): it holds a fresh tag item of its kind
// (landform kind - 22) and fires it on the first actor that steps on it, in the leader's name.

#include "dungeon/landforms/ILandformImpl.h"

#include <memory>

class IItemImpl;

class CLandTagImpl : public ILandformImpl {
public:
    explicit CLandTagImpl(CLandform* owner);
    ~CLandTagImpl() override;
    /// Ground size 110 x 110 and a fresh tag item (the tag item is never saved).
    void Setup() override;
    bool OnEnter(CCommandController& commands, IGameObj* arriving) override;

    /// The tag item, or null when it could not be made.
    IItemImpl* GetTagItem() const { return tagItem_.get(); }

private:
    std::unique_ptr<IItemImpl> tagItem_;
};
