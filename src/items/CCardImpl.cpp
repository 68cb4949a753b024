/*
 * Each body is empty and reads no argument, so a null controller or actor is harmless here.
 */
#include "items/CCardImpl.h"

void CCardImpl::ApplyToTargets(CCommandController*, CActor*, const std::vector<CActor*>&, std::int32_t, float) {}
void CCardImpl::OnTargetHit(CCommandController*, CActor*, CActor*, float) {}
void CCardImpl::QueueUserIdle(CCommandController*, CActor*, float) {}
