/*
 * Ends the life of listed sources, one by one or all together; a pointer leaves the list before
 * its object is deleted.
 */
#include "engine/audio_system/IKavraAudioDevice.h"

namespace Kavra::AudioSystem {

IKavraAudioDevice::~IKavraAudioDevice()
{
    DeleteAllSources();
}

bool IKavraAudioDevice::RemoveAndDelete(IKavraAudioSource* source)
{
    const auto before = sources_.size();
    sources_.remove(source);
    if (sources_.size() == before)
        return false;
    delete source;
    return true;
}

void IKavraAudioDevice::DeleteAllSources()
{
    auto sources = std::move(sources_);
    // A moved-from list is valid but not guaranteed empty, hence the explicit clear.
    sources_.clear();
    for (IKavraAudioSource* source : sources)
        delete source;
}

} // namespace Kavra::AudioSystem
