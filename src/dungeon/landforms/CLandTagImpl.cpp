#include "dungeon/landforms/CLandTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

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

bool CLandTagImpl::OnEnter(CCommandController&, IGameObj* arriving)
{
    if (!LandformSteps::AsActor(arriving) || !tagItem_)
        return false;
    // The tag item's own rule fires here (on the arriving actor, in the leader's name) and
    // removes the tag when it applied, once the tag items have their rules; until then the
    // tag stays.
    return false;
}
