/*
 * Supplies the do-nothing defaults that a kind overrides as needed, and the Run functions that
 * pass a queued event on to its virtual hook.
 */
#include "dungeon/landforms/ILandformImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformTable.h"

// Without an owner the name is looked up under kind -1.
const char* ILandformImpl::GetName() const { return LandformTable::Name(owner_ ? owner_->GetKind() : -1); }
// A kind that overrides Save must override Load to read the same bytes, or whatever follows in the
// save is read from the wrong place.
void ILandformImpl::Save(Serializer&) const {}
void ILandformImpl::Load(Deserializer&) {}
void ILandformImpl::OnReceiveHit(DamageResult&, const DamageRequest&) {}
void ILandformImpl::OnApplyHitResult(const DamageResult&) {}
bool ILandformImpl::IsAvailable(std::int32_t, std::int32_t, std::int32_t) { return true; }
bool ILandformImpl::OnEnter(CCommandController&, IGameObj*) { return false; }
bool ILandformImpl::OnLeave(CCommandController&, IGameObj*) { return false; }
bool ILandformImpl::OnTurn(CCommandController&, CLandform*) { return false; }
bool ILandformImpl::OnInteract(CCommandController&, CActor*) { return false; }
bool ILandformImpl::OnStruck(CCommandController&, CActor*) { return false; }
bool ILandformImpl::OnDig(CCommandController&, CActor*) { return false; }

// The number must come from an IGameObj pointer, as the cast back does no conversion or check. A
// pointer of another class type has to be converted to IGameObj first.
bool ILandformImpl::RunEnter(CCommandController& commands, std::intptr_t object)
{
    return OnEnter(commands, reinterpret_cast<IGameObj*>(object));
}
bool ILandformImpl::RunLeave(CCommandController& commands, std::intptr_t object)
{
    return OnLeave(commands, reinterpret_cast<IGameObj*>(object));
}
// Here the number must come from a CLandform pointer, not an IGameObj one.
bool ILandformImpl::RunTurn(CCommandController& commands, std::intptr_t landform)
{
    return OnTurn(commands, reinterpret_cast<CLandform*>(landform));
}
bool ILandformImpl::RunInteract(CCommandController& commands, std::intptr_t actor)
{
    return OnInteract(commands, reinterpret_cast<CActor*>(actor));
}
bool ILandformImpl::RunStruck(CCommandController& commands, std::intptr_t actor)
{
    return OnStruck(commands, reinterpret_cast<CActor*>(actor));
}
bool ILandformImpl::RunDig(CCommandController& commands, std::intptr_t actor)
{
    return OnDig(commands, reinterpret_cast<CActor*>(actor));
}
