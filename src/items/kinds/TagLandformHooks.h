#pragma once
// What the tag kinds ask of the landforms they make. The landforms are built on the tags, so
// they cannot be reached from here by name: the landform kind handler installs these when it
// is made. An empty hook does nothing.

#include <functional>

class CActor;
class IGameObj;

struct TagLandformHooks {
    /// A fire already burning is raised to fresh strength.
    std::function<void(IGameObj* fire)> rekindle;
    /// A new fire credits its kills to the igniter.
    std::function<void(IGameObj* fire, CActor* igniter)> setIgniter;
    /// A new sanctuary marks its cells and blows the actors there away.
    std::function<void(IGameObj* sanctuary, CActor* user, bool wide)> activateBarrier;
};

/// Replaces the installed hooks.
void SetTagLandformHooks(TagLandformHooks hooks);
/// The installed hooks (empty ones before any install).
const TagLandformHooks& GetTagLandformHooks();
