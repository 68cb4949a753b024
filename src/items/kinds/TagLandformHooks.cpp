/*
 * One process-wide set of hooks, made empty on first access and replaced as a whole by each
 * install.
 */
#include "items/kinds/TagLandformHooks.h"

#include <utility>

namespace {
TagLandformHooks& Installed()
{
    static TagLandformHooks hooks;
    return hooks;
}
} // namespace

void SetTagLandformHooks(TagLandformHooks hooks) { Installed() = std::move(hooks); }

const TagLandformHooks& GetTagLandformHooks() { return Installed(); }
