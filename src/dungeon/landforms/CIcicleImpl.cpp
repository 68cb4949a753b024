/*
 * Removes the icicle when either of two counters runs out: turn ends in OnTurn or strikes in
 * OnStruck. Both counters are saved.
 */
#include "dungeon/landforms/CIcicleImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"

void CIcicleImpl::Setup()
{
    turns_ = 0;
    hitsLeft_ = 1;
}

void CIcicleImpl::Save(Serializer& out) const
{
    out.WriteShort(static_cast<std::uint16_t>(turns_));
    out.WriteShort(static_cast<std::uint16_t>(hitsLeft_));
}

void CIcicleImpl::Load(Deserializer& in)
{
    turns_ = in.ReadShort();
    hitsLeft_ = in.ReadShort();
}

bool CIcicleImpl::OnTurn(CCommandController& commands, CLandform*)
{
    // Lifetime is virtual, so a derived class can change how long it stands.
    if (++turns_ < Lifetime())
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

bool CIcicleImpl::OnStruck(CCommandController& commands, CActor*)
{
    // Setup gives one hit, so the first strike reaches 0 and breaks it.
    if (--hitsLeft_ > 0)
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
