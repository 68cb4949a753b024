#include "dungeon/landforms/CLandTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"
#include "items/kinds/CTagImpl.h"

CLandTagImpl::CLandTagImpl(CLandform* owner) : ILandformImpl(owner) {}

CLandTagImpl::~CLandTagImpl() = default;

void CLandTagImpl::Setup()
{
    owner_->groundAnim.SetSize(110, 110);
    const std::int32_t tagKind = owner_->GetKind() - kFirstTagLandform;
    tagItem_.reset(CreateItemImpl(tagKind, Tag));
    if (tagItem_ && !tagItem_->Init(tagKind, Tag))
        tagItem_.reset();
}

bool CLandTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    auto* tag = dynamic_cast<CTagImpl*>(tagItem_.get());
    if (!LandformSteps::AsActor(arriving) || !tag)
        return false;
    if (!tag->TryApply(&commands, LandformSteps::Leader(*owner_), arriving, 0.0f))
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
