/*
 * Answers the three text queries through lookups on the item, keeping no state.
 */
#include "items/kinds/CStairImpl.h"

#include "items/ItemKindTexts.h"

const char* CStairImpl::GetName() const { return KindName(*this); }
const char* CStairImpl::GetReading() const { return KindReading(*this); }
const char* CStairImpl::GetDescription() const { return KindDescription(*this); }
