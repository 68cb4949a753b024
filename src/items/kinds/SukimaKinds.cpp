/*
 * Creates the container object for a kind number and answers null for a number out of range.
 */
#include "items/kinds/SukimaKinds.h"

IItemImpl* CreateSukimaImpl(std::int32_t kind)
{
    switch (kind) {
    case CSukimaImpl::SpareSukima:
    case CSukimaImpl::PreserveSukima:
        return new CSukimaImpl;
    default:
        return kind >= 0 && kind < CSukimaImpl::MaxSukima ? new CSukimaImpl : nullptr;
    }
}
